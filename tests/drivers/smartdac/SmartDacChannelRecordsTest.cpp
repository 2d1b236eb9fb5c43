#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/common/CommSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ChannelRecords : public testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 0; n < SmartDacContext::kRecords; ++n)
            Record(n).Title = Name(n);
    }
    CSmartDaqRangeInfo& Record(int n) { return driver.Context().RangeInfo[n]; }
    static std::string Name(int n) { return "r" + std::to_string(n); }

    CSmartDaq driver;
};

TEST_F(ChannelRecords, InsertOrRemoveAtTheLastRecordOnlyRebuilds)
{
    driver.SetModuleType(0, 1);
    for (bool insert : { true, false }) {
        SCOPED_TRACE(insert);
        Record(0).LoggerChannel = 999;
        if (insert)
            driver.InsertChannel(1199);
        else
            driver.RemoveChannel(1199);
        EXPECT_EQ(1, Record(0).LoggerChannel) << "rebuilt";
        for (int n = 0; n < SmartDacContext::kRecords; ++n)
            ASSERT_EQ(Name(n), Record(n).Title) << n;
    }
}

TEST_F(ChannelRecords, InsertShiftsEveryLaterRecordAndRemoveShiftsThemBack)
{
    driver.InsertChannel(5);
    EXPECT_EQ(Name(4), Record(4).Title);
    EXPECT_EQ(Name(5), Record(5).Title);
    for (int n = 6; n < SmartDacContext::kRecords; ++n)
        ASSERT_EQ(Name(n - 1), Record(n).Title) << n;
    driver.RemoveChannel(5);
    for (int n = 0; n < SmartDacContext::kRecords - 1; ++n)
        ASSERT_EQ(Name(n), Record(n).Title) << n;
    EXPECT_EQ(Name(1198), Record(1199).Title) << "the last record keeps its content";
}

TEST_F(ChannelRecords, InsertIsRefusedWhileTheLastRecordIsInUse)
{
    driver.SetModuleType(0, 1);
    driver.SetCalcChannelMax(SmartDacContext::kRecords - 10);
    driver.InsertChannel(3);
    for (int n = 0; n < SmartDacContext::kRecords; ++n)
        ASSERT_EQ(Name(n), Record(n).Title) << n;
    driver.SetCalcChannelMax(SmartDacContext::kRecords - 11);
    driver.InsertChannel(3);
    EXPECT_EQ(Name(3), Record(4).Title);
}

TEST_F(ChannelRecords, AssignTakesWholeRecordsOnlyOfTheFamily)
{
    struct Case {
        bool ownType;
        int kind;
        bool whole;
    };
    const Case cases[] = { { true, 18, true }, { true, 17, true }, { true, 5, false }, { false, 18, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownType << " " << c.kind);
        CSmartDaqRangeInfo& target = Record(2);
        target.LoggerChannel = 103;
        target.ModuleType = 1;
        target.Bias = 5;
        target.AOType = 1;
        std::unique_ptr<CRangeInfo> source(c.ownType ? new CSmartDaqRangeInfo() : new CRangeInfo());
        source->LoggerType = c.kind;
        source->LoggerChannel = 777;
        source->ModuleType = 9;
        source->Mode = "TC";
        source->Unit = "K";
        if (auto* own = dynamic_cast<CSmartDaqRangeInfo*>(source.get())) {
            own->Bias = 9;
            own->AOType = 2;
        }
        driver.AssignRangeInfo(2, *source);
        EXPECT_EQ(103, target.LoggerChannel);
        EXPECT_EQ(1, target.ModuleType);
        EXPECT_EQ("TC", target.Mode);
        EXPECT_EQ("K", target.Unit);
        EXPECT_EQ(c.whole ? 9 : 5, target.Bias);
        EXPECT_EQ(c.whole ? 2 : 1, target.AOType);
    }
}

TEST_F(ChannelRecords, SetGivesAFullCopyAndGetTheRecordItself)
{
    CRangeInfo* made = driver.CreateRangeInfo();
    auto* record = dynamic_cast<CSmartDaqRangeInfo*>(made);
    ASSERT_NE(nullptr, record);
    EXPECT_TRUE(record->IsEqualFull(CSmartDaqRangeInfo()));
    record->LoggerChannel = 4321;
    record->ModuleType = 10;
    record->AORefChannel = "A001";
    driver.SetRangeInfo(7, *record);
    driver.DeleteRangeInfo(made);
    driver.DeleteRangeInfo(nullptr);
    EXPECT_EQ(&Record(7), driver.GetRangeInfo(7));
    EXPECT_EQ(4321, Record(7).LoggerChannel);
    EXPECT_EQ(10, Record(7).ModuleType);
    EXPECT_EQ("A001", Record(7).AORefChannel);
    EXPECT_EQ(nullptr, driver.GetRangeInfo(SmartDacContext::kRecords));
}

TEST_F(ChannelRecords, CopyTakesEverySettingOfAnotherUnit)
{
    CSmartDaq source;
    source.SetIPAddress("10.1.2.3");
    source.SetPort(4000);
    source.SetComment("line 2");
    source.SetModuleType(0, 4);
    source.SetUserName("u");
    source.SetUserId("i");
    source.SetPassword("p");
    source.SetTagSync(1);
    CommSettings line;
    line.Address = "10.1.2.3";
    line.Rs232cBaudRate = 9600;
    source.SetCommSettings(line);
    source.Context().RangeInfo[1199].Title = "last";
    source.Context().RangeInfo[0].Bias = 3;
    source.Context().CalcChannelNo[1] = 8;
    source.Context().ComChannelNo[2] = 9;
    source.Context().MathTable.Entries[3].Formula = "K01";
    source.Context().ComTable.Entries[4].Unit = "m";

    for (bool generic : { false, true }) {
        SCOPED_TRACE(generic);
        CSmartDaq target;
        if (generic)
            target.CopyFrom(source);
        else
            target.CopySettingsFrom(source);
        EXPECT_EQ("10.1.2.3", target.GetConnectionText());
        EXPECT_EQ(4000, target.GetPort());
        EXPECT_EQ("line 2", target.GetComment());
        EXPECT_EQ(4, target.GetModuleType(0));
        EXPECT_EQ(10, target.GetChannelMax());
        EXPECT_EQ("u", target.GetUserName());
        EXPECT_EQ("i", target.GetUserId());
        EXPECT_EQ("p", target.GetPassword());
        EXPECT_EQ(1, target.GetTagSync());
        CommSettings copied;
        target.GetCommSettings(copied);
        EXPECT_EQ(9600, copied.Rs232cBaudRate);
        EXPECT_EQ("last", target.Context().RangeInfo[1199].Title);
        EXPECT_TRUE(target.Context().RangeInfo[0].IsEqualFull(source.Context().RangeInfo[0]));
        EXPECT_EQ(8, target.Context().CalcChannelNo[1]);
        EXPECT_EQ(9, target.Context().ComChannelNo[2]);
        EXPECT_EQ("K01", target.Context().MathTable.Entries[3].Formula);
        EXPECT_EQ("m", target.Context().ComTable.Entries[4].Unit);
    }
}

} // namespace
