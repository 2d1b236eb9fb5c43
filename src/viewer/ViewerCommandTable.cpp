#include "viewer/ViewerCommandTable.h"

#include "win/kernel/CommandMessages.h"
#include "win/kernel/LifeMessages.h"

#include <cstdint>
#include <span>

namespace {

constexpr UINT kShowPageMessage = 0x83E9;
constexpr UINT kRunFileMessage = 0x840B;
constexpr UINT kOpenFolderMessage = 0x840C;

constexpr std::uint32_t kToFrame = EventCommandInfo::kToMainFrame;
constexpr std::uint32_t kPageFromList = EventCommandInfo::kTakesPage | EventCommandInfo::kPageFromList;
constexpr std::uint32_t kFileToFrame = EventCommandInfo::kTextIsFile | kToFrame;
constexpr std::uint32_t kFolderToFrame = EventCommandInfo::kTextIsFolder | kToFrame;

struct CommandRow {
    const char* name;
    UINT message;
    std::int32_t command;
    std::int32_t flag;
    std::uint32_t bits;
    const char* pageLabel;
    const char* textLabel;
    const char* help;
};

constexpr CommandRow kShowPage { "指定画面表示", kShowPageMessage, 0, 1, kPageFromList, "ページ", "",
    "ページ欄に、表示したいページ番号を入力します( 1～最大ページ )" };
constexpr CommandRow kPreviousPage { "前ページ", WM_COMMAND, 32781, 0, 0, "", "", "前ページを表示します。" };
constexpr CommandRow kNextPage { "次ページ", WM_COMMAND, 32780, 0, 0, "", "", "次ページを表示します。" };
constexpr CommandRow kPreviousPoint { "前のポイント", WM_COMMAND, 32782, 0, 0, "", "",
    "1ポイント前のデータを表示します。" };
constexpr CommandRow kNextPoint { "次のポイント", WM_COMMAND, 32783, 0, 0, "", "",
    "1ポイント後のデータを表示します。" };
constexpr CommandRow kAlarmHistory { "アラーム履歴の表示", WM_COMMAND, 32800, 0, kToFrame, "", "",
    "警報履歴を表示します。" };
constexpr CommandRow kMessageHistory { "メッセージ表示", WM_COMMAND, 32861, 0, kToFrame, "", "",
    "メッセージ履歴を表示します。" };
constexpr CommandRow kRecalculate { "再計算", WM_COMMAND, 32801, 0, kToFrame, "", "",
    "演算チャネルデータを再計算します。" };
constexpr CommandRow kPrintPage { "画面印刷", WM_COMMAND, 57607, 0, 0, "", "",
    "現在表示中の画面をプリンターに出力します。" };
constexpr CommandRow kTextConversion { "テキスト変換", WM_COMMAND, 32778, 0, kToFrame, "", "",
    "現在のデータをテキスト形式のデータに変換します。" };
constexpr CommandRow kOpenFile { "ファイル読み込み", WM_COMMAND, 57601, 0, kToFrame, "", "",
    "データファイルを読み込みます。" };
constexpr CommandRow kCloseFile { "ファイルを閉じる", WM_COMMAND, 57602, 0, kToFrame, "", "",
    "表示中のファイルを閉じます。" };
constexpr CommandRow kRunFile { "ファイル実行", kRunFileMessage, 0, 0, kFileToFrame, "", "ファイル",
    "ファイルを実行します。" };
constexpr CommandRow kOpenFolder { "フォルダ開く", kOpenFolderMessage, 0, 0, kFolderToFrame, "", "フォルダ",
    "フォルダを開きます。" };
constexpr CommandRow kEndProgram { "ﾌﾟﾛｸﾞﾗﾑ終了", WM_CLOSE, 0, 0, kToFrame, "", "",
    "ﾌﾟﾛｸﾞﾗﾑを終了します。（全て終了しますので注意してください）" };
constexpr CommandRow kEditLayout { "レイアウト編集", WM_COMMAND, 32804, 0, kToFrame, "", "",
    "レイアウトの編集を行います。" };
constexpr CommandRow kEnvironment { "環境設定", WM_COMMAND, 32775, 0, kToFrame, "", "", "環境設定を行います。" };

constexpr const CommandRow* kMainRows[] = { &kShowPage, &kPreviousPage, &kNextPage, &kPreviousPoint, &kNextPoint,
    &kAlarmHistory, &kMessageHistory, &kRecalculate, &kPrintPage, &kTextConversion, &kOpenFile, &kCloseFile, &kRunFile,
    &kOpenFolder, &kEndProgram };

constexpr const CommandRow* kStartupRows[]
    = { &kShowPage, &kOpenFile, &kEditLayout, &kEnvironment, &kTextConversion, &kRunFile, &kOpenFolder, &kEndProgram };

EventCommandInfo MakeInfo(const CommandRow& row)
{
    EventCommandInfo info;
    info.Name = row.name;
    info.Help = row.help;
    info.Message = row.message;
    info.Command = row.command;
    info.Flag = row.flag;
    info.ParameterBits = row.bits;
    info.PageLabel = row.pageLabel;
    info.TextLabel = row.textLabel;
    return info;
}

void Append(std::vector<EventCommandInfo>& table, std::span<const CommandRow* const> rows)
{
    for (const CommandRow* row : rows)
        table.push_back(MakeInfo(*row));
}

} // namespace

void BuildViewerCommandTable(std::vector<EventCommandInfo>& mainTable, std::vector<EventCommandInfo>& startupTable)
{
    Append(mainTable, kMainRows);
    Append(startupTable, kStartupRows);
}
