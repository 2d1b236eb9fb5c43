#include "viewer/ViewerCommandTable.h"

#include "app/CEnvironmentSettings.h"
#include "app/EventCommandTable.h"
#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "viewer/CViewerEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tables {
    std::vector<EventCommandInfo> main;
    std::vector<EventCommandInfo> startup;
};

Tables Built()
{
    Tables tables;
    BuildViewerCommandTable(tables.main, tables.startup);
    return tables;
}

struct ExpectedRow {
    const char* name;
    UINT message;
    int command;
    int flag;
    std::uint32_t bits;
    const char* pageLabel;
    const char* textLabel;
};

void ExpectRows(const std::vector<ExpectedRow>& expected, const std::vector<EventCommandInfo>& rows)
{
    ASSERT_EQ(expected.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedRow& want = expected[i];
        const EventCommandInfo& row = rows[i];
        EXPECT_EQ(want.name, row.Name) << i;
        EXPECT_EQ(want.message, row.Message) << want.name;
        EXPECT_EQ(want.command, row.Command) << want.name;
        EXPECT_EQ(want.flag, row.Flag) << want.name;
        EXPECT_EQ(want.bits, row.ParameterBits) << want.name;
        EXPECT_EQ("", row.NumberLabel) << want.name;
        EXPECT_EQ(want.pageLabel, row.PageLabel) << want.name;
        EXPECT_EQ(want.textLabel, row.TextLabel) << want.name;
        EXPECT_FALSE(row.Help.empty()) << want.name;
    }
}

TEST(ViewerCommandTable, TheMainTableHoldsTheViewersFifteenCommands)
{
    ExpectRows(
        {
            { "指定画面表示", 0x83E9, 0, 1, 66, "ページ", "" },
            { "前ページ", 0x111, 32781, 0, 0, "", "" },
            { "次ページ", 0x111, 32780, 0, 0, "", "" },
            { "前のポイント", 0x111, 32782, 0, 0, "", "" },
            { "次のポイント", 0x111, 32783, 0, 0, "", "" },
            { "アラーム履歴の表示", 0x111, 32800, 0, 8, "", "" },
            { "メッセージ表示", 0x111, 32861, 0, 8, "", "" },
            { "再計算", 0x111, 32801, 0, 8, "", "" },
            { "画面印刷", 0x111, 57607, 0, 0, "", "" },
            { "テキスト変換", 0x111, 32778, 0, 8, "", "" },
            { "ファイル読み込み", 0x111, 57601, 0, 8, "", "" },
            { "ファイルを閉じる", 0x111, 57602, 0, 8, "", "" },
            { "ファイル実行", 0x840B, 0, 0, 264, "", "ファイル" },
            { "フォルダ開く", 0x840C, 0, 0, 136, "", "フォルダ" },
            { "ﾌﾟﾛｸﾞﾗﾑ終了", 0x10, 0, 0, 8, "", "" },
        },
        Built().main);
}

TEST(ViewerCommandTable, TheStartupTableHoldsItsEightCommands)
{
    ExpectRows(
        {
            { "指定画面表示", 0x83E9, 0, 1, 66, "ページ", "" },
            { "ファイル読み込み", 0x111, 57601, 0, 8, "", "" },
            { "レイアウト編集", 0x111, 32804, 0, 8, "", "" },
            { "環境設定", 0x111, 32775, 0, 8, "", "" },
            { "テキスト変換", 0x111, 32778, 0, 8, "", "" },
            { "ファイル実行", 0x840B, 0, 0, 264, "", "ファイル" },
            { "フォルダ開く", 0x840C, 0, 0, 136, "", "フォルダ" },
            { "ﾌﾟﾛｸﾞﾗﾑ終了", 0x10, 0, 0, 8, "", "" },
        },
        Built().startup);
}

TEST(ViewerCommandTable, HelpTextsAreTheCommandsOwn)
{
    const Tables tables = Built();
    EXPECT_EQ("ページ欄に、表示したいページ番号を入力します( 1～最大ページ )",
        FindEventCommand(tables.main, "指定画面表示")->Help);
    EXPECT_EQ("1ポイント後のデータを表示します。", FindEventCommand(tables.main, "次のポイント")->Help);
    EXPECT_EQ("ﾌﾟﾛｸﾞﾗﾑを終了します。（全て終了しますので注意してください）",
        FindEventCommand(tables.startup, "ﾌﾟﾛｸﾞﾗﾑ終了")->Help);
    EXPECT_EQ("レイアウトの編集を行います。", FindEventCommand(tables.startup, "レイアウト編集")->Help);
}

TEST(ViewerCommandTable, BuildingAppendsToWhatTheTablesHold)
{
    Tables tables = Built();
    BuildViewerCommandTable(tables.main, tables.startup);
    EXPECT_EQ(30u, tables.main.size());
    EXPECT_EQ(16u, tables.startup.size());
}

TEST(ViewerCommandTable, FunctionKeysOfferOnlyRowsWithoutInputAndNoMeasurementStart)
{
    EXPECT_EQ((std::vector<std::string> { "なし", "前ページ", "次ページ", "前のポイント", "次のポイント",
                  "アラーム履歴の表示", "メッセージ表示", "再計算", "画面印刷", "テキスト変換", "ファイル読み込み",
                  "ファイルを閉じる", "ﾌﾟﾛｸﾞﾗﾑ終了" }),
        FunctionKeyRowNames(Built().main));
}

TEST(ViewerCommandTable, TheDefaultKeysF6AndF7TurnThePages)
{
    SetLogFolder(zmotest::TestFolder());
    CViewerEnvironment environment;
    CEnvironmentSettings settings;
    environment.Load(CViewerEnvironment::FilePath(zmotest::TestFolder()), settings);
    const std::vector<EventCommandInfo> main = Built().main;
    const EventCommandInfo* f6 = FindEventCommand(main, settings.FunctionKeyEvents[5]);
    const EventCommandInfo* f7 = FindEventCommand(main, settings.FunctionKeyEvents[6]);
    ASSERT_NE(nullptr, f6);
    ASSERT_NE(nullptr, f7);
    EXPECT_EQ(32781, f6->Command);
    EXPECT_EQ(32780, f7->Command);
}

} // namespace
