#include "objects/mollier/CMolObj.h"

#include "MollierTestApp.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/kernel/DialogResults.h"

#include <gtest/gtest.h>

#include <functional>

using moltest::MollierTestApp;
using moltest::NewChart;

namespace {

// Notes what the chart holds when Prepare computes it.
class ObservedChart : public CMolObj {
public:
    void ComputeAll() override
    {
        ++computed;
        flagAtCompute = RebuildFlag;
    }

    int computed = 0;
    int flagAtCompute = -1;
};

using Change = std::function<void(CMolObj&)>;

// The settings dialog as it works: a working copy from the factory, the
// user's changes on it, and on OK the copy assigned back with the request of
// the rebuild box.
struct ScriptedDialog {
    CMolObj::SettingsDialog Install()
    {
        return [this](CMolObj& chart) {
            ++runs;
            std::unique_ptr<CMolObj> working = NewChart();
            working->Assign(chart);
            seenFluid = working->FldName;
            if (change)
                change(*working);
            if (answer == IDOK) {
                working->RebuildRequest = request;
                chart.Assign(*working);
            }
            return answer;
        };
    }

    Change change;
    int answer = IDOK;
    int request = 0;
    int runs = 0;
    std::string seenFluid;
};

void GiveLines(CMolObj& chart)
{
    chart.SatY = { 4.0, 3.0 };
    chart.SatLiqX = { 250, 200 };
    chart.SatVapX = { 410, 400 };
    chart.IsoTPVal = { 20 };
    chart.IsoTPPixels = { { POINT { 1, 2 }, POINT { 3, 4 } } };
    chart.BasX = { 250 };
    chart.BasY = { 1.0 };
    chart.BasPixels = { POINT { 5, 6 } };
    chart.BasInfs = { MolBaseInfo { 1.0, 10.0, 0 }, MolBaseInfo { 0.3, 0, 1 } };
}

class MolChartEdit : public ::testing::Test {
protected:
    MolChartEdit()
    {
        CMolObj::SetSettingsDialog(dialog.Install());
        chart.FldName = "R22";
        GiveLines(chart);
    }

    MollierTestApp app;
    ScriptedDialog dialog;
    ObservedChart chart;
};

} // namespace

TEST_F(MolChartEdit, OnlyTheSettingsThatShapeTheLinesRebuildThem)
{
    struct Case {
        const char* name;
        Change change;
        int answer = IDOK;
        int request = 0;
        int mode = 0;
        BOOL result = TRUE;
        bool rebuilt = false;
        bool referenceCleared = false;
    };
    const Case cases[] = {
        { "cancel", [](CMolObj& c) { c.Quality = 2; }, IDCANCEL, 0, 0, FALSE },
        { "line colour", [](CMolObj& c) { c.Lines[kIsoTP].Color = 0x123456; } },
        { "digit list", [](CMolObj& c) { c.DigitDisp = 1; } },
        { "quality", [](CMolObj& c) { c.Quality = 2; }, IDOK, 0, 0, TRUE, true },
        { "iso-line step", [](CMolObj& c) { c.Lines[kIsoHS].Step = 0.2; }, IDOK, 0, 0, TRUE, true },
        { "iso-line start", [](CMolObj& c) { c.Lines[kIsoVol].From = 40; }, IDOK, 0, 0, TRUE, true },
        { "axis limit", [](CMolObj& c) { c.XsclMax = 500; }, IDOK, 0, 0, TRUE, true },
        { "log axis", [](CMolObj& c) { c.YsclLog = 0; }, IDOK, 0, 0, TRUE, true },
        { "fluid", [](CMolObj& c) { c.FldName = "R32"; }, IDOK, 0, 0, TRUE, true },
        { "diagram", [](CMolObj& c) { c.Diagram = 1; }, IDOK, 0, 0, TRUE, true },
        { "background", [](CMolObj& c) { c.GrBkClr = 0; }, IDOK, 0, 0, TRUE, true },
        { "rebuild asked", nullptr, IDOK, 1, 0, TRUE, true, true },
        { "reference point", [](CMolObj& c) { c.BasInfs[1].H = 0; }, IDOK, 0, 0, TRUE, false, true },
        { "reference length", [](CMolObj& c) { c.BasInfs.pop_back(); }, IDOK, 0, 0, TRUE, false, true },
        { "new chart", nullptr, IDOK, 0, 1, TRUE, true, true },
    };
    for (const Case& c : cases) {
        ObservedChart edited;
        edited.FldName = "R22";
        GiveLines(edited);
        dialog.change = c.change;
        dialog.answer = c.answer;
        dialog.request = c.request;
        EXPECT_EQ(c.result, edited.EditSettings(c.mode)) << c.name;
        EXPECT_EQ(c.rebuilt, edited.SatY.empty() && edited.IsoTPVal.empty() && edited.IsoTPPixels.empty()) << c.name;
        EXPECT_EQ(c.referenceCleared, edited.BasX.empty() && edited.BasY.empty() && edited.BasPixels.empty())
            << c.name;
        EXPECT_EQ(c.result ? 1 : 0, edited.computed) << c.name << ": prepared after OK only";
        if (c.result) {
            EXPECT_EQ(c.rebuilt ? 1 : 0, edited.flagAtCompute) << c.name;
        } else {
            EXPECT_EQ(0, edited.RebuildFlag) << c.name;
            EXPECT_EQ(0, edited.Quality) << c.name << ": the chart keeps its settings";
        }
        EXPECT_EQ(0, edited.RebuildRequest) << c.name;
    }
}

TEST_F(MolChartEdit, ANewChartTakesTheDefaultFluidBeforeTheDialog)
{
    EXPECT_TRUE(chart.EditSettings(1));
    EXPECT_EQ("R134A", dialog.seenFluid);
    EXPECT_EQ("R134A", chart.FldName);
    EXPECT_EQ(1, chart.flagAtCompute);
}

TEST_F(MolChartEdit, ABusyChartOrAMissingDialogRefusesWithoutOpeningIt)
{
    chart.Busy = 1;
    EXPECT_FALSE(chart.EditSettings(0));
    EXPECT_EQ(0, dialog.runs);
    chart.Busy = 0;
    CMolObj::SetSettingsDialog(nullptr);
    EXPECT_FALSE(chart.EditSettings(1));
    EXPECT_EQ("R22", chart.FldName) << "nothing changed";
    EXPECT_NE(std::string::npos, ReadFileBytes(zmotest::TestFolder() + "/Log.txt").find("モリエル線図の設定画面"));
}

TEST(MolChartCopy, TheCopyTakesTheSettingsAndTheLinesButNotTheRunState)
{
    MollierTestApp app;
    for (const bool typed : { true, false }) {
        CMolObj original;
        original.SetTypeName(CMolObj::kTypeName);
        original.DrawRect = RECT { 10, 20, 300, 220 };
        original.PageIndex = 2;
        original.Version = "10";
        original.FldName = "R32";
        original.DatFile = "1700000000123";
        original.Lines[kSatVap].Color = 0x010203;
        original.Ch2.ChnInfs.resize(3);
        original.RebuildRequest = 1;
        GiveLines(original);
        original.QualityPixels = { { POINT { 7, 8 } } };
        original.Ch1Points.resize(2);
        original.Ch1Pixels.resize(2);
        original.Busy = 1;
        original.DrawGuard = 1;
        original.ProgressPos = 4;
        original.PlotRect = RECT { 1, 2, 3, 4 };
        original.DigitRect = RECT { 1, 2, 3, 4 };
        original.ScaleMetrics.tmHeight = 9;
        original.LabelRects.resize(1);

        CMolObj copy;
        if (typed)
            copy.Assign(original);
        else
            copy.CopyFrom(original);
        EXPECT_EQ(CMolObj::kTypeName, copy.GetTypeName());
        EXPECT_EQ(300, copy.DrawRect.right);
        EXPECT_EQ(2, copy.PageIndex);
        EXPECT_EQ("10", copy.Version);
        EXPECT_EQ("R32", copy.FldName);
        EXPECT_EQ("1700000000123", copy.DatFile) << "the stamp stays until Attach or Save";
        EXPECT_EQ(0x010203u, copy.Lines[kSatVap].Color);
        EXPECT_EQ(3u, copy.Ch2.ChnInfs.size());
        EXPECT_EQ(2u, copy.BasInfs.size());
        EXPECT_EQ(1, copy.RebuildRequest);
        EXPECT_EQ(original.SatY, copy.SatY);
        EXPECT_EQ(original.SatVapX, copy.SatVapX);
        EXPECT_EQ(1u, copy.IsoTPPixels.size());
        EXPECT_EQ(1u, copy.QualityPixels.size());

        EXPECT_TRUE(copy.Ch1Points.empty() && copy.Ch1Pixels.empty()) << "operating points";
        EXPECT_TRUE(copy.BasX.empty() && copy.BasY.empty() && copy.BasPixels.empty()) << "reference lists";
        EXPECT_EQ(0, copy.Busy);
        EXPECT_EQ(0, copy.DrawGuard);
        EXPECT_EQ(0, copy.ProgressPos);
        EXPECT_EQ(0, copy.PlotRect.right);
        EXPECT_EQ(0, copy.DigitRect.right);
        EXPECT_EQ(0, copy.ScaleMetrics.tmHeight);
        EXPECT_TRUE(copy.LabelRects.empty());
    }
}
