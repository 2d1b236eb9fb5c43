#include "DarwinMedia.h"
#include "DarwinTestDriver.h"
#include "ReceivedLines.h"
#include "support/TestFiles.h"

#include "core/TextUtility.h"
#include "drivers/common/CalcChannelTable.h"
#include "support/SteppedClock.h"
#include "ui/controls/CProgressDlg.h"
#include "win/controls/CProgressCtrl.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using zmotest::DarwinTestDriver;
using zmotest::Since;
using zmotest::CountBeginning;
using zmosim::DarwinSimUnit;

// A universal module (001-010) and, in slot 1, either another (011-020) or
// an AC power monitor (011-016); math channels A01 and A04 on.
void FitUnit(DarwinSimUnit& unit, CDarwin& driver, int secondModule)
{
    unit.SetModule(0, 1, 0x10);
    unit.SetModule(1, secondModule, 0x10);
    for (int channel = 1; channel <= 20; ++channel)
        unit.channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
    unit.channels.push_back({ 'N', "A01", "V", 1 });
    unit.channels.push_back({ 'N', "A04", "V", 1 });
    driver.SetModuleType(0, 1);
    driver.SetModuleType(1, secondModule);
    CalcChannelTable table;
    table.Records[0].Mode = 1;
    table.Records[0].Formula = "001+002";
    table.Records[3].Mode = 1;
    table.Records[3].Formula = "K01*003";
    driver.SetCalcEnable(1);
    driver.SetCalcTable(table);
}

class CDarwinRangeTransfer : public ::testing::Test {
protected:
    CDarwinRangeTransfer()
    {
        simulator.StartTcp();
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
    }
    DarwinSimUnit& Unit() { return simulator.Unit(); }

    zmotest::SteppedClock clock { 1000 };
    zmotest::DarwinTestHost host;
    zmosim::DarwinSimulator simulator;
    std::unique_ptr<DarwinTestDriver> driver;
};

TEST_F(CDarwinRangeTransfer, EveryChannelGoesOnOneLineAfterOneSettingModeEntry)
{
    FitUnit(Unit(), *driver, 1);
    CRangeInfo& skipped = *driver->GetRangeInfo(10);
    skipped.Mode = "SKIP";
    skipped.Unit = "V";
    CRangeInfo& thermocouple = *driver->GetRangeInfo(1);
    thermocouple.Mode = "TC";
    thermocouple.Range = "Type-K";
    ASSERT_TRUE(driver->Open());
    const std::size_t mark = simulator.Received().size();
    ASSERT_TRUE(driver->SendRangeInfo(-1)) << driver->GetErrorText();
    ASSERT_TRUE(driver->SendRangeInfo(3));
    const std::vector<std::string> sent = Since(simulator.Received(), mark);
    EXPECT_EQ(CountBeginning(sent, "EX1"), 1);
    EXPECT_EQ(CountBeginning(sent, "SR"), 21);
    EXPECT_EQ(sent[0], "EX1");
    EXPECT_EQ(sent[1], "SR001, VOLT,2V,-20000,20000;SA001,1,OFF,1,1;SA001,2,OFF,1,1;SA001,3,OFF,1,1;"
                       "SA001,4,OFF,1,1;SV001,0");
    EXPECT_EQ(sent[2].substr(0, 30), "SR002, TC,K,-20000,20000;SA002") << "the range's command code";
    EXPECT_EQ(sent[11], "SR011, SKIP;SA011,1,OFF,1,1;SA011,2,OFF,1,1;SA011,3,OFF,1,1;SA011,4,OFF,1,1;SN011,V;SV011,0");
    const std::vector<std::string> math(sent.begin() + 21, sent.end() - 1);
    EXPECT_EQ(math, (std::vector<std::string> { "SOA01,ON,001+002,-20000,20000,4",
                        "SAA01,1,OFF;SAA01,2,OFF;SAA01,3,OFF;SAA01,4,OFF", "SOA04,ON,K01*003,-20000,20000,4",
                        "SAA04,1,OFF;SAA04,2,OFF;SAA04,3,OFF;SAA04,4,OFF" }));
    EXPECT_EQ(sent.back().substr(0, 6), "SR004,");
    CalcChannelTable table;
    driver->GetCalcTable(table);
    EXPECT_DOUBLE_EQ(table.Records[3].Max, 2.0) << "the math record takes the channel's span";
    driver->Close();
}

TEST_F(CDarwinRangeTransfer, ARefusedOrUnsendableChannelStopsTheTransfer)
{
    FitUnit(Unit(), *driver, 1);
    ASSERT_TRUE(driver->Open());
    simulator.ReplyNext("SR003", "E1\r\n");
    std::size_t mark = simulator.Received().size();
    EXPECT_FALSE(driver->SendRangeInfo(-1));
    EXPECT_EQ(driver->GetErrorText(), "CH3 SR003, VOLT,2V,-20000,20000;SA003,1,OFF,1,1;SA003,2,OFF,1,1;"
                                      "SA003,3,OFF,1,1;SA003,4,OFF,1,1;SV003,0");
    EXPECT_EQ(Since(simulator.Received(), mark).back().substr(0, 5), "SR003");

    struct Case {
        int channel;
        const char* unit;
        const char* relay;
    };
    for (const Case& c : { Case { 0, "V;AR0", "" }, Case { 0, "m,s", "" }, Case { 1, "V", "101\r\nAR0" },
             Case { 20, "V\nAR0", "" } }) {
        CRangeInfo& record = *driver->GetRangeInfo(c.channel);
        const CRangeInfo kept = record;
        record.Unit = c.unit;
        record.AlarmType[0] = 1;
        record.AlarmRelayNo[0] = c.relay;
        mark = simulator.Received().size();
        EXPECT_FALSE(driver->SendRangeInfo(c.channel)) << c.unit << c.relay;
        EXPECT_EQ(driver->GetErrorText(), FormatText("CH%d 送信できない文字があります。", c.channel + 1));
        EXPECT_TRUE(Since(simulator.Received(), mark).empty()) << "nothing of the channel went out";
        record = kept;
    }

    simulator.ReplyNext("SOA04", "E1\r\n");
    EXPECT_FALSE(driver->SendRangeInfo(21));
    EXPECT_EQ(driver->GetErrorText(), "CH22 ");
    EXPECT_EQ(driver->LastError(), -8);
    EXPECT_FALSE(driver->IsConnected()) << "a refused math range closes the line";
}

TEST_F(CDarwinRangeTransfer, AMathChannelWithoutATableRecordIsSkippedAndDisabledOrUnconnectedUnitsAnswer)
{
    FitUnit(Unit(), *driver, 1);
    EXPECT_FALSE(driver->SendRangeInfo(-1)) << "not connected";
    EXPECT_FALSE(driver->ReceiveRangeInfo(-1));
    ASSERT_TRUE(driver->Open());
    driver->Context().CalcChannelNo[1] = -1;
    const std::size_t mark = simulator.Received().size();
    EXPECT_TRUE(driver->SendRangeInfo(21));
    EXPECT_TRUE(Since(simulator.Received(), mark) == std::vector<std::string> { "EX1" });
    EXPECT_TRUE(driver->ReceiveRangeInfo(21));
    driver->Close();
    driver->SetEnabled(false);
    EXPECT_TRUE(driver->SendRangeInfo(-1));
    EXPECT_TRUE(driver->ReceiveRangeInfo(-1));
}

// Records as the unit gives them back: unscaled ranges carry their span as
// the scale and the range's unit.
void Plain(CRangeInfo& record, const char* mode, const char* range, int lower, int upper, int decimals,
    const char* unit)
{
    record.Mode = mode;
    record.Range = range;
    record.RangeMin = lower;
    record.RangeMax = upper;
    record.RangeFlp = decimals;
    record.Scale = 0;
    record.ScaleMin = lower;
    record.ScaleMax = upper;
    record.ScalePoint = decimals;
    record.Unit = unit;
}

void SetEveryKind(DarwinTestDriver& d)
{
    for (int channel = 0; channel < 10; ++channel)
        Plain(*d.GetRangeInfo(channel), "VOLT", "2V", -20000, 20000, 4, "V");
    auto& scaled = static_cast<CDarwinRangeInfo&>(*d.GetRangeInfo(0));
    scaled.Scale = 1;
    scaled.ScaleMin = 0;
    scaled.ScaleMax = 1000;
    scaled.ScalePoint = 1;
    scaled.Unit = "kPa";
    scaled.AverageNum = 3;
    scaled.AlarmType[0] = 1;
    scaled.AlarmValue[0] = 500;
    scaled.AlarmRelayNo[0] = "101";
    scaled.AlarmType[1] = 2;
    scaled.AlarmValue[1] = -5;
    Plain(*d.GetRangeInfo(1), "TC", "Type-K", -2000, 13700, 1, "℃");
    CRangeInfo& delta = *d.GetRangeInfo(2);
    delta.DeltaFlag = 1;
    delta.DeltaChannel = 2;
    delta.Mode = "TC";
    delta.Range = "Type-K";
    delta.RangeMin = -500;
    delta.RangeMax = 500;
    delta.RangeFlp = 1;
    delta.ScaleMin = -2000;
    delta.ScaleMax = 13700;
    delta.ScalePoint = 1;
    delta.Unit = "℃";
    CRangeInfo& pulse = *d.GetRangeInfo(3);
    Plain(pulse, "PULSE", "RATE", 0, 1000, 0, "l/min");
    pulse.Scale = 1;
    pulse.ScaleMax = 5000;
    pulse.ScalePoint = 1;
    pulse.Option = 1;
    Plain(*d.GetRangeInfo(4), "PULSE", "GATE", 0, 30000, 0, "");
    Plain(*d.GetRangeInfo(5), "SKIP", "", 0, 0, 0, "");
    Plain(*d.GetRangeInfo(6), "STRAIN", "2k", -20000, 20000, 1, "με");
    auto& ac = static_cast<CDarwinRangeInfo&>(*d.GetRangeInfo(10));
    Plain(ac, "AC", "25V-0.5A", 0, 2500, 2, "kW");
    ac.AcKessen = "1Ph2W";
    ac.AcSampleMode = "V1";
    ac.Scale = 1;
    ac.ScaleMin = 0;
    ac.ScaleMax = 100;
    ac.ScalePoint = 1;
    auto& current = static_cast<CDarwinRangeInfo&>(*d.GetRangeInfo(11));
    Plain(current, "AC", "25V-0.5A", 0, 5000, 4, "A");
    current.AcKessen = "1Ph2W";
    current.AcSampleMode = "I1";
    for (int channel = 12; channel < 16; ++channel)
        Plain(*d.GetRangeInfo(channel), "SKIP", "", 0, 0, 0, "");
    // A math channel reads back its span, unit and alarms; the unit goes to its table record too.
    CalcChannelTable table;
    d.GetCalcTable(table);
    for (int math = 16; math < 18; ++math) {
        CRangeInfo& record = *d.GetRangeInfo(math);
        record.Mode = "MATH";
        record.Range = "----";
        record.RangeMin = -1000;
        record.RangeMax = 5000;
        record.RangeFlp = 2;
        record.Unit = "m/s";
        table.Records[static_cast<std::size_t>(d.Context().CalcChannelNo[math - 16])].Unit = "m/s";
    }
    d.SetCalcTable(table);
    d.GetRangeInfo(17)->AlarmType[0] = 5;
    d.GetRangeInfo(17)->AlarmValue[0] = 50;
}

TEST_F(CDarwinRangeTransfer, EveryKindOfRecordComesBackAsItWasSent)
{
    FitUnit(Unit(), *driver, 3);
    ASSERT_EQ(driver->GetChannelMax(), 16);
    ASSERT_TRUE(driver->Open());
    SetEveryKind(*driver);
    ASSERT_TRUE(driver->SendRangeInfo(-1)) << driver->GetErrorText();
    driver->Close();
    EXPECT_EQ(Unit().stored["007"].unit, "ue");
    EXPECT_EQ(Unit().stored["002"].unit, "\xE1" "C");

    std::unique_ptr<DarwinTestDriver> fresh(DarwinTestDriver::OnTcp(simulator.Port()));
    {
        DarwinSimUnit scratch;
        FitUnit(scratch, *fresh, 3);
    }
    for (int math = 16; math < 18; ++math) {
        fresh->GetRangeInfo(math)->Mode = "MATH";
        fresh->GetRangeInfo(math)->Range = "----";
    }
    ASSERT_TRUE(fresh->Open());
    ASSERT_TRUE(fresh->ReceiveRangeInfo(-1)) << fresh->GetErrorText();
    for (int channel = 0; channel < 18; ++channel) {
        const auto& sent = static_cast<const CDarwinRangeInfo&>(*driver->GetRangeInfo(channel));
        const auto& read = static_cast<const CDarwinRangeInfo&>(*fresh->GetRangeInfo(channel));
        EXPECT_TRUE(read.IsEqual(sent)) << channel << " " << read.Mode << " " << read.Range << " " << read.Unit
                                        << " " << read.RangeMin << " " << read.ScaleMin << " " << read.RangeFlp;
        EXPECT_EQ(read.AcKessen, sent.AcKessen) << channel;
        EXPECT_EQ(read.AcSampleMode, sent.AcSampleMode) << channel;
        EXPECT_EQ(read.AverageNum, sent.AverageNum) << channel;
    }
    CalcChannelTable sentTable;
    CalcChannelTable readTable;
    driver->GetCalcTable(sentTable);
    fresh->GetCalcTable(readTable);
    EXPECT_EQ(readTable.Records, sentTable.Records);
    fresh->Close();
}

TEST_F(CDarwinRangeTransfer, AFailedReadGivesTheRecordBackAndTheOthersAreStillRead)
{
    FitUnit(Unit(), *driver, 3);
    ASSERT_TRUE(driver->Open());
    SetEveryKind(*driver);
    ASSERT_TRUE(driver->SendRangeInfo(-1));
    CRangeInfo& second = *driver->GetRangeInfo(1);
    second.Unit = "";
    const CRangeInfo before = second;
    driver->GetRangeInfo(2)->Unit = "";
    simulator.CloseAfterBytes("LF002", 12);
    EXPECT_FALSE(driver->ReceiveRangeInfo(1));
    EXPECT_EQ(driver->GetErrorText(), "CH2 LF002,002");
    EXPECT_TRUE(second.IsEqual(before));
    driver->Close();

    ASSERT_TRUE(driver->Open());
    simulator.ReplyNext("TS1", "E1\r\n");
    EXPECT_FALSE(driver->ReceiveRangeInfo(-1)) << "one channel failed";
    EXPECT_EQ(driver->GetRangeInfo(2)->Unit, "℃") << "the next channel was read";
    driver->Close();
}

TEST_F(CDarwinRangeTransfer, QueuedRangeTextsResendTheirChannel)
{
    FitUnit(Unit(), *driver, 1);
    driver->SetCalcEnable(0);
    ASSERT_TRUE(driver->Open());
    driver->SetChannelCount(3);
    driver->QueueCommandList({ "SR2", "SR3", "SR4", "SR0", "SRX" });
    const std::size_t mark = simulator.Received().size();
    driver->ExecuteCommands();
    const std::vector<std::string> sent = Since(simulator.Received(), mark);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "EX1");
    EXPECT_EQ(sent[1].substr(0, 6), "SR002,");
    EXPECT_EQ(sent[2].substr(0, 6), "SR003,");
    driver->Close();
}

// A unit on the stand-in bus, where the progress can be read at each channel
// line, since the unit answers on the driver's own thread.
class ProgressWatchingUnit : public zmosim::DarwinSimGpibInstrument {
public:
    void Listen(const unsigned char* bytes, long count, bool eoi) override
    {
        const std::size_t before = received.size();
        DarwinSimGpibInstrument::Listen(bytes, count, eoi);
        for (std::size_t line = before; line < received.size(); ++line) {
            if (received[line].rfind("SR", 0) != 0 && received[line].rfind("SOA", 0) != 0)
                continue;
            win::CDialog* progress = win::testing::FindShownDialog(IDD_PROGRESS);
            if (progress == nullptr) {
                positions.push_back(-1);
                continue;
            }
            auto& bar = dynamic_cast<win::CProgressCtrl&>(*progress->GetDlgItem(IDC_PROGRESS_BAR));
            bar.GetRange(lower, upper);
            positions.push_back(bar.GetPos());
        }
    }

    std::vector<int> positions;
    int lower = -1;
    int upper = -1;
};

TEST(CDarwinRangeProgress, AdvancesOncePerChannelOverAllChannels)
{
    zmotest::SteppedClock clock { 1000 };
    zmotest::DarwinTestHost host;
    {
        // The program's windows live on the thread that made the first one.
        CProgressDlg first;
        ASSERT_TRUE(first.Create());
        first.DestroyWindow();
    }
    GpibLibrary::Reset();
    GpibStandIn standIn(zmotest::BuildFile(GPIB_STAND_IN), zmotest::TestFolder());
    ProgressWatchingUnit unit;
    standIn.Attach(0, 1, &unit);
    {
        DarwinTestDriver driver(2, 1);
        FitUnit(unit.unit, driver, 1);
        ASSERT_TRUE(driver.Open());
        ASSERT_TRUE(driver.SendRangeInfo(-1));
        std::vector<int> expected(22);
        for (int step = 0; step < 22; ++step)
            expected[static_cast<std::size_t>(step)] = step;
        EXPECT_EQ(unit.positions, expected);
        EXPECT_EQ(unit.upper, 22);
        EXPECT_EQ(win::testing::FindShownDialog(IDD_PROGRESS), nullptr);
        unit.positions.clear();
        ASSERT_TRUE(driver.SendRangeInfo(4));
        EXPECT_EQ(unit.positions, std::vector<int> { -1 }) << "one channel has no progress";
        driver.Close();
    }
    GpibLibrary::Reset();
}

} // namespace
