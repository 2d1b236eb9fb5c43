#include "TestDriver.h"
#include "support/TestEnvironment.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/DeviceFactories.h"
#include "core/IniFile.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using zmotest::TestDriver;

CV4Logger* CreateTestDriver()
{
    return NewDeviceDriver<TestDriver>();
}

TestDriver* Driver(const CAllLogger& list, int index)
{
    return dynamic_cast<TestDriver*>(list.GetLogger(index));
}

// Scale decimals 1, range decimals 3.
void Describe(TestDriver::Channel& channel, int kind, const char* unit, bool scaled, double maximum, double minimum)
{
    channel.kind = kind;
    channel.unit = unit;
    channel.scaled = scaled;
    channel.scaleDecimals = 1;
    channel.rangeDecimals = 3;
    channel.maximum = maximum;
    channel.minimum = minimum;
}

bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

class CAllLoggerTest : public testing::Test {
protected:
    void SetUp() override { InstallDeviceFactory(TestDriver::kKind, CreateTestDriver); }
    void TearDown() override { InstallDeviceFactory(TestDriver::kKind, nullptr); }

    // A list of drivers made by kind, as the measurement start builds it.
    void Fill(CAllLogger& list, int count)
    {
        for (int i = 0; i < count; ++i)
            list.AddLogger(CreateDeviceDriver(TestDriver::kKind));
    }

    const std::string folder = zmotest::TestFolder();
};

TEST_F(CAllLoggerTest, ChannelNumbersMapThroughTheInstrumentsInOrder)
{
    CAllLogger list;
    list.AddLogger(new TestDriver(18, 10, 0));
    list.AddLogger(new TestDriver(18, 10, 0));
    struct Case {
        int channel, logger, loggerChannel;
    };
    const Case cases[] = { { 0, 0, 0 }, { 9, 0, 9 }, { 10, 1, 0 }, { 15, 1, 5 }, { 19, 1, 9 }, { 20, -1, 0 },
        { 25, -1, 5 }, { -1, -1, -21 } };
    for (const Case& c : cases) {
        int logger = 99, channel = 99;
        list.FindChannel(c.channel, logger, channel);
        EXPECT_EQ(logger, c.logger) << c.channel;
        EXPECT_EQ(channel, c.loggerChannel) << c.channel;
    }

    // Further channels follow an instrument's measured channels.
    CAllLogger mixed;
    mixed.AddLogger(new TestDriver(18, 3, 2));
    mixed.AddLogger(new TestDriver(18, 4, 0));
    int logger = 0, channel = 0;
    mixed.FindChannel(4, logger, channel);
    EXPECT_EQ(logger, 0);
    EXPECT_EQ(channel, 4);
    mixed.FindChannel(5, logger, channel);
    EXPECT_EQ(logger, 1);
    EXPECT_EQ(channel, 0);

    CAllLogger empty;
    empty.FindChannel(3, logger, channel);
    EXPECT_EQ(logger, -1);
    EXPECT_EQ(channel, 3);
}

TEST_F(CAllLoggerTest, DriversJoinWithTheirEntryNumberAndOwner)
{
    CAllLogger list;
    EXPECT_EQ(list.AddLogger(nullptr), 0);
    Fill(list, 3);
    EXPECT_EQ(list.AddLogger(CreateDeviceDriver(17)),
        3); // no factory for that kind
    ASSERT_EQ(list.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetLogger(i)->GetEntryNo(), i);
        EXPECT_EQ(list.GetLogger(i)->GetOwnerList(), &list);
        EXPECT_EQ(list.GetLoggerKind(i), TestDriver::kKind);
    }
    EXPECT_EQ(list.GetLogger(3), nullptr);
    EXPECT_EQ(list.GetLogger(-1), nullptr);
    EXPECT_EQ(list.GetLoggerKind(3), 0);

    CV4Logger* last = list.GetLogger(2);
    list.RemoveLogger(0);
    list.RemoveLogger(5);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetLogger(1), last);
    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(CAllLoggerTest, InstrumentFilesKeepEveryDriversSettings)
{
    {
        CAllLogger list;
        Fill(list, 2);
        Driver(list, 0)->SetIPAddress("10.0.0.1");
        Driver(list, 0)->SetPort(34434);
        Driver(list, 0)->SetChannels(16, 0);
        Driver(list, 1)->SetLoggerID("炉");
        Driver(list, 1)->SetEnabled(false);
        Driver(list, 1)->SetInterval(200);
        Driver(list, 1)->familyValue = 7;
        EXPECT_TRUE(list.SaveLoggerFiles(folder, "Plant"));
        EXPECT_EQ(list.GetFolder(), folder);
        EXPECT_EQ(list.GetName(), "Plant");
    }
    EXPECT_TRUE(Exists(folder + "/Plant_01.lif"));
    EXPECT_TRUE(Exists(folder + "/Plant_02.lif"));
    EXPECT_FALSE(Exists(folder + "/Plant_03.lif"));

    CAllLogger reloaded;
    Fill(reloaded, 3);
    Driver(reloaded, 2)->SetComment("kept?");
    reloaded.LoadLoggerFiles(folder, "Plant");
    TestDriver* first = Driver(reloaded, 0);
    TestDriver* second = Driver(reloaded, 1);
    EXPECT_EQ(first->GetLoggerID(),
        "SM01"); // saved empty: named after kind and entry number
    EXPECT_EQ(first->GetConnectionText(), "10.0.0.1");
    EXPECT_EQ(first->GetPort(), 34434);
    EXPECT_EQ(first->GetChannelMax(), 16);
    EXPECT_EQ(first->GetSubnetMask(), "255.255.255.0");
    EXPECT_EQ(second->GetLoggerID(), "炉");
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_EQ(second->GetInterval(), 200);
    EXPECT_EQ(second->familyValue, 7);
    EXPECT_EQ(second->GetSettingsPath(), folder + "/Plant_02.lif");
    // The third instrument has no file: it keeps what it had.
    EXPECT_EQ(Driver(reloaded, 2)->GetComment(), "kept?");
    EXPECT_EQ(Driver(reloaded, 2)->GetLoggerType(), TestDriver::kKind);
}

TEST_F(CAllLoggerTest, ConnectedDriversKeepTheirSettingsOnLoad)
{
    CAllLogger saved;
    Fill(saved, 2);
    Driver(saved, 0)->SetComment("from file");
    Driver(saved, 1)->SetComment("from file");
    saved.SaveLoggerFiles(folder, "Plant");

    CAllLogger list;
    Fill(list, 2);
    Driver(list, 1)->SetConnected(true);
    Driver(list, 1)->SetComment("live");
    list.LoadLoggerFiles(folder, "Plant");
    EXPECT_EQ(Driver(list, 0)->GetComment(), "from file");
    EXPECT_EQ(Driver(list, 1)->GetComment(), "live");
}

TEST_F(CAllLoggerTest, EmptyConditionNameLoadsNothing)
{
    CAllLogger list;
    Fill(list, 1);
    Driver(list, 0)->SetComment("unchanged");
    const std::string folderBefore = list.GetFolder();
    list.LoadLoggerFiles(folder + "/elsewhere", "");
    EXPECT_EQ(list.GetFolder(), folderBefore);
    EXPECT_EQ(Driver(list, 0)->GetComment(), "unchanged");
    EXPECT_EQ(Driver(list, 0)->GetSettingsPath(), "");
}

TEST_F(CAllLoggerTest, DeletingInstrumentFilesReportsWhetherAnyExisted)
{
    CAllLogger list;
    Fill(list, 3);
    list.SaveLoggerFiles(folder, "Plant");
    std::ofstream(folder + "/Other_01.lif") << "[BasicSetting]\r\n";

    EXPECT_FALSE(list.DeleteLoggerFiles(folder, "Plant", 4));
    EXPECT_TRUE(list.DeleteLoggerFiles(folder, "Plant", 2));
    EXPECT_FALSE(Exists(folder + "/Plant_02.lif"));
    EXPECT_TRUE(Exists(folder + "/Plant_01.lif"));
    EXPECT_TRUE(list.DeleteLoggerFiles(folder, "Plant", -1));
    EXPECT_FALSE(Exists(folder + "/Plant_01.lif"));
    EXPECT_FALSE(Exists(folder + "/Plant_03.lif"));
    EXPECT_TRUE(Exists(folder + "/Other_01.lif"));
    EXPECT_FALSE(list.DeleteLoggerFiles(folder, "Plant", -1));
}

TEST_F(CAllLoggerTest, DigitalOutputNamesCarryTheInstrumentWhenSeveralShareTheList)
{
    CAllLogger list;
    list.AddLogger(new TestDriver(18));
    list.AddLogger(new TestDriver(11)); // a controller: names stay as they are
    list.AddLogger(new TestDriver(10));
    Driver(list, 0)->doChannels[3] = { "01", "02" };
    Driver(list, 1)->doChannels[3] = { "M100" };
    Driver(list, 2)->doChannels[3] = { "05" };
    Driver(list, 0)->doChannels[0x102] = { "09" };
    Driver(list, 1)->doChannels[2] = { "M200" };
    Driver(list, 2)->doChannels[2] = { "06" };

    std::vector<std::string> names { "stale" };
    list.GetDoChannelNames(-1, names, 3);
    EXPECT_EQ(names, (std::vector<std::string> { "0001", "0002", "M100", "0205" }));
    list.GetDoChannelNames(2, names, 3);
    EXPECT_EQ(names, (std::vector<std::string> { "0205" }));

    list.GetRelayChoices(0, names);
    EXPECT_EQ(names, (std::vector<std::string> { "0001", "0002", "M200", "0206" }));
    list.GetRelayChoices(-1, names);
    EXPECT_EQ(names, (std::vector<std::string> { "0009" }));

    CAllLogger::SetBuildOptions(CAllLogger::kSingleLoggerOption);
    list.GetDoChannelNames(-1, names, 3);
    EXPECT_EQ(names, (std::vector<std::string> { "01", "02", "M100", "05" }));
    CAllLogger::SetBuildOptions(0);

    CAllLogger single;
    single.AddLogger(new TestDriver(18));
    Driver(single, 0)->doChannels[3] = { "01" };
    single.GetDoChannelNames(-1, names, 3);
    EXPECT_EQ(names, (std::vector<std::string> { "01" }));
}

TEST_F(CAllLoggerTest, ConditionChannelsAreFilledFromTheDrivers)
{
    CAllLogger list;
    auto* first = new TestDriver(18, 16, 0);
    auto* second = new TestDriver(18, 3, 1);
    list.AddLogger(first);
    list.AddLogger(second);
    Describe(first->channels[2], 2, "℃", true, 1200.0, -200.0);
    Describe(second->channels[3], 4, "kPa", false, 2.5, -0.5);
    second->channels[1].kind = -1; // skipped on the instrument

    CConditionInfoAll set;
    set.SetChannelCounts(7, 2); // the old measured channels give way to the instruments'
    list.FillConditionChannels(set, false);

    const CConditionInfo& record = *set.GetCondition();
    EXPECT_EQ(record.RecorderMax, 2);
    EXPECT_EQ(record.RecorderChannelMax, (std::vector<int> { 16, 4 }));
    ASSERT_EQ(set.GetChannelCount(CConditionInfoAll::kMeasuredChannels), 20);
    ASSERT_EQ(set.GetChannelCount(CConditionInfoAll::kCalculationChannels), 2);

    const CDispChannelInfo& scaled = *set.GetChannel(2);
    EXPECT_EQ(scaled.DataType, 2);
    EXPECT_EQ(scaled.ChannelType, 0);
    EXPECT_EQ(scaled.DispUnit, "℃");
    EXPECT_EQ(scaled.GetFloatingPoint(), 1); // scale decimals while scaling is on
    EXPECT_DOUBLE_EQ(scaled.LoggerMax, 1200.0);
    EXPECT_DOUBLE_EQ(scaled.LoggerMin, -200.0);
    EXPECT_EQ(scaled.ChannelNoName, "0:003");
    EXPECT_EQ(set.GetChannel(19)->GetFloatingPoint(),
        3); // range decimals otherwise
    EXPECT_EQ(set.GetChannel(19)->DispUnit, "kPa");
    EXPECT_EQ(set.GetChannel(17)->DataType, -1);
    EXPECT_EQ(set.GetChannel(19)->ChannelNoName, "1:004");
    EXPECT_EQ(set.GetChannel(19)->LoggerNo, 1);
    EXPECT_EQ(set.GetChannel(19)->LoggerChannelNo, 3);
    EXPECT_EQ(second->SequenceEntry(3), 19);

    for (int i = 20; i < 22; ++i) {
        const CDispChannelInfo& calc = *set.GetChannel(i);
        EXPECT_EQ(calc.ChannelType, 1);
        EXPECT_EQ(calc.LoggerNo, 2);
        EXPECT_EQ(calc.LoggerChannelNo, i - 20);
        EXPECT_EQ(calc.ChannelNoName, "CH" + std::to_string(i - 19));
    }
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(set.GetChannel(i)->SequenceChannelNo, i);
}

TEST_F(CAllLoggerTest, ChannelNamesCarryTheInstrumentIndexOnlyWhenSeveralShareTheCondition)
{
    struct Case {
        int instruments;
        int channel;
        const char* name;
    };
    for (const Case& c :
        { Case { 1, 4, "005" }, Case { 2, 7, "1:003" }, Case { 10, 4, " 0:005" }, Case { 11, 52, "10:003" } }) {
        CAllLogger list;
        for (int i = 0; i < c.instruments; ++i)
            list.AddLogger(new TestDriver(18, 5, 0));
        CConditionInfoAll set;
        list.FillConditionChannels(set, false);
        ASSERT_EQ(set.GetChannelCount(CConditionInfoAll::kMeasuredChannels), 5 * c.instruments);
        EXPECT_EQ(set.GetChannel(c.channel)->ChannelNoName, c.name) << c.instruments;
    }
}

TEST_F(CAllLoggerTest, DriverChannelCountsAreHeldToTheChannelTable)
{
    CAllLogger list;
    list.AddLogger(new TestDriver(18, 2990, 0));
    list.AddLogger(new TestDriver(18, 20, 0));
    auto* negative = new TestDriver(18, 0, 0);
    negative->SetChannelMaxCount(-40);
    list.AddLogger(negative);
    CConditionInfoAll set;
    set.SetChannelCounts(0, 5);
    list.FillConditionChannels(set, false);
    EXPECT_EQ(set.GetCondition()->RecorderChannelMax, (std::vector<int> { 2990, 5, 0 }));
    EXPECT_EQ(set.GetChannelCount(CConditionInfoAll::kMeasuredChannels), 2995);
    EXPECT_EQ(set.GetChannelCount(0), CAllLogger::kMaxChannels);
    EXPECT_EQ(set.GetChannel(2994)->ChannelNoName, "1:005");
    EXPECT_EQ(set.GetChannel(2995)->ChannelNoName, "CH1");
}

TEST_F(CAllLoggerTest, RelaysThatNoInstrumentOffersAreEmptied)
{
    CAllLogger list;
    auto* smart = new TestDriver(18, 2, 0);
    auto* darwin = new TestDriver(6, 1, 0);
    list.AddLogger(smart);
    list.AddLogger(darwin);
    smart->doChannels[3] = { "01", "02" };
    CConditionInfoAll set;
    list.FillConditionChannels(set, false);

    CDispChannelInfo& kept = *set.GetChannel(0);
    CDispChannelInfo& dropped = *set.GetChannel(1);
    CDispChannelInfo& onDarwin = *set.GetChannel(2);
    kept.AlarmRelayNo[0] = "0002";
    dropped.AlarmRelayNo[1] = "0007";
    dropped.AlarmRelayNo[4] = "0007"; // levels 5 to 8 are left alone
    smart->channels[1].relay[1] = "0007";
    onDarwin.AlarmRelayNo[0] = "0107";
    list.CheckRelayAssignments(set);

    EXPECT_EQ(kept.AlarmRelayNo[0], "0002");
    EXPECT_EQ(dropped.AlarmRelayNo[1], "");
    EXPECT_EQ(smart->channels[1].relay[1], "");
    EXPECT_EQ(dropped.AlarmRelayNo[4], "0007");
    EXPECT_EQ(onDarwin.AlarmRelayNo[0], "0107");
}

TEST_F(CAllLoggerTest, TitlesAndTagsFlowToTheDriversOrBackFromThoseThatSupplyThem)
{
    CAllLogger list;
    auto* supplier = new TestDriver(18, 1, 0);
    auto* other = new TestDriver(18, 1, 0);
    supplier->SetFamilySetting(1);
    list.AddLogger(supplier);
    list.AddLogger(other);
    CConditionInfoAll set;
    list.FillConditionChannels(set, false);
    set.SetTitle(0, "入口");
    set.SetTagNo(0, "TI-1");
    set.SetTitle(1, "出口");
    list.SyncChannelTexts(set, false);
    EXPECT_EQ(supplier->channels[0].title, "入口");
    EXPECT_EQ(supplier->channels[0].tagNo, "TI-1");
    EXPECT_EQ(other->channels[0].title, "出口");
    EXPECT_EQ(other->channels[0].tagNo, ""); // no fallback to the channel name

    supplier->channels[0].title = "計器側";
    supplier->channels[0].tagNo = "TI-9";
    other->channels[0].title = "ignored";
    list.SyncChannelTexts(set, true);
    EXPECT_EQ(set.GetTitle(0), "計器側");
    EXPECT_EQ(set.GetTagOrName(0, false), "TI-9");
    EXPECT_EQ(set.GetTitle(1), "出口");
}

} // namespace
