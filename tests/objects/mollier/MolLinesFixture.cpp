#include "MolLinesFixture.h"

#include "core/OperationLog.h"
#include "win/text/Cp932.h"

#include <cmath>
#include <cstdio>

namespace moltest {

namespace {

// The capture also takes the test's failure messages: they are shown again once the test has failed.
std::string Captured()
{
    std::string text = testing::internal::GetCapturedStdout();
    if (testing::Test::HasFailure())
        std::fputs(text.c_str(), stderr);
    return text;
}

} // namespace

DebugText::DebugText()
{
    SetDebugOutput(TRUE);
    testing::internal::CaptureStdout();
    m_capturing = true;
}

DebugText::~DebugText()
{
    if (m_capturing)
        Captured();
    SetDebugOutput(FALSE);
}

std::string DebugText::Take()
{
    const std::string text = win::Utf8ToCp932(Captured());
    testing::internal::CaptureStdout();
    return text;
}

MolLinesTest::MolLinesTest()
    : chart(NewChart())
{
    SetRefPropObj(&service);
    chart->PlotRect = RECT { 0, 0, kPlotWidth, kPlotHeight };
    UsePH();
}

MolLinesTest::~MolLinesTest()
{
    SetRefPropObj(nullptr);
}

void MolLinesTest::UsePH()
{
    chart->Diagram = 0;
    chart->YsclMin = 0.1;
    chart->YsclMax = 10;
    chart->YsclLog = 1;
    chart->XsclMin = 100;
    chart->XsclMax = 600;
    chart->XsclLog = 0;
    SetFamily(kIsoTP, -100, 300, 20);
    SetFamily(kIsoHS, 1.0, 2.0, 0.2);
    SetFamily(kIsoVol, 50, 900, 50);
}

void MolLinesTest::UseTS()
{
    chart->Diagram = 1;
    chart->YsclMin = -150;
    chart->YsclMax = 300;
    chart->YsclLog = 0;
    chart->XsclMin = 0.1;
    chart->XsclMax = 5;
    chart->XsclLog = 0;
    SetFamily(kIsoTP, 1, 6, 5);
    SetFamily(kIsoHS, 300, 500, 100);
    SetFamily(kIsoVol, 50, 900, 50);
}

void MolLinesTest::SetFamily(int kind, double from, double to, double step)
{
    MolLineStyle& style = chart->Lines[static_cast<std::size_t>(kind)];
    style.From = from;
    style.To = to;
    style.Step = step;
}

void MolLinesTest::Build()
{
    if (chart->Diagram == 0) {
        chart->RunPrepareDiagramPH();
        chart->RunBuildSaturationPH();
        chart->RunBuildIsoTPLinesPH();
        chart->RunBuildIsoHSLinesPH();
        chart->RunBuildIsoVolLinesPH();
        return;
    }
    chart->RunPrepareDiagramTS();
    chart->RunBuildSaturationTS();
    chart->RunBuildIsoTPLinesTS();
    chart->RunBuildIsoHSLinesTS();
    chart->RunBuildIsoVolLinesTS();
}

int MolLinesTest::Position(int axis, double value) const
{
    const bool log = axis == 0 ? chart->YsclLog != 0 : chart->XsclLog != 0;
    const double min = axis == 0 ? chart->YsclMin : chart->XsclMin;
    const double offset = log ? std::log10(value) - std::log10(min) : value - min;
    return static_cast<int>(std::lround(offset / chart->GetUnitsPerPixel(axis)));
}

} // namespace moltest
