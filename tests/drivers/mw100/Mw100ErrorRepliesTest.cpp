#include "drivers/mw100/CMw100.h"

#include <gtest/gtest.h>

namespace {

TEST(Mw100ErrorReplies, RepliesAsTheUserReadsThem)
{
    struct Case {
        const char* reply;
        const char* text;
    };
    const Case cases[] = {
        { "E0", "E0" },
        { "E0 extra", "E0 extra" },
        { "something", "something" },
        { "E1 223", "223 設定可能な測定チャネル数を超えています。" },
        { "E1 015", "" },
        { "E1", "" },
        { "E2 1:102,3:2", "No.1 E102 出力レンジの設定が正しくありません。\nNo.3 E002 数値の設定範囲を超えています。" },
        { "E2 2:102", "No.2 E102 出力レンジの設定が正しくありません。" },
        { "E2 1:2,4:999", "No.1 E002 数値の設定範囲を超えています。\nNo.4 E999 システムエラー。" },
        { "E2 7", "No.7 E007 表示色の書式が正しくありません。" },
        { "E2 5:500", "No.5 E500" },
        { "E2", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(c.text, CMw100::ParseErrorReply(c.reply));
    }
}

TEST(Mw100ErrorReplies, ErrorTextsByNumber)
{
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        { 1, "パラメータの設定が正しくありません。" },
        { 14, "IP アドレスの書式が正しくありません。" },
        { 15, "" },
        { 415, "レポートオプションが有効ではありません。" },
        { 416, "" },
        { 500, "" },
        { 501, "ログインしてください。" },
        { 551, "SNTP サーバとの通信に失敗しました。" },
        { 998, "" },
        { 999, "システムエラー。" },
        { 1000, "" },
        { 0, "" },
        { -3, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(c.text, CMw100::ErrorText(c.number));
    }
}

} // namespace
