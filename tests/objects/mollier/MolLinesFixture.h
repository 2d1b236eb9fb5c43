#pragma once
// The chart's line computations over the fake property service: a chart of
// the factory on a 500 x 400 plot, the fake in the binding's place, and the
// debug console's text while a test reads it.

#include "FakePropertyService.h"
#include "MollierTestApp.h"
#include "objects/mollier/CMolObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace moltest {

// What the debug console shows while it lives, as the program's text.
class DebugText {
public:
    DebugText();
    ~DebugText();
    DebugText(const DebugText&) = delete;
    DebugText& operator=(const DebugText&) = delete;

    // The text so far; capturing goes on.
    std::string Take();

private:
    bool m_capturing = false;
};

class MolLinesTest : public ::testing::Test {
protected:
    static constexpr int kPlotWidth = 500;
    static constexpr int kPlotHeight = 400;

    MolLinesTest();
    ~MolLinesTest() override;

    // The p-h defaults of the chart with isentropes from 1.0 to 2.0 by 0.2.
    void UsePH();
    // A T-s chart: linear Y from -150 to 300 deg C, X from 0.1 to 5 kJ/(kg K), isobars 1 to 6 MPa by 5,
    // isenthalps 300 to 500 kJ/kg by 100.
    void UseTS();
    void SetFamily(int kind, double from, double to, double step);
    // The five computations of the chart's kind in their order.
    void Build();
    // The position of a value the chart gave, rounded (the inverse of its PixelToValue).
    int Position(int axis, double value) const;

    MollierTestApp app;
    FakePropertyService service;
    std::unique_ptr<CMolObj> chart;
};

} // namespace moltest
