#include "app/EventCommandTable.h"

#include "win/kernel/CommandMessages.h"
#include "win/kernel/LifeMessages.h"

#include <gtest/gtest.h>

namespace {

struct Lists {
    std::vector<EventCommandInfo> a;
    std::vector<EventCommandInfo> b;
};

Lists Built(std::vector<int> registeredKinds)
{
    Lists lists;
    BuildEventCommandTable(lists.a, lists.b, [registeredKinds](int kind) {
        for (int registered : registeredKinds) {
            if (registered == kind)
                return true;
        }
        return false;
    });
    return lists;
}

std::vector<std::string> NamesOf(const std::vector<EventCommandInfo>& list)
{
    std::vector<std::string> names;
    for (const EventCommandInfo& row : list)
        names.push_back(row.Name);
    return names;
}

TEST(EventCommandTable, ListAHoldsTheOutputRowsOnlyWithAnOutputDeviceType)
{
    const std::vector<std::string> withOutputs { "指定画面表示", "前ページ", "次ページ", "記録開始", "記録停止",
        "保存間隔変更", "アラームリセット", "ブザー解除", "ＤＯ出力", "アナログ出力", "アラーム履歴の表示",
        "メッセージ登録", "メッセージ表示", "演算式変更", "演算変数設定", "警報値変更", "計測終了", "画面印刷",
        "テキスト変換", "表示プログラム起動" };
    for (int kind : { 6, 9, 10, 17, 18 })
        EXPECT_EQ(withOutputs, NamesOf(Built({ kind }).a)) << kind;

    std::vector<std::string> withoutOutputs = withOutputs;
    withoutOutputs.erase(withoutOutputs.begin() + 8, withoutOutputs.begin() + 10);
    EXPECT_EQ(withoutOutputs, NamesOf(Built({ 12, 13 }).a));
    EXPECT_EQ(18u, Built({}).a.size());
}

TEST(EventCommandTable, RowsCarryTheirMessagesCommandsBitsAndLabels)
{
    const Lists lists = Built({ 18 });
    const struct {
        const char* name;
        UINT message;
        int command;
        int flag;
        std::uint32_t bits;
        const char* numberLabel;
        const char* pageLabel;
        const char* textLabel;
    } cases[] = {
        { "指定画面表示", 0x83E9, 0, 1, 0x42, "", "ページ", "" },
        { "前ページ", WM_COMMAND, 32781, 0, 0, "", "", "" },
        { "記録開始", WM_COMMAND, 32883, 0, 0x08, "", "", "" },
        { "保存間隔変更", WM_COMMAND, 32786, 0, 0, "", "", "" },
        { "ＤＯ出力", 0x83F7, 0, 0, 0x19, "機器番号", "", "出力(ch,on/off)" },
        { "アナログ出力", 0x83F8, 0, 0, 0x19, "機器番号", "", "ﾁｬﾈﾙ番号" },
        { "メッセージ登録", 0x83F9, 0, 0, 0x19, "No", "", "メッセージ" },
        { "演算変数設定", 0x83F2, 0, 0, 0x19, "設定値(整数)", "", "変数名" },
        { "計測終了", WM_COMMAND, 32772, 0, 0x08, "", "", "" },
        { "画面印刷", WM_COMMAND, 57607, 0, 0, "", "", "" },
    };
    for (const auto& c : cases) {
        const EventCommandInfo* row = FindEventCommand(lists.a, c.name);
        ASSERT_NE(nullptr, row) << c.name;
        EXPECT_EQ(c.message, row->Message) << c.name;
        EXPECT_EQ(c.command, row->Command) << c.name;
        EXPECT_EQ(c.flag, row->Flag) << c.name;
        EXPECT_EQ(c.bits, row->ParameterBits) << c.name;
        EXPECT_EQ(c.numberLabel, row->NumberLabel) << c.name;
        EXPECT_EQ(c.pageLabel, row->PageLabel) << c.name;
        EXPECT_EQ(c.textLabel, row->TextLabel) << c.name;
        EXPECT_EQ("", row->Spare) << c.name;
        EXPECT_FALSE(row->Help.empty()) << c.name;
    }
    EXPECT_EQ("ページ欄に、表示したいページ番号を入力します( 1～最大ページ )",
        FindEventCommand(lists.a, "指定画面表示")->Help);
    EXPECT_EQ("ＤＯ（接点）を出力します。出力対象となる機器番号(1台目は0)と出力情報を入力してください。\n出力には、"
              "チャネル番号,状態(on off)を入力します。\n 例：51,on  DOﾁｬﾈﾙ51をonにします。",
        FindEventCommand(lists.a, "ＤＯ出力")->Help);
    EXPECT_EQ("メッセージを登録します。[No]にメッセージ番号を入力してください。[No] が 0 の場合、[メッセージ]に入力した"
              "文字列が登録されます。",
        FindEventCommand(lists.a, "メッセージ登録")->Help);
    EXPECT_EQ(nullptr, FindEventCommand(lists.a, "計測開始"));
}

TEST(EventCommandTable, StartUpListHasItsOwnRows)
{
    const Lists lists = Built({ 18 });
    EXPECT_EQ((std::vector<std::string> { "計測開始", "指定画面表示", "レイアウト編集", "計測条件設定", "環境設定",
                  "テキスト変換", "ファイル実行", "フォルダ開く", "ﾌﾟﾛｸﾞﾗﾑ終了" }),
        NamesOf(lists.b));
    const EventCommandInfo* close = FindEventCommand(lists.b, "ﾌﾟﾛｸﾞﾗﾑ終了");
    EXPECT_EQ(WM_CLOSE, close->Message);
    EXPECT_EQ(EventCommandInfo::kToMainFrame, close->ParameterBits);
    EXPECT_EQ(0x108u, FindEventCommand(lists.b, "ファイル実行")->ParameterBits);
    EXPECT_EQ(0x840Bu, FindEventCommand(lists.b, "ファイル実行")->Message);
    EXPECT_EQ("ファイル", FindEventCommand(lists.b, "ファイル実行")->TextLabel);
    EXPECT_EQ(0x88u, FindEventCommand(lists.b, "フォルダ開く")->ParameterBits);
    EXPECT_EQ(0x840Cu, FindEventCommand(lists.b, "フォルダ開く")->Message);
    EXPECT_EQ(32771, FindEventCommand(lists.b, "計測開始")->Command);
    EXPECT_EQ(1, FindEventCommand(lists.b, "指定画面表示")->Flag);
}

TEST(EventCommandTable, BuildingAppendsToWhatTheListsHold)
{
    Lists lists = Built({ 18 });
    BuildEventCommandTable(lists.a, lists.b, {});
    EXPECT_EQ(38u, lists.a.size());
    EXPECT_EQ(18u, lists.b.size());
}

TEST(EventCommandTable, FunctionKeysOfferOnlyRowsWithoutInput)
{
    EXPECT_EQ((std::vector<std::string> { "なし", "計測開始", "前ページ", "次ページ", "記録開始", "記録停止",
                  "保存間隔変更", "アラームリセット", "ブザー解除", "アラーム履歴の表示", "メッセージ表示",
                  "演算式変更", "警報値変更", "計測終了", "画面印刷", "テキスト変換", "表示プログラム起動" }),
        FunctionKeyCommandNames(Built({ 18 }).a));
}

} // namespace
