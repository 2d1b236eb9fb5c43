#include "model/CAlarmInfo.h"
#include "model/ScanChannels.h"

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "model/CAlarmInfoHost.h"
#include "model/CConditionInfoAll.h"
#include "support/TestEnvironment.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kStatusOverRaw = 0x7FFF7FFF;
constexpr DWORD kStatusSkippedRaw = 0x80028002;

struct Relay {
    int instrument;
    std::string text;
    bool operator==(const Relay&) const = default;
};

class TestHost : public CAlarmInfoHost {
public:
    CConditionInfoAll* GetCurrentCondition() override { return condition; }
    const std::vector<int>& GetAlarmLevelOrder() const override { return order; }
    void RaiseAlarmLatch(int channel, int level) override { latch = { channel, level }; }
    void ClearAlarmLatch() override { latch = { -1, -1 }; }
    bool IsMonitorMode() const override { return monitor; }
    std::string GetDataFilePath() const override { return dataFile; }
    int GetAlarmFileNumber() const override { return fileNumber; }
    void SetAlarmFileNumber(int number) override { fileNumber = number; }
    int GetInstrumentCount() const override { return instruments; }
    void RequestDigitalOutput(int instrument, const std::string& relay, int) override
    {
        relays.push_back({ instrument, relay });
    }
    void RequestAlarmAcknowledge() override { ++acknowledgements; }
    bool IsAlarmBeepOff() const override { return false; }
    bool HasAlarmSoundFile() const override { return !soundFile.empty(); }
    int PlayAlarmSound() override
    {
        ++plays;
        return soundFile.empty() ? 2 : 1;
    }
    void StopSoundFile() override { ++soundStops; }
    bool SetTimer(win::CWnd*, UINT id, UINT) override
    {
        timer = id;
        return true;
    }
    void KillTimer(win::CWnd*, UINT) override { timer = 0; }

    CConditionInfoAll* condition = nullptr;
    std::vector<int> order { 0, 1, 2, 3, 4, 5, 6, 7 };
    std::pair<int, int> latch { -1, -1 };
    bool monitor = false;
    std::string dataFile;
    int fileNumber = 0;
    int instruments = 1;
    std::vector<Relay> relays;
    int acknowledgements = 0;
    std::string soundFile;
    int plays = 0;
    int soundStops = 0;
    UINT timer = 0;
};

class AlarmTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        condition.SetChannelCounts(6, 0);
        for (int i = 0; i < 6; ++i) {
            CDispChannelInfo& channel = Channel(i);
            channel.DataType = kScanInt32;
            channel.SetDecimals(1);
            channel.SequenceChannelNo = i;
        }
        host.condition = &condition;
        host.dataFile = zmotest::TestFolder() + "/Run1.SBD";
        table = std::make_unique<CAlarmInfo>(host);
    }

    CDispChannelInfo& Channel(int index) { return *condition.GetChannel(index); }

    void SetLevel(int channel, int level, int kind, double value, double hysteresis)
    {
        Channel(channel).AlarmKind[level] = static_cast<short>(kind);
        Channel(channel).AlarmValue[level] = value;
        Channel(channel).AlarmHist[level] = hysteresis;
    }

    CGetBuffer& Scan()
    {
        if (!scan) {
            scan = std::make_unique<CGetBuffer>(ScanChannelsOf(condition));
            scan->SetTime(1704132245, 678);
        }
        return *scan;
    }

    void EvaluateValue(int channel, double value)
    {
        Scan().SetChannelValue(channel, value);
        table->Evaluate(Scan());
    }

    void EvaluateRaw(int channel, DWORD raw)
    {
        Scan().SetChannelRaw32(channel, raw);
        table->Evaluate(Scan());
    }

    std::string ReadLog(int number) const
    {
        win::File file;
        std::string text;
        if (file.Open(CAlarmInfo::MakeLogPath(host.dataFile, number), win::FileAccess::Read, win::FileShare::DenyNone))
            file.ReadToEnd(text);
        return text;
    }

    CConditionInfoAll condition;
    TestHost host;
    std::unique_ptr<CAlarmInfo> table;
    std::unique_ptr<CGetBuffer> scan;
};

TEST_F(AlarmTable, UpperLevelComesOnAtTheLimitAndGoesOffBelowTheHysteresis)
{
    SetLevel(0, 0, kAlarmUpper, 80.0, 2.0);
    const struct {
        double value;
        int on;
    } steps[] = { { 79.9, 0 }, { 80.0, 1 }, { 79.0, 1 }, { 78.5, 1 }, { 77.9, 0 } };
    for (const auto& step : steps) {
        EvaluateValue(0, step.value);
        EXPECT_EQ(table->IsAlarmOn(0, 0), step.on) << step.value;
    }
    const std::string log = ReadLog(0);
    EXPECT_NE(log.find(",1,,,1,上限,80.0,\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(",1,,,1,上限,解除,\r\n"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
    EXPECT_EQ(table->GetState(0).Peak[0], 80.0);
}

TEST_F(AlarmTable, OverRangeTurnsAnUpperLevelOnWhateverItsValue)
{
    SetLevel(0, 0, kAlarmUpperUpper, 1000.0, 0.0);
    EvaluateRaw(0, kStatusOverRaw);
    EXPECT_EQ(table->IsAlarmOn(0, 0), 1);
    EXPECT_EQ(table->GetState(0).HighStatus[0], 1);
    EXPECT_NE(ReadLog(0).find(",上上限,******,"), std::string::npos);
}

TEST_F(AlarmTable, LowerLevelKeepsOnWithinTheHysteresis)
{
    SetLevel(1, 0, kAlarmLower, 10.0, 1.0);
    const struct {
        double value;
        int on;
    } steps[] = { { 10.0, 1 }, { 10.9, 1 }, { 11.1, 0 } };
    for (const auto& step : steps) {
        EvaluateValue(1, step.value);
        EXPECT_EQ(table->IsAlarmOn(1, 0), step.on) << step.value;
    }
    EXPECT_EQ(table->GetState(1).Trough[0], 10.0);
}

TEST_F(AlarmTable, SkippedChannelKeepsItsLevels)
{
    SetLevel(0, 0, kAlarmUpper, 50.0, 0.0);
    EvaluateValue(0, 60.0);
    SetLevel(0, 0, kAlarmOff, 0.0, 0.0);
    EvaluateRaw(0, kStatusSkippedRaw);
    EXPECT_EQ(table->IsAlarmOn(0, 0), 1);
}

TEST_F(AlarmTable, SwitchingALevelOffReleasesItAsOff)
{
    SetLevel(2, 3, kAlarmUpper, 50.0, 0.0);
    EvaluateValue(2, 60.0);
    SetLevel(2, 3, kAlarmOff, 50.0, 0.0);
    EvaluateValue(2, 60.0);
    EXPECT_EQ(table->IsAlarmOn(2, 3), 0);
    EXPECT_NE(ReadLog(0).find(",3,,,4,OFF,解除,"), std::string::npos) << ReadLog(0);
    EXPECT_EQ(table->GetAlarmLevel(2, false), kAlarmSwitchedOff);
    EXPECT_EQ(table->GetAlarmLevel(2, true), 0);
}

TEST_F(AlarmTable, InstrumentLevelsFollowTheScanFlags)
{
    SetLevel(0, 1, kAlarmDeltaLower, 0.0, 0.0);
    Scan().SetChannelFlag(0, 1, 1);
    EvaluateValue(0, 5.0);
    EXPECT_EQ(table->IsAlarmOn(0, 1), 1);
    EXPECT_EQ(table->GetAlarmSide(0), 2);
    Scan().SetChannelFlag(0, 1, 0);
    table->Evaluate(Scan());
    EXPECT_EQ(table->IsAlarmOn(0, 1), 0);
    EXPECT_NE(ReadLog(0).find(",2,差下限,解除,"), std::string::npos);
}

TEST_F(AlarmTable, OnsetLineHasTheLogFormat)
{
    CDispChannelInfo& channel = Channel(4);
    channel.Title = "Temp";
    channel.DispUnit = "℃";
    SetLevel(4, 1, kAlarmUpper, 80.0, 0.0);
    Scan().SetTime(1704132245, 678);
    EvaluateValue(4, 81.2);
    EXPECT_EQ(ReadLog(0), "2024/01/02 03:04:05.678,5,Temp,,2,上限,81.2,℃\r\n");
}

TEST_F(AlarmTable, CommasInTextsBecomeFullWidth)
{
    CDispChannelInfo& channel = Channel(0);
    channel.Title = "A,B";
    channel.TagNo = "T,1";
    channel.DispUnit = "m,s";
    SetLevel(0, 0, kAlarmUpper, 1.0, 0.0);
    EvaluateValue(0, 2.0);
    EXPECT_EQ(ReadLog(0), "2024/01/02 03:04:05.678,1,A，B,T，1,1,上限,2.0,m，s\r\n");
}

TEST_F(AlarmTable, FullLogContinuesInTheNextNumber)
{
    {
        win::File full;
        ASSERT_TRUE(full.Open(CAlarmInfo::MakeLogPath(host.dataFile, 0), win::FileAccess::Write,
            win::FileShare::DenyNone, win::FileCreation::CreateAlways));
        ASSERT_TRUE(full.Write(std::string(CAlarmInfo::kMaxLogBytes + 1, 'x')));
    }
    SetLevel(0, 0, kAlarmUpper, 1.0, 0.0);
    EvaluateValue(0, 2.0);
    EXPECT_EQ(host.fileNumber, 1);
    EXPECT_EQ(ReadLog(0).size(), static_cast<std::size_t>(CAlarmInfo::kMaxLogBytes + 1));
    EXPECT_NE(ReadLog(1).find(",上限,2.0,"), std::string::npos);
}

TEST_F(AlarmTable, MonitorModeWritesNoLogButKeepsStates)
{
    host.monitor = true;
    SetLevel(0, 0, kAlarmUpper, 1.0, 0.0);
    EvaluateValue(0, 2.0);
    EXPECT_EQ(table->IsAlarmOn(0, 0), 1);
    EXPECT_EQ(table->GetState(0).PendingOnset[0], 0);
    EXPECT_FALSE(win::FileExists(CAlarmInfo::MakeLogPath(host.dataFile, 0)));
}

TEST(AlarmLogPath, SitsBesideTheDataFile)
{
    EXPECT_EQ(CAlarmInfo::MakeLogPath("/data/Run1.SBD", 0), "/data/Run1ALM-000.csv");
    EXPECT_EQ(CAlarmInfo::MakeLogPath("/data.old/Run1", 12), "/data.old/Run1ALM-012.csv");
}

TEST_F(AlarmTable, OnsetRequestsRelaysLatchesAndSounds)
{
    host.instruments = 2;
    Channel(0).AlarmRelayNo[0] = "D01";
    Channel(1).AlarmRelayNo[0] = "01DO05";
    Channel(2).AlarmRelayNo[0] = "05DO05";
    Channel(3).AlarmRelayNo[0] = "なし";
    for (int i = 0; i < 4; ++i)
        SetLevel(i, 0, kAlarmUpper, 1.0, 0.0);
    table->SetWindow(reinterpret_cast<win::CWnd*>(&host));
    for (int i = 0; i < 4; ++i)
        Scan().SetChannelValue(i, 2.0);
    table->Evaluate(Scan());
    EXPECT_EQ(host.relays, (std::vector<Relay> { { 0, "D01" }, { 1, "DO05" } }));
    EXPECT_EQ(host.latch, std::make_pair(0, 0));
    EXPECT_TRUE(table->IsSounding());
    EXPECT_EQ(host.timer, CAlarmInfo::kBeepTimerId);
    EXPECT_EQ(host.plays, 1);

    table->AcknowledgeAll();
    EXPECT_FALSE(table->IsSounding());
    EXPECT_EQ(host.timer, 0u);
    EXPECT_EQ(host.acknowledgements, 1);
    EXPECT_EQ(host.latch, std::make_pair(-1, -1));
    EXPECT_EQ(table->GetAlarmLevel(-1, false), 0);
    EXPECT_EQ(table->IsUnacknowledged(0), 0);

    // A condition that still holds comes on again at the next scan.
    table->Evaluate(Scan());
    EXPECT_EQ(table->IsAlarmOn(0, 0), 1);
}

TEST_F(AlarmTable, LevelQueriesFollowTheLevelOrder)
{
    SetLevel(0, 5, kAlarmUpper, 1.0, 0.0);
    SetLevel(1, 2, kAlarmLower, 10.0, 0.0);
    SetLevel(1, 3, kAlarmUpper, 1.0, 0.0);
    Channel(1).AlarmColor[2] = RGB(1, 2, 3);
    Channel(1).AlarmColor[3] = RGB(4, 5, 6);
    Scan().SetChannelValue(0, 2.0);
    Scan().SetChannelValue(1, 5.0);
    table->Evaluate(Scan());

    EXPECT_EQ(table->FindFirstAlarmChannel(), 1);
    EXPECT_EQ(table->GetAlarmLevel(-1, false), 6);
    EXPECT_EQ(table->IsAlarmOn(1, -1), 3);
    EXPECT_EQ(table->GetAlarmSide(1), 2);
    EXPECT_EQ(table->GetAlarmColor(1, false), RGB(1, 2, 3));
    host.order = { 0, 3, 1, 2, 4, 5, 6, 7 };
    EXPECT_EQ(table->IsAlarmOn(1, 8), 4);
    EXPECT_EQ(table->GetAlarmSide(1), 1);
    EXPECT_EQ(table->GetAlarmColor(-1, true), 0u);
    EXPECT_EQ(table->GetAlarmColor(2, true), 0u);
}

TEST_F(AlarmTable, UnacknowledgedChannelShowsBlue)
{
    SetLevel(0, 0, kAlarmUpper, 5.0, 0.0);
    EvaluateValue(0, 6.0);
    EvaluateValue(0, 4.0);
    EXPECT_EQ(table->GetAlarmColor(0, true), RGB(0, 0, 255));
    EXPECT_EQ(table->GetAlarmColor(0, false), 0u);
}

TEST(AlarmKindText, NamesEveryKind)
{
    TestHost host;
    CAlarmInfo table(host);
    EXPECT_EQ(table.GetAlarmKindText(0), "OFF");
    EXPECT_EQ(table.GetAlarmKindText(7), "ディレイ上限");
    EXPECT_EQ(table.GetAlarmKindText(10), "下下限");
    EXPECT_EQ(table.GetAlarmKindText(100), "OFF");
    EXPECT_EQ(table.GetAlarmKindText(11), "");
}

} // namespace
