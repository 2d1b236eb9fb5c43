#include "Mx100UnitFixture.h"

#include "drivers/mx100/Mx100Models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace mx100test;
using namespace Mx100Models;

// Column kinds of the channel list, in its order.
const std::vector<int> kColumns
    = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 31 };

// A row beginning at the mode column: mode, range, span lower and upper,
// scaling, scale lower and upper, unit, the four columns of alarm level 1,
// then the decimals, which stand after the other alarm levels' columns.
using Row = std::vector<std::string>;

std::vector<std::string> Texts(const Row& row)
{
    constexpr std::size_t kDecimals = 12;
    std::vector<std::string> texts(row.begin(), row.begin() + static_cast<long>(std::min(row.size(), kDecimals)));
    texts.resize(24);
    texts.push_back(row.size() > kDecimals ? row[kDecimals] : std::string());
    return texts;
}

class Mx100RowCheck : public testing::Test {
protected:
    void SetUp() override
    {
        m_driver.SetModuleType(0, kUniversalM10);
        m_driver.SetEntryNo(1);
    }
    bool Check(const Row& row, CMx100RangeInfo& record)
    {
        return m_driver.CheckChannelSettings(&record, 4, Texts(row), { "05", "0712" }, kColumns);
    }

    Mx100TestDriver m_driver;
};

TEST_F(Mx100RowCheck, AcceptedRowsSetTheRecord)
{
    struct Case {
        const char* what;
        Row row;
        std::function<void(const CMx100RangeInfo&)> check;
    };
    const Case cases[] = {
        { "skip in any case ends the row", { "skip", "nonsense", "99999", "", "MAYBE", "", "", "", "LOUD", "", "", "99" },
            [](const CMx100RangeInfo& r) {
                EXPECT_EQ("SKIP", r.Mode);
                EXPECT_EQ("2V", r.Range);
            } },
        { "DI with the contact of the universal module", { "di", "contact(sc)" },
            [](const CMx100RangeInfo& r) {
                EXPECT_EQ("ADI", r.Mode);
                EXPECT_EQ("CONTACT(SC)", r.Range);
            } },
        { "DI level becomes the module's mode", { "DI", "level" },
            [](const CMx100RangeInfo& r) {
                EXPECT_EQ("ADI", r.Mode);
                EXPECT_EQ("LEVEL", r.Range);
            } },
        { "span inside the range", { "VOLT", "20mV", "-5", "12.5", "", "", "", "x" },
            [](const CMx100RangeInfo& r) {
                EXPECT_EQ(3, r.RangeFlp);
                EXPECT_EQ(-5000, r.RangeMin);
                EXPECT_EQ(12500, r.RangeMax);
                EXPECT_EQ("mV", r.Unit) << "the range's unit with scaling off";
            } },
        { "scale texts with points", { "VOLT", "2V", "", "", "ON", "0.00", "100.0", "kPa" },
            [](const CMx100RangeInfo& r) {
                EXPECT_EQ(1, r.ScalePoint);
                EXPECT_EQ(0, r.ScaleMin);
                EXPECT_EQ(1000, r.ScaleMax);
                EXPECT_EQ("kPa", r.Unit);
            } },
        { "scale by magnitude 2500", { "VOLT", "2V", "", "", "ON", "0", "2500" },
            [](const CMx100RangeInfo& r) { EXPECT_EQ(1, r.ScalePoint); } },
        { "scale by magnitude 5000", { "VOLT", "2V", "", "", "ON", "-5000", "10" },
            [](const CMx100RangeInfo& r) {
                EXPECT_EQ(0, r.ScalePoint);
                EXPECT_EQ(-5000, r.ScaleMin);
            } },
        { "scale decimals given", { "VOLT", "2V", "", "", "ON", "0.5", "10", "", "", "", "", "", "3" },
            [](const CMx100RangeInfo& r) {
                EXPECT_EQ(3, r.ScalePoint);
                EXPECT_EQ(500, r.ScaleMin);
                EXPECT_EQ(10000, r.ScaleMax);
            } },
        { "alarm with the unit's relay", { "TC", "Type-K", "-100", "", "OFF", "", "", "", "high", "100.5", "2", "0105" },
            [](const CMx100RangeInfo& r) {
                EXPECT_EQ(1, r.AlarmType[0]);
                EXPECT_EQ(1005, r.AlarmValue[0]);
                EXPECT_EQ(20, r.AlarmHist[0]);
                EXPECT_EQ("0105", r.AlarmRelayNo[0]);
                EXPECT_EQ("℃", r.Unit);
            } },
        { "a long relay name and OFF", { "TC", "Type-K", "", "", "", "", "", "", "LOW", "", "", "0712" },
            [](const CMx100RangeInfo& r) {
                EXPECT_EQ(2, r.AlarmType[0]);
                EXPECT_EQ("0712", r.AlarmRelayNo[0]);
            } },
        { "math", { "math" }, [](const CMx100RangeInfo& r) { EXPECT_EQ("MATH", r.Mode); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMx100RangeInfo record;
        ASSERT_TRUE(Check(c.row, record)) << m_driver.GetErrorText();
        c.check(record);
    }
}

TEST_F(Mx100RowCheck, ARefusedRowNamesItsTextAndLeavesTheRecord)
{
    struct Case {
        Row row;
        const char* message;
    };
    const Case cases[] = {
        { { "STRAIN" }, "タイプの設定に誤りがあります。[STRAIN]" },
        { { "VOLT", "5V" }, "レンジの設定に誤りがあります。[5V]" },
        { { "VOLT", "20mV", "25" }, "入力最小値設定に誤りがあります。[25]" },
        { { "VOLT", "20mV", "", "-21" }, "入力最大値設定に誤りがあります。[-21]" },
        { { "VOLT", "2V", "", "", "YES" }, "スケール設定に誤りがあります。[YES]" },
        { { "VOLT", "2V", "", "", "ON", "0", "3e9", "", "", "", "", "", "1" }, "スケール設定に誤りがあります。[3e9]" },
        { { "TC", "Type-K", "", "", "", "", "", "", "DH" }, "警報の設定に誤りがあります。[DH]" },
        { { "TC", "Type-K", "", "", "", "", "", "", "HIGH", "5e8" }, "警報の設定に誤りがあります。[5e8]" },
        { { "TC", "Type-K", "", "", "", "", "", "", "HIGH", "1", "", "05" }, "警報リレーの設定に誤りがあります。[05]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CMx100RangeInfo record;
        record.Mode = "RTD1";
        record.Filter = 3;
        const CMx100RangeInfo before = record;
        EXPECT_FALSE(Check(c.row, record));
        EXPECT_EQ(c.message, m_driver.GetErrorText());
        EXPECT_TRUE(record.IsEqual(before));
        EXPECT_EQ("RTD1", record.Mode);
    }
}

TEST_F(Mx100RowCheck, TheModesAreTheChannelsModules)
{
    m_driver.SetModuleType(1, kUniversalH04);
    CMx100RangeInfo record = m_driver.Context().RangeInfo[10];
    ASSERT_TRUE(Check({ "rtd2", "pt100" }, record)) << m_driver.GetErrorText();
    EXPECT_EQ("RTD2", record.Mode);
    EXPECT_EQ("Pt100", record.Range);
    ASSERT_TRUE(Check({ "DI", "CONTACT(HS)" }, record));
    EXPECT_EQ("A4DI", record.Mode);
    CMx100RangeInfo onM10;
    EXPECT_FALSE(Check({ "RTD2" }, onM10)) << "the 10-channel module has no RTD2";
}

TEST(Mx100ChannelAccess, DecimalsFormsAndRecordCopies)
{
    Mx100TestDriver driver;
    CMx100RangeInfo& r = driver.Record(0);
    r.RangeFlp = -1;
    r.ScalePoint = -1;
    EXPECT_EQ(0, driver.GetChannelRangeDecimals(0));
    EXPECT_EQ(-1, driver.GetChannelDisplayDecimals(0));
    EXPECT_EQ(0, driver.GetChannelScaleDecimals(0));
    EXPECT_EQ(-1, driver.GetChannelScaleDisplayDecimals(0));

    r.RangeFlp = 1;
    driver.SetChannelAlarmValue(0, 2, 12.3);
    EXPECT_EQ(123, driver.GetChannelAlarmValueRaw(0, 2));
    driver.SetChannelAlarmHystRaw(0, 2, 15);
    EXPECT_DOUBLE_EQ(1.5, driver.GetChannelAlarmHysteresis(0, 2));
    driver.SetChannelAlarmRelay(0, 1, "0105");
    EXPECT_EQ("0105", driver.GetChannelAlarmRelay(0, 1));
    EXPECT_EQ(&r, driver.GetRangeInfo(0));
    EXPECT_EQ(nullptr, driver.GetRangeInfo(60));

    CMx100RangeInfo source;
    source.LoggerChannel = 33;
    source.ModuleType = kPulse;
    source.Mode = "PULSE";
    source.Filter = 6;
    driver.SetRangeInfo(1, source);
    EXPECT_EQ(33, driver.Record(1).LoggerChannel) << "a full copy";
    EXPECT_EQ(6, driver.Record(1).Filter);

    driver.Record(2).LoggerChannel = 3;
    driver.AssignRangeInfo(2, source);
    EXPECT_EQ(3, driver.Record(2).LoggerChannel);
    EXPECT_EQ(kUniversalM10, driver.Record(2).ModuleType);
    EXPECT_EQ("PULSE", driver.Record(2).Mode);
    EXPECT_EQ(6, driver.Record(2).Filter);

    CRangeInfo other;
    other.LoggerType = 10;
    other.LoggerChannel = 44;
    other.ModuleType = kVtd;
    other.Mode = "TC";
    driver.AssignRangeInfo(2, other);
    EXPECT_EQ("TC", driver.Record(2).Mode) << "the base part of another family's record";
    EXPECT_EQ(3, driver.Record(2).LoggerChannel);
    EXPECT_EQ(kUniversalM10, driver.Record(2).ModuleType);
    EXPECT_EQ(6, driver.Record(2).Filter);

    CRangeInfo* made = driver.CreateRangeInfo();
    EXPECT_NE(nullptr, dynamic_cast<CMx100RangeInfo*>(made));
    driver.DeleteRangeInfo(made);
    driver.DeleteRangeInfo(nullptr);
    std::vector<int> types;
    driver.GetValueTypes(types, nullptr);
    EXPECT_EQ((std::vector<int> { 0, 1, 2 }), types);
    EXPECT_EQ(nullptr, driver.CreateChannelPage(0, nullptr, 0)) << "the page comes with its own change";
}

} // namespace
