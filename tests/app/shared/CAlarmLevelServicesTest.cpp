#include "app/shared/CAlarmLevelServices.h"
#include "model/ScanChannels.h"

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "model/CAlarmInfo.h"
#include "model/CAlarmInfoHost.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fields of a colour-level entry that the matching reads.
struct LevelEntry {
    int Channel = 0;
    COLORREF Color = 0;
    COLORREF Color2 = 0;
    double Min = 0.0;
    double Max = 0.0;
    int AutoColor = 0;
    int AlarmLevel = 0;
    int AllAlarmSet = 0;
    int ChAlmColor = 0;
    std::string String;
};

class LevelHost : public CAlarmInfoHost {
public:
    explicit LevelHost(CAlarmLevelServices& services, CConditionInfoAll& condition)
        : m_services(services)
        , m_condition(condition)
    {
    }
    CConditionInfoAll* GetCurrentCondition() override { return &m_condition; }
    const std::vector<int>& GetAlarmLevelOrder() const override { return m_services.GetAlarmLevelOrder(); }
    void RaiseAlarmLatch(int channel, int level) override { m_services.RaiseAlarmLatch(channel, level); }
    void ClearAlarmLatch() override { m_services.ClearAlarmLatch(); }
    bool IsMonitorMode() const override { return true; }
    std::string GetDataFilePath() const override { return std::string(); }
    int GetAlarmFileNumber() const override { return 0; }
    void SetAlarmFileNumber(int) override { }
    int GetInstrumentCount() const override { return 1; }
    void RequestDigitalOutput(int, const std::string&, int) override { }
    void RequestAlarmAcknowledge() override { }
    bool IsAlarmBeepOff() const override { return true; }
    bool HasAlarmSoundFile() const override { return false; }
    int PlayAlarmSound() override { return 0; }
    void StopSoundFile() override { }
    bool SetTimer(win::CWnd*, UINT, UINT) override { return false; }
    void KillTimer(win::CWnd*, UINT) override { }

private:
    CAlarmLevelServices& m_services;
    CConditionInfoAll& m_condition;
};

class AlarmLevels : public ::testing::Test {
protected:
    void SetUp() override
    {
        condition.SetChannelCounts(3, 0);
        for (int i = 0; i < 3; ++i) {
            CDispChannelInfo& channel = *condition.GetChannel(i);
            channel.DataType = kScanDouble;
            channel.Max = 100.0;
            channel.Min = 0.0;
        }
        condition.GetChannel(2)->DataType = kScanWithStatus + kScanDouble;
        scan = std::make_unique<CGetBuffer>(ScanChannelsOf(condition));
        services.SetCurrentCondition(&condition);
        services.SetDisplayScan(scan.get());
        services.SetAlarmTable(&table);
    }

    CDispChannelInfo& Channel(int index) { return *condition.GetChannel(index); }

    CConditionInfoAll condition;
    CAlarmLevelServices services;
    LevelHost host { services, condition };
    CAlarmInfo table { host };
    std::unique_ptr<CGetBuffer> scan;
};

TEST_F(AlarmLevels, UpperLimitOnNormalAndInvertedScales)
{
    Channel(0).AlarmKind[0] = kAlarmUpper;
    Channel(0).AlarmValue[0] = 50.0;
    Channel(0).AlarmColor[0] = RGB(9, 8, 7);
    const struct {
        double max;
        double min;
        double value;
        BOOL on;
    } cases[] = { { 100, 0, 50.0, TRUE }, { 100, 0, 49.9, FALSE }, { 0, 100, 50.0, TRUE }, { 0, 100, 10.0, TRUE },
        { 0, 100, 60.0, FALSE } };
    for (const auto& c : cases) {
        Channel(0).Max = c.max;
        Channel(0).Min = c.min;
        scan->SetChannelValue(0, c.value);
        COLORREF colour = 0;
        EXPECT_EQ(services.GetChannelAlarm(0, &colour, 0), c.on) << c.value << " max " << c.max;
        EXPECT_EQ(colour, c.on ? RGB(9, 8, 7) : 0u);
    }
    EXPECT_FALSE(services.GetChannelAlarm(3, nullptr, 0));
}

TEST_F(AlarmLevels, SpecialStatusesAndStatusBytes)
{
    Channel(0).AlarmKind[1] = kAlarmUpperUpper;
    Channel(0).AlarmValue[1] = 1e6;
    scan->SetChannelValue(0, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(services.GetChannelAlarm(0, nullptr, 1));
    short kind = 0;
    EXPECT_EQ(services.GetChannelAlarmLevel(0, nullptr, &kind), 2);
    EXPECT_EQ(kind, kAlarmUpperUpper);

    Channel(1).AlarmKind[0] = kAlarmLower;
    Channel(1).AlarmValue[0] = 1e31;
    scan->SetChannelValue(1, 1e30);
    EXPECT_TRUE(services.GetChannelAlarm(1, nullptr, 0));
    EXPECT_EQ(services.GetChannelAlarmLevel(1), 0);

    *scan->GetChannelStatusByte(2) = 0x08;
    EXPECT_TRUE(services.GetChannelAlarm(2, nullptr, 3));
    EXPECT_FALSE(services.GetChannelAlarm(2, nullptr, 0));
    EXPECT_EQ(services.GetChannelAlarmLevel(2), 4);
}

TEST_F(AlarmLevels, LevelOrderDecidesTheFirstLevel)
{
    *scan->GetChannelStatusByte(2) = 0x0E;
    EXPECT_EQ(services.GetChannelAlarmLevel(2), 2);
    services.InitAlarmLevelOrder(1);
    EXPECT_EQ(services.GetAlarmLevelOrder(), (std::vector<int> { 0, 3, 1, 2, 4, 5, 6, 7 }));
    EXPECT_EQ(services.GetChannelAlarmLevel(2), 4);
    services.InitAlarmLevelOrder(2);
    EXPECT_EQ(services.GetAlarmLevelOrder(), (std::vector<int> { 0, 3, 2, 1, 4, 5, 6, 7 }));
    services.InitAlarmLevelOrder(7);
    EXPECT_EQ(services.GetAlarmLevelOrder(), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
}

TEST_F(AlarmLevels, RecordedValueAgainstTheLimits)
{
    Channel(0).AlarmKind[4] = kAlarmLowerLower;
    Channel(0).AlarmValue[4] = 5.0;
    CGetBuffer recorded(ScanChannelsOf(condition));
    EXPECT_TRUE(services.IsRecordedValueInAlarm(0, 5.0, &recorded));
    EXPECT_FALSE(services.IsRecordedValueInAlarm(0, 5.1, &recorded));
    EXPECT_FALSE(services.IsRecordedValueInAlarm(0, 1.0, nullptr));
    EXPECT_FALSE(services.IsRecordedValueInAlarm(-1, 1.0, &recorded));
    *recorded.GetChannelStatusByte(2) = 0x40;
    EXPECT_TRUE(services.IsRecordedValueInAlarm(2, 0.0, &recorded));
}

TEST_F(AlarmLevels, ColourLevelsMatchTheFirstEntry)
{
    const std::vector<LevelEntry> entries {
        { .Channel = 0, .Color = RGB(1, 0, 0), .AllAlarmSet = 1, .String = "any" },
        { .Channel = 0, .Color = RGB(0, 1, 0), .Color2 = RGB(0, 0, 7), .Min = 10, .Max = 20, .String = "range" },
    };
    scan->SetChannelValue(0, 20.0);
    std::string text;
    services.GetLevelText(text, entries);
    EXPECT_EQ(text, "range");
    COLORREF colour = 0;
    COLORREF colour2 = 0;
    EXPECT_TRUE(services.GetLevelColors(entries, colour, &colour2));
    EXPECT_EQ(colour, RGB(0, 1, 0));
    EXPECT_EQ(colour2, RGB(0, 0, 7));

    services.RaiseAlarmLatch(1, 0);
    services.GetLevelText(text, entries);
    EXPECT_EQ(text, "any");
    services.ClearAlarmLatch();
    scan->SetChannelValue(0, 9.9);
    EXPECT_FALSE(services.GetLevelColors(entries, colour));
    services.GetLevelText(text, entries);
    EXPECT_EQ(text, "");
}

TEST_F(AlarmLevels, AlarmAndAutoColourEntries)
{
    Channel(1).AlarmKind[2] = kAlarmUpper;
    Channel(1).AlarmValue[2] = 10.0;
    Channel(1).AlarmColor[2] = RGB(5, 5, 5);
    const std::vector<LevelEntry> entries {
        { .Channel = 1, .Color = RGB(1, 1, 1), .AlarmLevel = 0x04, .ChAlmColor = 1, .String = "alarm" },
        { .Channel = 0, .Min = 0, .Max = 100, .AutoColor = 1, .String = "auto" },
    };
    scan->SetChannelValue(1, 11.0);
    scan->SetChannelValue(0, 0.0);
    LevelEntry match;
    ASSERT_TRUE(services.FindMatchingLevel(entries, match));
    EXPECT_EQ(match.String, "auto");
    EXPECT_EQ(match.Color, RGB(0, 0, 255));

    table.Evaluate(*scan);
    ASSERT_TRUE(services.FindMatchingLevel(entries, match));
    EXPECT_EQ(match.String, "alarm");
    EXPECT_EQ(match.Color, RGB(5, 5, 5));
    EXPECT_TRUE(services.IsAlarmLatched());
    EXPECT_EQ(services.GetLatchedChannel(), 1);
    EXPECT_EQ(services.GetLatchedLevel(), 2);
}

} // namespace
