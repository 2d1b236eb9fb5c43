#include "Mx100UnitFixture.h"

#include "drivers/mx100/Mx100Models.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace mx100test;
using namespace Mx100Models;
namespace cfg = daqmx::config;

// A driver whose records and configuration record a test sets directly.
class Mx100Ranges : public testing::Test {
protected:
    void SetUp() override
    {
        m_driver.SetModuleType(0, kUniversalM10);
        m_driver.SetModuleType(1, kUniversalH04);
        m_driver.SetModuleType(2, kVtd);
        m_driver.SetConnected(true);
    }
    void TearDown() override { m_driver.SetConnected(false); }

    unsigned char* Entry(int channel) { return m_driver.Context().ConfigData.data() + cfg::ChannelEntry(channel); }
    int Field(int channel, std::size_t offset) { return daqmx::ReadInt32(Entry(channel), offset); }
    void SetField(int channel, std::size_t offset, int value) { daqmx::WriteInt32(Entry(channel), offset, value); }

    Mx100TestDriver m_driver;
};

TEST_F(Mx100Ranges, ASkippedRecordClearsOnlyTheMeasuredWordAndTheKind)
{
    std::memset(Entry(1), 0x5A, cfg::kChannelSize);
    const std::vector<unsigned char> before(Entry(1), Entry(1) + cfg::kChannelSize);
    m_driver.Record(0).Mode = "SKIP";

    ASSERT_TRUE(m_driver.SendRangeInfo(0));

    EXPECT_EQ(0, Field(1, cfg::kMeasured));
    EXPECT_EQ(0, Field(1, cfg::kKind));
    std::vector<unsigned char> after(Entry(1), Entry(1) + cfg::kChannelSize);
    std::fill(after.begin() + cfg::kMeasured, after.begin() + cfg::kRangeCode, 0x5A);
    EXPECT_EQ(before, after);
}

TEST_F(Mx100Ranges, AlarmsGoOutWithTheirOffValueAndComeBackAsHysteresis)
{
    CMx100RangeInfo& r = m_driver.Record(0);
    r.AlarmType[0] = 1;
    r.AlarmValue[0] = 1000;
    r.AlarmHist[0] = 20;
    r.AlarmType[1] = 2;
    r.AlarmValue[1] = 1000;
    r.AlarmHist[1] = 20;
    r.AlarmType[2] = 3;
    r.AlarmValue[2] = 500;
    r.AlarmHist[2] = 20;
    SetField(1, cfg::AlarmField(2, cfg::kAlarmOff), 777);

    ASSERT_TRUE(m_driver.SendRangeInfo(-1));
    EXPECT_EQ(1000, Field(1, cfg::AlarmField(0, cfg::kAlarmOn)));
    EXPECT_EQ(980, Field(1, cfg::AlarmField(0, cfg::kAlarmOff)));
    EXPECT_EQ(1020, Field(1, cfg::AlarmField(1, cfg::kAlarmOff)));
    EXPECT_EQ(777, Field(1, cfg::AlarmField(2, cfg::kAlarmOff))) << "other types keep the unit's off-value";

    r.AlarmHist[0] = r.AlarmHist[1] = 0;
    m_driver.ReceiveChannelRange(0);
    EXPECT_EQ(20, r.AlarmHist[0]);
    EXPECT_EQ(20, r.AlarmHist[1]);
    EXPECT_EQ(277, r.AlarmHist[2]);
}

TEST_F(Mx100Ranges, TheUnitTextIsCutToSixBytesAtACharacterBoundary)
{
    struct Case {
        const char* unit;
        const char* sent;
    };
    for (const Case& c : { Case { "m3/hour", "m3/hou" }, Case { "abcde℃", "abcde" }, Case { "kPa", "kPa" } }) {
        CMx100RangeInfo& r = m_driver.Record(0);
        r.Scale = 1;
        r.Unit = c.unit;
        std::memset(Entry(1) + cfg::kUnit, 'X', cfg::kUnitSize);
        m_driver.SendRangeInfo(0);
        EXPECT_STREQ(c.sent, reinterpret_cast<const char*>(Entry(1) + cfg::kUnit)) << c.unit;
        EXPECT_EQ(0, Entry(1)[cfg::kUnit + cfg::kUnitSize - 1]) << c.unit;
    }
}

TEST_F(Mx100Ranges, ADifferenceChannelGoesOutUnscaledWithItsAlarmsLeftAsTheyWere)
{
    CMx100RangeInfo& r = m_driver.Record(0);
    r.DeltaFlag = 1;
    r.DeltaChannel = 5;
    r.Scale = 1;
    r.AlarmType[0] = 1;
    r.AlarmValue[0] = 300;
    SetField(1, cfg::AlarmField(0, cfg::kAlarmOn), 42);

    m_driver.SendRangeInfo(0);

    EXPECT_EQ(0x11, Field(1, cfg::kKind));
    EXPECT_EQ(0, Field(1, cfg::kScaling));
    EXPECT_EQ(5, Field(1, cfg::kReferenceChannel));
    EXPECT_EQ(42, Field(1, cfg::AlarmField(0, cfg::kAlarmOn)));
    r.DeltaFlag = 0;
    m_driver.ReceiveChannelRange(0);
    EXPECT_EQ(1, r.DeltaFlag);
    EXPECT_EQ(5, r.DeltaChannel);

    SetField(1, cfg::kKind, 0x31);
    m_driver.ReceiveChannelRange(0);
    EXPECT_EQ(0, r.DeltaFlag) << "only kind 0x11 is a difference channel";
    EXPECT_EQ(0x31, r.Kind);
}

TEST_F(Mx100Ranges, KindCodesFollowTheModuleAndTheMode)
{
    struct Case {
        int module;
        const char* mode;
        const char* range;
        int delta;
        int kind;
    };
    for (const Case& c : { Case { kDigital5V, "DI", "CONTACT", 0, 0x30 }, Case { kDigital24V, "DI24", "LEVEL", 1, 0x31 },
             Case { kPulse, "PULSE", "LEVEL", 0, 0x50 }, Case { kPulse, "PULSE", "LEVEL", 1, 0x51 },
             Case { kCan, "COM", "CAN", 0, 0x70 }, Case { kCanContinued, "COM", "CAN", 1, 0x71 },
             Case { kUniversalM10, "ADI", "LEVEL", 0, 0x30 }, Case { kUniversalM10, "RRJC(TC)", "Type-K", 0, 0x12 },
             Case { kUniversalM10, "TC", "Type-K", 0, 0x10 }, Case { kUniversalM10, "ADI", "LEVEL", 1, 0x11 } }) {
        CMx100RangeInfo& r = m_driver.Record(0);
        r.ModuleType = c.module;
        r.Mode = c.mode;
        r.Range = c.range;
        r.DeltaFlag = c.delta;
        m_driver.SendRangeInfo(0);
        EXPECT_EQ(c.kind, Field(1, cfg::kKind)) << c.mode << " on " << c.module << " delta " << c.delta;
    }
    CMx100RangeInfo& r = m_driver.Record(0);
    r.ModuleType = kDoModule;
    SetField(1, cfg::kKind, 99);
    m_driver.SendRangeInfo(0);
    EXPECT_EQ(99, Field(1, cfg::kKind)) << "a record of an output module is passed over";
}

TEST_F(Mx100Ranges, TheDigitalInputModeOfALevelCodeIsTheModules)
{
    struct Case {
        int record;
        int code;
        const char* mode;
        const char* range;
    };
    // Records 0-9 are on the 10-channel module, 10-13 on the 4-channel one, 14- on the VTD module.
    for (const Case& c : { Case { 14, 0x100, "ADI", "LEVEL" }, Case { 0, 0x100, "ADI", "LEVEL" },
             Case { 10, 0x100, "A4DI", "LEVEL" }, Case { 0, 0x102, "ADI", "CONTACT(SC)" },
             Case { 0, 0x101, "A4DI", "CONTACT(HS)" }, Case { 0, 0x203, "TC", "Type-K" },
             Case { 0, 0x30E, "RTD1", "CU10 A393" }, Case { 0, 0x30F, "RTD1", "CU25" }, Case { 0, 0x7FF, "", "" } }) {
        std::string mode = "x";
        std::string range = "x";
        m_driver.FindRangeByCode(c.record, c.code, mode, range);
        EXPECT_EQ(c.mode, mode) << std::hex << c.code << " record " << c.record;
        EXPECT_EQ(c.range, range) << std::hex << c.code << " record " << c.record;
    }
}

TEST_F(Mx100Ranges, AnUnmeasuredEntryIsReadAsSkipAndARemoteRjcKindAsItsMode)
{
    CMx100RangeInfo& r = m_driver.Record(0);
    SetField(1, cfg::kMeasured, 0);
    r.Scale = 1;
    r.Filter = 4;
    m_driver.ReceiveChannelRange(0);
    EXPECT_EQ("SKIP", r.Mode);
    EXPECT_EQ("", r.Range);
    EXPECT_EQ(0, r.Scale);
    EXPECT_EQ(4, r.Filter) << "the rest of the record stays";

    SetField(1, cfg::kMeasured, 1);
    SetField(1, cfg::kKind, 0x12);
    SetField(1, cfg::kRangeCode, 0x203);
    SetField(1, cfg::kReferenceChannel, 7);
    m_driver.ReceiveChannelRange(0);
    EXPECT_EQ("RRJC(TC)", r.Mode);
    EXPECT_EQ("Type-K", r.Range);
    EXPECT_EQ(1, r.RRJCFlag);
    EXPECT_EQ(7, r.RRJCChannel);
    EXPECT_EQ(1, r.RangeFlp);
    EXPECT_EQ("℃", r.Unit);
}

TEST_F(Mx100Ranges, RangeLimitsNamesAndUnits)
{
    double lower = 1;
    double upper = 1;
    int decimals = 9;
    m_driver.GetRangeLimits("STRAIN", "200000uSTR", lower, upper, decimals);
    EXPECT_EQ(-1, decimals);
    EXPECT_DOUBLE_EQ(-200000.0, lower);
    EXPECT_DOUBLE_EQ(200000.0, upper);
    m_driver.GetRangeLimits("TC", "Type-K", lower, upper, decimals);
    EXPECT_DOUBLE_EQ(-200.0, lower);
    EXPECT_DOUBLE_EQ(1370.0, upper);
    for (const char* mode : { "SKIP", "VOLT" }) {
        m_driver.GetRangeLimits(mode, "5V", lower, upper, decimals);
        EXPECT_EQ(0, decimals) << mode;
        EXPECT_DOUBLE_EQ(0.0, upper) << mode;
    }

    std::vector<std::string> names { "stale" };
    CMx100::GetRangeNames(kUniversalH04, "RTD1", names);
    EXPECT_EQ(9u, names.size());
    CMx100::GetRangeNames(kUniversalM10, "RTD1", names);
    ASSERT_EQ(27u, names.size());
    EXPECT_EQ("Pt100 N", names[13]);
    EXPECT_EQ("Pt100 N", names[25]);
    CMx100::GetRangeNames(kUniversalM10, "RRJC(TC)", names);
    EXPECT_EQ(18u, names.size());
    EXPECT_EQ("Type-N(AWG14)", names.back());
    CMx100::GetRangeNames(kUniversalM10, "SKIP", names);
    EXPECT_TRUE(names.empty());

    struct Case {
        const char* mode;
        const char* range;
        const char* unit;
    };
    for (const Case& c : { Case { "VOLT", "HQ 60mV", "mV" }, Case { "VOLT", "2V", "V" }, Case { "TC", "Type-K", "℃" },
             Case { "RTD2", "J263B", "K" }, Case { "RRJC(TC)", "KpvsAu7Fe", "K" }, Case { "STRAIN", "2000uSTR", "μSTR" },
             Case { "A4DI", "LEVEL", "" }, Case { "PULSE", "LEVEL", "" } })
        EXPECT_EQ(c.unit, m_driver.GetRangeUnit(c.mode, c.range)) << c.mode << " " << c.range;
}

TEST_F(Mx100Ranges, DigitalInputModesShowAsDi)
{
    for (auto [mode, shown] : { std::pair { "A4DI", "DI" }, { "ADI", "DI" }, { "DI24", "DI" }, { "DI", "DI" },
             { "RRJC(TC)", "RRJC(TC)" } }) {
        m_driver.Record(0).Mode = mode;
        EXPECT_EQ(shown, m_driver.GetChannelMode(0));
    }
    m_driver.Record(0).Range = "CONTACT(HS)";
    EXPECT_EQ("CONTACT(HS)", m_driver.GetChannelRange(0));
}

// Every field of a record through the unit and back.
class Mx100RangeRoundTrip : public SimulatedDriver {};

TEST_F(Mx100RangeRoundTrip, SendSettingsAndReceiveGiveBackEveryField)
{
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        unit.SetSlot(0, kUniversalM10, 10);
        unit.SetSlot(1, kStrainB12, 4);
        unit.SetSlot(2, kPulse, 10);
    });
    m_driver.SetModuleType(0, kUniversalM10);
    m_driver.SetModuleType(1, kStrainB12);
    m_driver.SetModuleType(2, kPulse);
    ASSERT_TRUE(m_driver.Open());
    // The kind is the unit's code for the channel, which a record read back carries.
    auto set = [&](int i, const char* mode, const char* range, int min, int max, int flp,
                   int kind) -> CMx100RangeInfo& {
        CMx100RangeInfo& r = m_driver.Record(i);
        r.Kind = kind;
        r.Mode = mode;
        r.Range = range;
        r.RangeMin = min;
        r.RangeMax = max;
        r.RangeFlp = flp;
        return r;
    };
    CMx100RangeInfo& volt = set(0, "VOLT", "2V", -10000, 15000, 4, 0x10);
    volt.Scale = 1;
    volt.ScaleMin = 0;
    volt.ScaleMax = 1000;
    volt.ScalePoint = 1;
    volt.Unit = "kPa";
    volt.AlarmType[0] = 1;
    volt.AlarmValue[0] = 800;
    volt.AlarmHist[0] = 5;
    volt.Filter = 2;
    CMx100RangeInfo& tc = set(1, "TC", "Type-K", -2000, 13700, 1, 0x10);
    tc.RjcType = 1;
    tc.RjcValue = 250;
    tc.Burnout = 2;
    tc.Unit = "℃";
    CMx100RangeInfo& rrjc = set(2, "RRJC(TC)", "Type-J", -2000, 11000, 1, 0x12);
    rrjc.RRJCFlag = 1;
    rrjc.RRJCChannel = 2;
    rrjc.DeltaChannel = 2; // the entry holds one reference channel for both
    rrjc.Unit = "℃";
    set(3, "ADI", "CONTACT(SC)", 0, 1, 0, 0x30).Unit = "";
    set(10, "STRAIN", "20000uSTR", -20000, 20000, 0, 0x10).Unit = "μSTR";
    set(14, "PULSE", "CONTACT", 0, 30000, 0, 0x50).Unit = "";
    std::vector<CMx100RangeInfo> sent;
    for (int i = 0; i < m_driver.GetChannelMax(); ++i)
        sent.push_back(m_driver.Record(i));

    ASSERT_TRUE(m_driver.SendRangeInfo(-1));
    ASSERT_TRUE(m_driver.SendSettings()) << m_driver.GetErrorText();
    for (int i = 0; i < m_driver.GetChannelMax(); ++i)
        m_driver.Record(i) = CMx100RangeInfo();
    m_driver.Close();
    ASSERT_TRUE(m_driver.Open());
    ASSERT_TRUE(m_driver.ReceiveRangeInfo(-1)) << m_driver.GetErrorText();

    for (int i : { 0, 1, 2, 3, 10, 14 }) {
        const CMx100RangeInfo& back = m_driver.Record(i);
        const CMx100RangeInfo& was = sent[static_cast<std::size_t>(i)];
        SCOPED_TRACE(was.Mode);
        EXPECT_TRUE(back.IsEqual(was));
        EXPECT_EQ(was.Mode, back.Mode);
        EXPECT_EQ(was.Range, back.Range);
        EXPECT_EQ(was.Unit, back.Unit);
        EXPECT_EQ(was.RangeFlp, back.RangeFlp);
        EXPECT_EQ(was.AlarmHist[0], back.AlarmHist[0]);
        EXPECT_EQ(was.RRJCFlag, back.RRJCFlag);
        EXPECT_EQ(was.RRJCChannel, back.RRJCChannel);
        EXPECT_EQ(was.Filter, back.Filter);
        EXPECT_EQ(was.Burnout, back.Burnout);
        EXPECT_EQ(was.RjcType, back.RjcType);
        EXPECT_EQ(was.RjcValue, back.RjcValue);
    }
    m_sim.FailNext("getConfigDataMX", 5, 1, 320);
    EXPECT_FALSE(m_driver.ReceiveRangeInfo(-1));
    EXPECT_EQ("5.1 CH1 レンジ種類が範囲外の値です。", m_driver.GetErrorText());
}

} // namespace
