#pragma once
// The five-style line box of the straight line: item index = dash index
// (solid, dot, dash, dash-dot, dash-dot-dot), each a sample line of width 1
// without text, drawn and measured as the line-type box does.

#include "objects/shapes/HLinePatternCb.h"

class HLinePatternCb2 : public HLinePatternCb {
public:
    static constexpr int kDashStyles = 5;

    void FillItems() override;
};
