/*
 * Checks how the channel list turns drivers and condition channels into rows, and how it keeps
 * both in step when a channel or an instrument's channel count changes. Columns are created first,
 * by loading the stored widths; rows are then filled from the driver for measured channels and
 * from the condition for calculation channels, which come last. The refresh tests alter the driver
 * or mark a cell behind the list's back, so that a rewritten row can be told from an untouched
 * one. Title order in the condition shows where channels were inserted or removed.
 */
#include "app/services/CChannelListServices.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/CRegistryProfile.h"
#include "model/CConditionInfoAll.h"
#include "support/ListColumns.h"
#include "ui/controls/CListCtrlEx.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A driver whose channel settings are plain values of the test.
class ListedDriver : public CV4Logger {
public:
    struct Alarm {
        int kind = 0;
        double value = 0;
        double hysteresis = 0;
        std::string relay;
    };
    struct Channel {
        std::string mode = "VOLT";
        std::string range = "2V";
        int rangeDecimals = 3;
        double rangeMin = -2;
        double rangeMax = 2;
        bool scaled = false;
        int scaleMode = 0;
        int scaleDecimals = 1;
        double scaleMin = 0;
        double scaleMax = 100;
        std::string unit = "V";
        Alarm alarms[4];
        CRangeInfo record;
    };

    // The recount result starts equal to the real count, so a recount changes nothing until a test
    // sets another number.
    ListedDriver(int kind, int count)
        : channels(static_cast<std::size_t>(count))
    {
        LoggerType = kind;
        ChannelMax = count;
        recounted = count;
    }

    std::string GetChannelMode(int c) override { return At(c).mode; }
    std::string GetChannelRange(int c) override { return At(c).range; }
    double GetChannelRangeMin(int c) override { return At(c).rangeMin; }
    double GetChannelRangeMax(int c) override { return At(c).rangeMax; }
    int GetChannelRangeDecimals(int c) override { return At(c).rangeDecimals; }
    bool IsChannelScaled(int c) override { return At(c).scaled; }
    int GetChannelScaleMode(int c) override { return At(c).scaleMode; }
    double GetChannelScaleMin(int c) override { return At(c).scaleMin; }
    double GetChannelScaleMax(int c) override { return At(c).scaleMax; }
    int GetChannelScaleDecimals(int c) override { return At(c).scaleDecimals; }
    std::string GetChannelUnit(int c) override { return At(c).unit; }
    int GetChannelAlarmType(int c, int level) override { return At(c).alarms[level].kind; }
    double GetChannelAlarmValue(int c, int level) override { return At(c).alarms[level].value; }
    double GetChannelAlarmHysteresis(int c, int level) override { return At(c).alarms[level].hysteresis; }
    std::string GetChannelAlarmRelay(int c, int level) override { return At(c).alarms[level].relay; }
    CRangeInfo* GetRangeInfo(int c) override { return &At(c).record; }
    // Takes the count the test prepared in place of asking a device. Growing adds channels with
    // the default settings, which is why a new row shows mode "VOLT"; shrinking drops them from
    // the end.
    bool RecountChannels() override
    {
        ChannelMax = recounted;
        channels.resize(static_cast<std::size_t>(recounted));
        return true;
    }

    // Throws for a channel the driver does not have, so a row asking for one too many fails the
    // test instead of reading past the end.
    Channel& At(int c) { return channels.at(static_cast<std::size_t>(c)); }

    std::vector<Channel> channels;
    int recounted;
};

// The channel counts must be set first, since this fills existing channels and creates none. Tags
// are the title with a "T" in front, so a swapped column is easy to see.
void NameChannels(CConditionInfoAll& set, const std::vector<std::string>& titles)
{
    for (std::size_t i = 0; i < titles.size(); ++i) {
        set.GetChannel(static_cast<int>(i))->Title = titles[i];
        set.GetChannel(static_cast<int>(i))->TagNo = "T" + titles[i];
    }
}

std::vector<std::string> TitlesOf(const CConditionInfoAll& set)
{
    std::vector<std::string> titles;
    // Count kind 0 covers measured and calculation channels together.
    for (int i = 0; i < set.GetChannelCount(0); ++i)
        titles.push_back(set.GetChannel(i)->Title);
    return titles;
}

class ChannelList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create());
        ASSERT_TRUE(list.Create("", WS_CHILD, RECT { 0, 0, 600, 300 }, &host, 1));
    }

    // Has to run before rows are filled, because loading the widths is also what creates the
    // columns.
    void AddColumns()
    {
        CRegistryProfile profile("Kavrent", "Zelmora Ver4 Measure");
        services.LoadChannelListWidths(list, profile);
    }

    // Reads the 29 titled columns and leaves out the last, untitled one.
    std::vector<std::string> Row(int row) const
    {
        std::vector<std::string> cells;
        for (int column = 0; column <= CChannelListServices::kDecimalsColumn; ++column)
            cells.push_back(list.GetItemText(row, column));
        return cells;
    }

    // Declared before the list because it is the list's parent window: members are destroyed in
    // reverse order, so the child goes first.
    win::CDialog host { win::DialogTemplate {} };
    CListCtrlEx list;
    CChannelListServices services;
};

// Seven rows for three situations: 0 to 3 belong to the driver, 4 is a measured channel beyond its
// four, and 5 and 6 are calculation channels. Tests can count on the rows being filled once
// already with these settings.
class ChannelListRows : public ChannelList {
protected:
    void SetUp() override
    {
        ChannelList::SetUp();
        AddColumns();
        driver = new ListedDriver(18, 4);
        loggers.AddLogger(driver);
        set.SetChannelCounts(5, 2);
        NameChannels(set, { "Volt", "Gap", "Mains", "Late", "Spare", "Power", "Odd" });

        ListedDriver::Channel& volt = driver->At(0);
        volt.scaled = true;
        volt.scaleMode = 2;
        volt.record.Scale = 2;
        volt.unit = "%";
        volt.alarms[0] = { 1, 80, 0.5, "R01" };
        volt.alarms[2] = { 2, -5.25, 1, "" };
        driver->At(1).mode = "SKIP";
        ListedDriver::Channel& mains = driver->At(2);
        mains.mode = "AC";
        mains.scaled = true;
        mains.scaleMode = 4;
        mains.record.Scale = 4;
        mains.scaleMin = 0.001;
        mains.scaleMax = 12345;

        CDispChannelInfo& power = *set.GetChannel(5);
        power.DataType = 4;
        power.SetDecimals(2);
        power.Min = 0;
        power.Max = 10;
        power.DispUnit = "kW";
        power.AlarmKind[0] = 1;
        power.AlarmValue[0] = 9;
        power.AlarmHist[0] = 0.1;
        power.AlarmRelayNo[0] = "R02";
        power.AlarmKind[1] = 4;
        power.AlarmValue[1] = 1;
        set.GetChannel(6)->DataType = 9;

        for (int row = 0; row < set.GetChannelCount(0); ++row)
            services.GetChannelListRow(set, loggers, list, row);
    }

    CConditionInfoAll set;
    CAllLogger loggers;
    ListedDriver* driver = nullptr;
};

// Widths are stored under the column title, so the four columns titled "設定値" share one entry and
// all get 55. A stored 0 counts as no width and the column is fitted to its text. The list has one
// column more than there are titles. Column ids are not positions: index 27 has id 27, but index
// 28 has id 31.
TEST_F(ChannelList, HeaderAndStoredWidths)
{
    std::vector<std::string> titles;
    services.GetChannelListHeader(titles);
    ASSERT_EQ(titles.size(), 29u);
    EXPECT_EQ(titles[12], "ｱﾗｰﾑ1");
    EXPECT_EQ(titles[25], "設定値");
    EXPECT_EQ(titles[28], "小数桁数");
    ASSERT_EQ(services.GetColumnIds().size(), 29u);
    EXPECT_EQ(services.GetColumnIds()[27], 27);
    EXPECT_EQ(services.GetColumnIds()[28], 31);

    CRegistryProfile profile("Kavrent", "Zelmora Ver4 Measure");
    profile.WriteProfileInt(CChannelListServices::kWidthSection, "タイプ", 77);
    profile.WriteProfileInt(CChannelListServices::kWidthSection, "設定値", 55);
    profile.WriteProfileInt(CChannelListServices::kWidthSection, "CHNo", 0);
    services.LoadChannelListWidths(list, profile);
    ASSERT_EQ(list.GetColumnCount(), 30);
    ExpectColumnFitsText(list, 0, "CHNo"); // 0 stored
    EXPECT_EQ(list.GetColumnWidth(1), 240);
    ExpectColumnFitsText(list, 3, "ｽｷｬﾅCH"); // none stored
    EXPECT_EQ(list.GetColumnWidth(4), 77);
    for (int column : { 13, 17, 21, 25 })
        EXPECT_EQ(list.GetColumnWidth(column), 55) << "one width for one title";
    EXPECT_EQ(list.GetColumnWidth(29), 500);
    EXPECT_EQ(list.GetColumnFormat(0), LVCFMT_CENTER);
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_LEFT);
    EXPECT_EQ(list.GetColumnFormat(14), LVCFMT_RIGHT);
    EXPECT_EQ(list.GetColumnFormat(28), LVCFMT_CENTER);
    EXPECT_EQ(list.GetColumnFormat(29), LVCFMT_LEFT);
}

using Cells = std::vector<std::string>;

// The scaled channel shows its alarm values with the one scaling decimal, and -5.25, an exact tie
// in binary, becomes "-5.2". A skipped channel keeps its number, names and mode and leaves the
// rest blank, even the alarm kinds that otherwise read "OFF". Logarithmic scaling switches the
// limits to exponent form: 12345 becomes "1.23E+04".
TEST_F(ChannelListRows, InstrumentRowsFromTheDriver)
{
    EXPECT_EQ(Row(0),
        (Cells { "  1", "Volt", "TVolt", "1", "VOLT", "2V", "-2.000", "2.000", "Scale", "0.0", "100.0", "%", "High",
            "80.0", "0.5", "R01", "OFF", "", "", "", "Low", "-5.2", "1.0", "", "OFF", "", "", "", "" }));
    EXPECT_EQ(Row(1),
        (Cells { "  2", "Gap", "TGap", "2", "SKIP", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
            "", "", "", "", "", "", "" }));
    const Cells mains = Row(2);
    EXPECT_EQ(mains[8], "LogT1");
    EXPECT_EQ(mains[9], "1.00E-03");
    EXPECT_EQ(mains[10], "1.23E+04");
    EXPECT_EQ(Row(4),
        (Cells { "  5", "Spare", "TSpare", "5", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
            "", "", "", "", "", "", "" }))
        << "no instrument holds it";

    driver->SetLoggerType(10);
    services.GetChannelListRow(set, loggers, list, 0);
    EXPECT_EQ(list.GetItemText(0, 8), "ON") << "other families name no scaling kind";
    // Without scaling the scale cells are emptied, and the alarm values change from one decimal to
    // the range's three, although the alarm itself is the same.
    driver->At(0).scaled = false;
    services.GetChannelListRow(set, loggers, list, 0);
    EXPECT_EQ(Row(0)[8], "OFF");
    EXPECT_EQ(Row(0)[9], "");
    EXPECT_EQ(Row(0)[13], "80.000") << "alarm values with the range decimals";
}

// The channel column numbers calculation channels from 1 on their own, so the sixth row is "CH1".
// The scaling cells stay blank, limits and alarms use the channel's two decimals, and alarm kind 4
// reads "Low". Data type 4 shows as "F", and 9, which has no text, as dashes.
TEST_F(ChannelListRows, CalculationRowsFromTheConditionChannel)
{
    EXPECT_EQ(Row(5),
        (Cells { "  6", "Power", "TPower", "CH1", "演算", "F", "0.00", "10.00", "", "", "", "kW", "High", "9.00",
            "0.10", "R02", "Low", "1.00", "0.00", "", "OFF", "", "", "", "OFF", "", "", "", "" }));
    EXPECT_EQ(Row(6)[5], " -- ") << "data type 9";
}

TEST_F(ChannelListRows, ChangeOfAnAcChannelRewritesTheLaterInstrumentRows)
{
    // The drivers change while the list still shows "2V", so a "5V" cell marks a row that was
    // written again.
    for (ListedDriver::Channel& channel : driver->channels)
        channel.range = "5V";
    list.SetCellText(5, 4, "calculation row");
    services.RefreshRowsAfterAcChannel(set, loggers, list, 0);
    EXPECT_EQ(list.GetItemText(3, 5), "2V") << "the changed channel is no AC channel";

    // Channel 2 is in mode "AC". The rewrite starts at row 3 and stops before the calculation rows
    // at 5; the marker set there survives, and rows are overwritten in place, so the count stays
    // 7.
    services.RefreshRowsAfterAcChannel(set, loggers, list, 2);
    EXPECT_EQ(list.GetItemText(0, 5), "2V");
    EXPECT_EQ(list.GetItemText(2, 5), "2V") << "the changed row itself is the caller's";
    EXPECT_EQ(list.GetItemText(3, 5), "5V");
    EXPECT_EQ(list.GetItemText(4, 0), "  5");
    EXPECT_EQ(list.GetItemText(5, 4), "calculation row");
    EXPECT_EQ(list.GetItemCount(), 7);
}

// Two instruments of two and three channels fill rows 0 to 4, and one calculation channel follows.
// Type 11 is the one whose channels are counted again; it sits last among the instruments, so its
// changes shift the calculation row.
class ChannelListRecount : public ChannelList {
protected:
    void SetUp() override
    {
        ChannelList::SetUp();
        AddColumns();
        loggers.AddLogger(new ListedDriver(18, 2));
        recounting = new ListedDriver(11, 3);
        loggers.AddLogger(recounting);
        set.SetChannelCounts(5, 1);
        NameChannels(set, { "A1", "A2", "B1", "B2", "B3", "C1" });
        for (int row = 0; row < 6; ++row)
            services.GetChannelListRow(set, loggers, list, row);
    }

    CConditionInfoAll set;
    CAllLogger loggers;
    ListedDriver* recounting = nullptr;
};

// Row 3 merely names the instrument; the new channel goes in after that instrument's last one, at
// index 5, and not after row 3. The calculation channel moves from 5 to 6 and keeps its name and
// its "演算" row. The measured count must grow along with the list, or the new channel would count
// as a calculation channel.
TEST_F(ChannelListRecount, GrownInstrumentGetsBlankChannelsAfterItsLastOne)
{
    recounting->recounted = 4;
    services.RefreshChannelListRows(set, loggers, list, 3);
    EXPECT_EQ(TitlesOf(set), (std::vector<std::string> { "A1", "A2", "B1", "B2", "B3", "", "C1" }));
    EXPECT_EQ(set.GetChannelCount(CConditionInfoAll::kMeasuredChannels), 6);
    EXPECT_EQ(list.GetItemCount(), 7);
    EXPECT_EQ(list.GetItemText(6, 1), "C1");
    EXPECT_EQ(list.GetItemText(6, 4), "演算");
    EXPECT_EQ(list.GetItemText(5, 4), "VOLT");
}

// From three channels to one: B2 and B3 go, as the last two of the instrument, and C1 moves up
// from row 5 to row 3. The condition and the list must lose the same channels to stay aligned by
// index.
TEST_F(ChannelListRecount, ShrunkInstrumentLosesItsLastChannelsAndTheirRows)
{
    recounting->recounted = 1;
    services.RefreshChannelListRows(set, loggers, list, 2);
    EXPECT_EQ(TitlesOf(set), (std::vector<std::string> { "A1", "A2", "B1", "C1" }));
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(3, 1), "C1");
}

TEST_F(ChannelListRecount, OtherFamiliesAndUnchangedCountsLeaveEverything)
{
    // This text differs from the channel's title, so any rewrite of row 0 would replace it with
    // "A1".
    list.SetCellText(0, 1, "kept");
    recounting->recounted = 3;
    services.RefreshChannelListRows(set, loggers, list, 3);
    services.RefreshChannelListRows(set, loggers, list, 0);
    EXPECT_EQ(TitlesOf(set), (std::vector<std::string> { "A1", "A2", "B1", "B2", "B3", "C1" }));
    EXPECT_EQ(list.GetItemText(0, 1), "kept");
}

} // namespace
