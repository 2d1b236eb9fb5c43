#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/IniFile.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/CMelsecRangeInfo.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "support/StoredCountCases.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/TestFolderFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Column kinds of the channel list the driver reads.
enum Column {
    kRangeMin = 6,
    kScaleMin = 9,
    kScaleMax = 10,
    kUnit = 11,
    kAlarm1 = 12,
    kAlarm1Value = 13,
    kAlarm2 = 16,
    kDataType = 29,
    kDecimals = 30,
    kIgnored = 31,
};

class MelsecRows : public testing::Test {
protected:
    void SetUp() override
    {
        driver.SetRegisterBlock(0, "D000000", "D000003");
        driver.BuildRegisterBlocks();
    }
    bool Row(const Texts& texts, const std::vector<int>& kinds)
    {
        return driver.CheckChannelSettings(driver.GetRangeInfo(0), 0, texts, {}, kinds);
    }
    CMelsecRangeInfo& Record(int channel) { return driver.Context().Records[static_cast<std::size_t>(channel)]; }

    CMelsecPLC driver;
};

TEST_F(MelsecRows, DataTypesAreTakenInAnyCaseAndTheBlocksRebuilt)
{
    ASSERT_TRUE(Row({ "u16BIT" }, { kDataType }));
    EXPECT_EQ(CMelsecRangeInfo::kUInt16, Record(0).InputDataType);
    ASSERT_TRUE(Row({ "32bit" }, { kDataType }));
    EXPECT_EQ(3, driver.GetChannelMax()) << "D0-1, D2, D3";
    EXPECT_EQ("D000002", driver.GetChannelLabel(1));
}

TEST_F(MelsecRows, ABadCellRefusesTheWholeRow)
{
    struct Case {
        Texts texts;
        std::vector<int> kinds;
        std::string message;
    };
    const Case cases[] = {
        { { "kPa", "int" }, { kUnit, kDataType }, "データ型の設定に誤りがあります。[int]" },
        { { "kPa", "middle" }, { kUnit, kAlarm1 }, "警報の設定に誤りがあります。[middle]" },
        { { "kPa", "x1" }, { kUnit, kDecimals }, "小数点以下の桁数の設定に誤りがあります。[x1]" },
        { { "kPa", "30000000" }, { kUnit, kScaleMax }, "スケール設定に誤りがあります。[3e+07]" },
        { { "kPa", "1e10" }, { kUnit, kRangeMin }, "入力最小値設定に誤りがあります。[1e10]" },
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Row(c.texts, c.kinds)) << c.message;
        EXPECT_EQ(c.message, driver.GetErrorText());
        EXPECT_EQ("", Record(0).Unit) << "nothing of the row is applied: " << c.message;
    }
}

TEST_F(MelsecRows, ScaleAndAlarmValuesTakeTheRowsNewDecimals)
{
    ASSERT_TRUE(Row({ "-10.5", "20", "low", "12.3", "HIGH", "1", "bar", "", "100" },
        { kScaleMin, kScaleMax, kAlarm1, kAlarm1Value, kAlarm2, kDecimals, kUnit, kIgnored, kRangeMin }));
    const CMelsecRangeInfo& r = Record(0);
    EXPECT_EQ(1, r.ScalePoint);
    EXPECT_EQ(-105, r.ScaleMin);
    EXPECT_EQ(200, r.ScaleMax);
    EXPECT_EQ(2, r.AlarmType[0]);
    EXPECT_EQ(1, r.AlarmType[1]);
    EXPECT_EQ(123, r.AlarmValue[0]);
    EXPECT_EQ("bar", r.Unit);
    EXPECT_EQ(100, r.RangeMin);
    EXPECT_EQ(0, r.RangeFlp);
    EXPECT_EQ(1, r.Scale);
}

TEST_F(MelsecRows, EmptyCellsChangeNothing)
{
    Record(0).RangeMin = -100;
    Record(0).ScaleMax = 500;
    ASSERT_TRUE(Row({ "", "", "" }, { kRangeMin, kScaleMax, kDecimals }));
    EXPECT_EQ(-100, Record(0).RangeMin);
    EXPECT_EQ(500, Record(0).ScaleMax);
    EXPECT_EQ(2, Record(0).ScalePoint);
}

TEST(MelsecFile, MissingKeysLoadTheFilesDefaults)
{
    IniFile ini;
    ini.SetInt("BasicSetting", "ChannelMax", 1);
    ini.SetString("ChannelInfo001", "AlarmColor", "0,0,0,0");
    ini.SetString("ChannelInfo001", "DeviceName", "D000010");
    const std::string path = zmotest::TestFolderFile("melsec.ini");
    ASSERT_TRUE(ini.Save(path));

    CMelsecPLC driver;
    ASSERT_TRUE(driver.LoadSettingsFromFile(path));
    EXPECT_EQ(1792, driver.GetPort());
    EXPECT_EQ(500, driver.GetMinimumInterval());
    EXPECT_EQ(1, driver.GetDataCodeType());
    EXPECT_EQ(DeviceKind::Melsec, driver.GetLoggerType());
    const CMelsecRangeInfo& r = driver.Context().Records[0];
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(255u, r.AlarmColor[level]) << level;
    EXPECT_EQ("D000010", r.DeviceName);
    EXPECT_EQ(-30000, r.RangeMin);
    EXPECT_EQ(2, r.ScalePoint);
    EXPECT_EQ(1, r.Scale);
}

TEST(MelsecFile, CountsFromAFileAreBounded)
{
    IniFile ini;
    ini.SetInt("BasicSetting", "ChannelMax", 99999);
    ini.SetInt("BasicSetting", "RegNum1", -4);
    const std::string path = zmotest::TestFolderFile("big.ini");
    ASSERT_TRUE(ini.Save(path));
    CMelsecPLC driver;
    ASSERT_TRUE(driver.LoadSettingsFromFile(path));
    EXPECT_EQ(MelsecContext::kRecords, driver.GetChannelMax());
    EXPECT_EQ(0, driver.GetRegisterCount(0));
}

TEST(MelsecFile, SavingWritesTheChannelSectionsAndTheBlocks)
{
    CMelsecPLC driver;
    driver.SetRegisterBlock(0, "D000100", "D000101");
    driver.SetRegisterBlock(1, "X000000", "X00000F");
    driver.SetModuleIntervals(200);
    driver.PrepareMeasurement();
    driver.BuildRegisterBlocks();
    const std::string path = zmotest::TestFolderFile("saved.ini");
    ASSERT_TRUE(driver.SaveSettingsToFile(path));
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(18, ini.GetInt("BasicSetting", "ChannelMax"));
    EXPECT_EQ(200, ini.GetInt("BasicSetting", "Interval"));
    EXPECT_EQ(12289, ini.GetInt("BasicSetting", "PortNo"));
    EXPECT_EQ(16, ini.GetInt("BasicSetting", "RegNum2"));
    EXPECT_EQ("X00000F", ini.GetString("BasicSetting", "RegEndAddr2"));
    EXPECT_EQ("X00000F", ini.GetString("ChannelInfo018", "DeviceName"));
    EXPECT_EQ(8, ini.GetInt("ChannelInfo018", "InputDataType"));
    EXPECT_EQ("", ini.GetString("ChannelInfo019", "DeviceName", ""));
}

TEST(MelsecFile, TheDeviceListsFilesGiveTheSameDriverBack)
{
    const std::string folder = zmotest::TestFolder();
    CAllLogger list;
    CV4Logger* made = CreateMelsecDriver();
    ASSERT_NE(nullptr, made);
    list.AddLogger(made);
    auto& original = dynamic_cast<CMelsecPLC&>(*made);
    original.SetRegisterBlock(0, "D000100", "D000103");
    original.SetRegisterBlock(1, "M000000", "M000019");
    original.Context().Records[1].InputDataType = CMelsecRangeInfo::kFloat;
    original.Context().Records[0].Unit = "kPa";
    original.Context().Records[0].AlarmColor[1] = 0x00FF00;
    original.SetPort(5000);
    original.SetIPAddress("127.0.0.2");
    original.PrepareMeasurement();
    original.BuildRegisterBlocks();
    ASSERT_TRUE(list.SaveLoggerFiles(folder, "Plant"));

    CAllLogger reloaded;
    reloaded.AddLogger(CreateMelsecDriver());
    reloaded.LoadLoggerFiles(folder, "Plant");
    ASSERT_EQ(1, reloaded.GetCount());
    auto* back = dynamic_cast<CMelsecPLC*>(reloaded.GetLogger(0));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(original.GetChannelMax(), back->GetChannelMax());
    EXPECT_EQ(5000, back->GetPort());
    EXPECT_EQ("127.0.0.2", back->GetConnectionText());
    for (int block = 0; block < 2; ++block) {
        EXPECT_EQ(original.GetRegisterStart(block), back->GetRegisterStart(block));
        EXPECT_EQ(original.GetRegisterEnd(block), back->GetRegisterEnd(block));
        EXPECT_EQ(original.GetRegisterCount(block), back->GetRegisterCount(block));
    }
    for (int i = 0; i < original.GetChannelMax(); ++i) {
        const CMelsecRangeInfo& a = original.Context().Records[i];
        const CMelsecRangeInfo& b = back->Context().Records[i];
        EXPECT_TRUE(a.IsEqual(b)) << i;
        EXPECT_EQ(a.InputDataType, b.InputDataType) << i;
        EXPECT_EQ(a.DeviceName, b.DeviceName) << i;
    }
}

// The controller has neither math nor communication channels.
TEST(MelsecFile, ChannelCountsAreCutToTheRecordsAndLogged)
{
    zmotest::ExpectStoredCountsHeld<CMelsecPLC>(
        {
            { "ChannelMax=2147483647\r\nCalcChannelMax=2\r\n", MelsecContext::kRecords, 0, 0,
                "MELSEC の ChannelMax 2147483647 を 2400 に制限しました" },
            { "ChannelMax=3\r\nCalcChannelMax=5\r\n", 3, 0, 0, "MELSEC の CalcChannelMax 5 を 0 に制限しました" },
            { "ChannelMax=3\r\nComChannelMax=2147483647\r\n", 3, 0, 0,
                "MELSEC の ComChannelMax 2147483647 を 0 に制限しました" },
            { "ChannelMax=1\r\nRegNum2=2401\r\n", 1, 0, 0, "MELSEC の RegNum2 2401 を 2400 に制限しました" },
        },
        MelsecContext::kRecords);
}

} // namespace
