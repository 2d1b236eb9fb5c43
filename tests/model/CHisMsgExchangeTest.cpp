#include "model/CHisMsgExchange.h"

#include "FixtureFiles.h"
#include "core/IniFile.h"
#include "model/CConditionInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using zmotest::TestFolder;

std::unique_ptr<CHisMsgDat> MakeMessage(INT64 time, const std::string& text)
{
    auto record = std::make_unique<CHisMsgDat>();
    record->TimeMil = time;
    record->Message = text;
    return record;
}

TEST(MessageExchange, PublishWritesBothFilesAndRefusesASecondMessageOfTheSameTime)
{
    CHisMsgExchange exchange(TestFolder());
    CConditionInfo condition;
    auto first = MakeMessage(1700000000100, "開始");
    ASSERT_TRUE(exchange.Publish(condition, first));
    EXPECT_EQ(first, nullptr);
    auto second = MakeMessage(1700000000200, "二番目\r\n二行");
    ASSERT_TRUE(exchange.Publish(condition, second));
    EXPECT_EQ(condition.IsChanged(), 1);

    auto duplicate = MakeMessage(1700000000200, "same time");
    EXPECT_FALSE(exchange.Publish(condition, duplicate));
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(condition.HisMsg.GetCount(), 2);

    CHisMsgInfo follower;
    EXPECT_TRUE(exchange.ReadWholeHistory(follower));
    ASSERT_EQ(follower.GetCount(), 2);
    EXPECT_EQ(follower.GetAt(1)->Message, "二番目\r\n二行");

    IniFile newest(exchange.PathOf(CHisMsgExchange::kNewestMessageFile));
    EXPECT_EQ(newest.GetString("HisMsgAdd", "TimeMil"), "1700000000200");
    EXPECT_EQ(newest.GetString("HisMsgAdd", "Message"), "二番目\\n二行");
    const std::string text = ReadFileBytes(exchange.PathOf(CHisMsgExchange::kNewestMessageFile));
    EXPECT_EQ(text.rfind("#", 0), 0u);
}

TEST(MessageExchange, RemoteMessageIsReadWithoutPrefixOrAsDefaults)
{
    CHisMsgExchange exchange(TestFolder());
    auto missing = exchange.ReadRemoteMessage();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->TimeMil, CHisMsgDat::kMissingTime);

    IniFile remote;
    MakeMessage(1700000000300, "遠隔")->Write(remote, "HisMsgRmtAdd", std::string());
    ASSERT_TRUE(remote.SaveAndClear(exchange.PathOf(CHisMsgExchange::kRemoteMessageFile), TRUE));
    auto record = exchange.ReadRemoteMessage();
    EXPECT_EQ(record->TimeMil, 1700000000300);
    EXPECT_EQ(record->Message, "遠隔");

    CHisMsgInfo history;
    EXPECT_FALSE(exchange.ReadWholeHistory(history));
    EXPECT_EQ(history.GetCount(), 0);

    CConditionInfo condition;
    auto published = MakeMessage(5, "x");
    exchange.Publish(condition, published);
    exchange.DeleteFiles();
    for (const char* name : { CHisMsgExchange::kWholeHistoryFile, CHisMsgExchange::kNewestMessageFile,
             CHisMsgExchange::kRemoteMessageFile })
        EXPECT_FALSE(std::filesystem::exists(exchange.PathOf(name))) << name;
}

} // namespace
