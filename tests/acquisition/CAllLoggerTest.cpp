#include "TestDriver.h"
#include "TestEnvironment.h"

#include "acquisition/DeviceFactories.h"
#include "app/IniFile.h"
#include "model/CAllLogger.h"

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
    EXPECT_EQ(list.AddLogger(CreateDeviceDriver(17)), 3); // no factory for that kind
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
    EXPECT_EQ(first->GetLoggerID(), "SM01"); // saved empty: named after kind and entry number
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

} // namespace
