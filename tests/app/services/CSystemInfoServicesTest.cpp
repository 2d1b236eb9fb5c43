#include "app/shared/CSystemInfoServices.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/services/CVexa95App.h"
#include "app/shared/SystemInfoInputs.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

namespace {

// Made when asked, in the test's time zone; a constant would be made before main sets it.
INT64 Start()
{
    return MakeTime64(2026, 12, 15, 10, 0, 0);
}

// A measurement that started at Start() and records.
SystemInfoInputs Measuring(INT64 scanMs)
{
    SystemInfoInputs inputs;
    inputs.Measuring = TRUE;
    inputs.NowMs = scanMs;
    inputs.ScanMs = scanMs;
    inputs.Interval = 1000;
    inputs.SaveInterval = 60000;
    inputs.StartTime = Start();
    inputs.FileStartTime = Start();
    inputs.DataFilePath = "/data/20261215100000.SBD";
    inputs.WrittenRecords = 5;
    inputs.VersionText = "4.1.0.2";
    return inputs;
}

class SystemInfo : public testing::Test {
protected:
    void SetUp() override { services.BuildSystemInfoTables(0); }

    // The text, or "<none>" when nothing was written, or "<false>".
    std::string Text(int type, int format, const SystemInfoInputs& inputs) const
    {
        std::string text = "<none>";
        return services.FormatSystemInfo(type, format, text, inputs) ? text : "<false>";
    }

    CSystemInfoServices services;
};

TEST_F(SystemInfo, EachItemFormatsTheStateOfTheMeasurement)
{
    const INT64 at = (Start() + 3723) * 1000 + 250;
    const SystemInfoInputs base = Measuring(at);
    SystemInfoInputs monitorOnly = Measuring(at);
    monitorOnly.MonitorOnly = TRUE;
    SystemInfoInputs early = Measuring((Start() - 3723) * 1000);
    SystemInfoInputs fast = Measuring(at);
    fast.Interval = 100;
    SystemInfoInputs stopped = Measuring(at);
    stopped.Measuring = FALSE;
    SystemInfoInputs recording = Measuring((Start() + 179) * 1000);
    SystemInfoInputs disk = Measuring(at);
    disk.FreeBytes = 3ULL * 1024 * 1024;
    SystemInfoInputs lost = Measuring(at);
    lost.DisconnectedInstruments = { 2 };
    lost.LostRecorded = TRUE;
    SystemInfoInputs cut = Measuring(at);
    cut.DisconnectedInstruments = { 1, 3 };
    SystemInfoInputs untitled = Measuring(at);
    untitled.ActiveTitle.clear();
    SystemInfoInputs titled = Measuring(at);
    titled.ActiveTitle = "Line";
    titled.Comment = "remark";

    struct Case {
        int type;
        int format;
        const SystemInfoInputs& inputs;
        std::string text;
    } cases[] = {
        { 5, 1, base, "    1:02:03" },
        { 5, 0, base, "    1時間 2分 3秒" },
        { 5, 3, base, "    1:02:03.250" },
        { 5, 1, early, "   -1:02:03" },
        { 5, 0, stopped, "    0時間 0分 0秒" },
        { 5, 6, base, "<none>" },
        { 14, 4, recording, "2" },
        { 14, 5, recording, "179" },
        { 14, 1, early, "    0:00:00" },
        { 14, 1, monitorOnly, "-----:--:--" },
        { 4, 3, fast, "2026/12/15 11:02:03.250" },
        { 4, 2, fast, "2026年12月15日  11時02分03.250秒" },
        { 4, 3, base, "2026/12/15 11:02:03" },
        { 4, 0, base, "2026年12月15日  11時02分03秒" },
        { 4, 15, base, "12/15/2026 11:02" },
        { 4, 16, base, "<none>" },
        { 3, 7, base, "10:00" },
        { 13, 0, base, "2026年12月15日  10時00分00秒" },
        { 13, 0, monitorOnly, "----年--月--日  --時--分--秒" },
        { 1, -1, titled, "remark" },
        { 1, -1, base, "<none>" },
        { 2, 0, base, "20261215100000.SBD" },
        { 2, 1, base, "/data/20261215100000.SBD" },
        { 2, 0, monitorOnly, "" },
        { 6, 0, untitled, "試験名称" },
        { 6, 0, titled, "Line" },
        { 7, 0, base, "       5" },
        { 8, 1, disk, "3.00 MB" },
        { 8, 2, disk, "3072.00 KB" },
        { 8, 3, disk, "<none>" },
        { 9, 0, fast, "0.1" },
        { 12, 0, base, "60" },
        { 10, 0, lost, "2台目の測定器は、通信エラーにより、切り離されています。" },
        { 10, 0, cut, "1台目の測定器は、切り離されています。\r\n3台目の測定器は、切り離されています。" },
        { 11, 0, base, "記録中" },
        { 11, 0, monitorOnly, "停止中" },
        { 15, 0, base, "<none>" },
        { 17, 0, base, "4.1.0.2" },
        { 16, 0, base, "<false>" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, Text(c.type, c.format, c.inputs)) << c.type << "/" << c.format;
}

TEST_F(SystemInfo, TheStartupPageServesOnlyItsOwnItems)
{
    SystemInfoInputs inputs;
    inputs.StartupPage = TRUE;
    inputs.NowMs = (Start() + 5) * 1000;
    inputs.FreeBytes = 2ULL * 1024 * 1024 * 1024;
    inputs.VersionText = "4.1.0.2";
    EXPECT_EQ("<false>", Text(2, 0, inputs));
    EXPECT_EQ("<false>", Text(5, 1, inputs));
    EXPECT_EQ("10:00", Text(4, 4, inputs)) << "the start-up list of formats";
    EXPECT_EQ("2.00 GB", Text(8, 0, inputs));
    EXPECT_EQ("4.1.0.2", Text(17, 0, inputs));
    inputs.Measuring = TRUE;
    inputs.ScanMs = inputs.NowMs;
    EXPECT_EQ("2026/12/15 10:00:05", Text(4, 1, inputs)) << "a measurement's list while measuring";
}

TEST_F(SystemInfo, TheCataloguesHoldTheirItemsInOrder)
{
    std::vector<int> startup;
    for (const SYSINFO_ITEM& item : services.GetStartupItems())
        startup.push_back(item.Type);
    EXPECT_EQ((std::vector<int> { 4, 8, 17 }), startup);
    EXPECT_EQ(9u, services.GetStartupItems()[0].Formats.size());
    std::vector<int> measurement;
    for (const SYSINFO_ITEM& item : services.GetMeasurementItems())
        measurement.push_back(item.Type);
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 10, 11, 17 }), measurement);
    services.BuildSystemInfoTables(CSystemInfoServices::kRefrigerantOption);
    EXPECT_EQ(16, services.GetMeasurementItemCount());
    EXPECT_EQ("使用冷媒", services.GetMeasurementItems()[14].Name);

    const char* many[40] = {};
    for (int i = 0; i < 39; ++i)
        many[i] = "f";
    EXPECT_EQ(SYSINFO_ITEM::kMaxFormats, SYSINFO_ITEM(1, "x", many).Formats.size());
    for (int type : { 0, 1, 10, 11, 17 })
        EXPECT_EQ(type <= 10 ? type : 0, CSystemInfoServices::GetSystemInfoTypeIndex(type));
}

// The application's display scan, condition and measuring flag reach the texts.
TEST(SystemInfoOfTheApplication, TheTextsReadTheRunningMeasurement)
{
    struct FixedClock : CAcquisitionClock {
        INT64 NowMilliseconds() override { return (Start() + 60) * 1000; }
        DWORD TickMilliseconds() override { return 0; }
        void Sleep(DWORD) override { }
    } clock;
    CAcquisitionClock::Install(&clock);
    CVexa95App app;
    app.CreateModelObjects();
    app.BuildSystemInfoTables();
    CConditionInfoAll& condition = *app.GetCurrentCondition();
    condition.EnsureCondition();
    condition.GetCondition()->Interval = 100;
    condition.StartTime = Start();
    app.DisplayScan().SetTimeMs((Start() + 3723) * 1000 + 40);
    std::string text;
    EXPECT_TRUE(app.FormatSystemInfo(4, 3, text));
    EXPECT_EQ("2026/12/15 10:01:00.000", text) << "stopped: the clock";
    app.SetMeasuring(TRUE);
    EXPECT_TRUE(app.FormatSystemInfo(4, 3, text));
    EXPECT_EQ("2026/12/15 11:02:03.040", text);
    EXPECT_TRUE(app.FormatSystemInfo(5, 1, text));
    EXPECT_EQ("    1:02:03", text);
    app.SetMeasuring(FALSE);
    CAcquisitionClock::Install(nullptr);
}

} // namespace
