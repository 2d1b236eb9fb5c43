#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace DXSeriesProtocol;

struct ReplyCase {
    const char* reply;
    const char* message;
};

TEST(DXSeriesErrors, RepliesReadAsTheRecordersMessages)
{
    const ReplyCase cases[] = {
        { "E1 021", " 21 スキップ設定チャネルにアラームを設定しています。" },
        { "E2 1:302,2:392", "No.1 E302 登録されていないコマンドです。\nNo.2 E392 不正なパラメータです。" },
        { "E2   7", "No.7 E007 文字列長を超えて設定しています。" },
        { "E1 010", "" },
        { "E1 952", "" },
        { "E1", "" },
        { "E0", "E0" },
        { "EA", "EA" },
        { "", "" },
    };
    for (const ReplyCase& c : cases)
        EXPECT_EQ(c.message, CDXSeries::GetErrorMessage(c.reply)) << c.reply;
}

TEST(DXSeriesErrors, TheTableHoldsItsCodesAndNoOthers)
{
    int codes = 0;
    for (int code = -5; code <= 2000; ++code)
        codes += CDXSeries::LookupErrorText(code).empty() ? 0 : 1;
    EXPECT_EQ(DXSeriesModels::kErrorTextCount, codes);
    for (int code : { 0, 10, 952 })
        EXPECT_EQ("", CDXSeries::LookupErrorText(code)) << code;
    EXPECT_EQ("システムエラー。", CDXSeries::LookupErrorText(1));
    EXPECT_EQ("A/D 校正値の書き込みに失敗しました。", CDXSeries::LookupErrorText(951));
}

TEST(DXSeriesReplies, AcknowledgementsAndListingsAreToldApart)
{
    EXPECT_TRUE(IsAcknowledged("E0"));
    EXPECT_TRUE(IsAcknowledged("E0 "));
    EXPECT_FALSE(IsAcknowledged("E1 021"));
    EXPECT_FALSE(IsAcknowledged("E"));
    EXPECT_EQ(21, ReplyCode("E1 021"));
    EXPECT_EQ(400, ReplyCode("E1 400"));
    EXPECT_EQ(0, ReplyCode("E1"));
    EXPECT_EQ(0, ReplyCode("E1 abc"));
    EXPECT_TRUE(IsListStart("EA"));
    EXPECT_TRUE(IsListStart("EA  "));
    EXPECT_FALSE(IsListStart("EAX"));
    for (const char* data : { "E1 021", "ENX", "EN1", "XN", "E" })
        EXPECT_FALSE(IsListEnd(data)) << data;
    EXPECT_TRUE(IsListEnd("EN"));
}

TEST(DXSeriesReplies, EachPromptHasItsAnswer)
{
    const std::pair<int, LoginAnswer> cases[] = {
        { 400, LoginAnswer::UserName },
        { 401, LoginAnswer::Password },
        { 402, LoginAnswer::Admin },
        { 403, LoginAnswer::None },
        { 405, LoginAnswer::UserID },
        { 406, LoginAnswer::Setting },
        { 407, LoginAnswer::Password },
        { 408, LoginAnswer::Password },
        { 409, LoginAnswer::Refused },
        { 0, LoginAnswer::None },
    };
    for (const auto& [code, answer] : cases)
        EXPECT_EQ(answer, AnswerToPrompt(code)) << code;
    EXPECT_TRUE(IsSecretAnswer(LoginAnswer::Password));
    EXPECT_TRUE(IsSecretAnswer(LoginAnswer::UserID));
    EXPECT_FALSE(IsSecretAnswer(LoginAnswer::UserName));
    EXPECT_FALSE(IsSecretAnswer(LoginAnswer::Admin));
}

TEST(DXSeriesReplies, TheMathListingGivesItsOnLinesAndTheirDecimals)
{
    const std::vector<std::string> lines
        = { "SO 31,OFF", "SO 32,ON,01+02,0,1000,3,V", "SO 33,on,01", "SO 34,ON,01", "SO 35", "" };
    const std::vector<MathChannelLine> channels = ParseMathListing(lines);
    ASSERT_EQ(2u, channels.size());
    EXPECT_EQ(1, channels[0].Line);
    EXPECT_TRUE(channels[0].HasDecimals);
    EXPECT_EQ(3, channels[0].Decimals);
    EXPECT_EQ(3, channels[1].Line);
    EXPECT_FALSE(channels[1].HasDecimals);
    EXPECT_EQ(6, ParseStatus({ "6", "1" }));
    EXPECT_EQ(0, ParseStatus({}));
}

TEST(DXSeriesUnits, UnitTextsTravelInTheRecordersForm)
{
    const std::pair<const char*, const char*> fromDevice[] = {
        { " ^C ", "℃" },
        { "^F", "ﾟF" },
        { "m^", "mﾟ" },
        { "^C^C", "℃℃" },
        { "kPa", "kPa" },
    };
    for (const auto& [device, shown] : fromDevice)
        EXPECT_EQ(shown, CDXSeries::UnitTextFromDevice(device)) << device;
    // "／" in cp932 has "^" as its trail byte, which is no mark of the recorder's.
    EXPECT_EQ("／", CDXSeries::UnitTextFromDevice("／"));
    EXPECT_EQ("^C", CDXSeries::UnitTextToDevice("℃"));
    EXPECT_EQ("m/s", CDXSeries::UnitTextToDevice("ｍ／ｓ"));
}

} // namespace
