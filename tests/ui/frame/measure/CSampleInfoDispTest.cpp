#include "ui/frame/measure/CSampleInfoDisp.h"
#include "MeasurementFixture.h"
#include "win/kernel/DialogResults.h"

#include <map>

namespace zmotest {
namespace {

class SampleInfoDialog : public MeasurementTest { };

TEST_F(SampleInfoDialog, ShowsTheRunningMeasurementWithALeadingBlank)
{
    CConditionInfoAll& condition = *app.GetCurrentCondition();
    condition.EnsureCondition();
    condition.GetCondition()->Title = "炉温";
    condition.GetCondition()->Interval = 500;
    condition.StartTime = At(2026, 12, 15, 9, 5, 7);
    app.SetDataFilePath(dataFolder + "/20261215.SBD");
    struct Case {
        int mode;
        int monitor;
        const char* division;
        const char* monitorText;
        const char* file;
    } cases[] = {
        { 1, 0, " 日単位", " OFF", " 20261215.SBD" },
        { 4, 1, " 時間周期", " ON", "" },
        { 0, 0, " ファイル分割なし", " OFF", " 20261215.SBD" },
        { 5, 0, "", " OFF", " 20261215.SBD" },
    };
    for (const Case& c : cases) {
        app.Settings().SamplingStart.Type = static_cast<std::int16_t>(c.mode);
        app.Settings().SamplingStart.MonitorOnly = c.monitor;
        std::map<int, std::string> texts;
        CSampleInfoDisp dialog;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            for (int id : { IDC_SAMPLE_INFO_CONDITION, IDC_SAMPLE_INFO_DIVISION, IDC_SAMPLE_INFO_START,
                     IDC_SAMPLE_INFO_INTERVAL, IDC_SAMPLE_INFO_MONITOR, IDC_SAMPLE_INFO_FILE })
                texts[id] = win::testing::GetText(shown, id);
            win::testing::Click(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(texts[IDC_SAMPLE_INFO_CONDITION], " 炉温");
        EXPECT_EQ(texts[IDC_SAMPLE_INFO_DIVISION], c.division) << c.mode;
        EXPECT_EQ(texts[IDC_SAMPLE_INFO_START], " 2026/12/15 09:05:07");
        EXPECT_EQ(texts[IDC_SAMPLE_INFO_INTERVAL], " 0.5 秒");
        EXPECT_EQ(texts[IDC_SAMPLE_INFO_MONITOR], c.monitorText) << c.mode;
        EXPECT_EQ(texts[IDC_SAMPLE_INFO_FILE], c.file) << c.mode;
    }
}

} // namespace
} // namespace zmotest
