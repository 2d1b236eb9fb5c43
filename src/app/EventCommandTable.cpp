/*
 * Builds two lists of assignable commands and answers queries on them by name and by parameter
 * bits. Small helpers make the rows: one for menu commands sent as WM_COMMAND, one for showing a
 * page and one for other messages with their input labels. BuildEventCommandTable fills the lists,
 * with the output commands depending on the registered devices. The function-key methods then
 * reduce a list to the names of commands that need no input.
 */
#include "app/EventCommandTable.h"

#include "win/kernel/CommandMessages.h"
#include "win/kernel/LifeMessages.h"

namespace {

constexpr UINT kShowPageMessage = 0x83E9;
constexpr UINT kSetCalculatorVariableMessage = 0x83F2;
constexpr UINT kDigitalOutputMessage = 0x83F7;
constexpr UINT kAnalogOutputDialogMessage = 0x83F8;
constexpr UINT kRegisterMessageMessage = 0x83F9;
constexpr UINT kRunFileMessage = 0x840B;
constexpr UINT kOpenFolderMessage = 0x840C;

// MX100, MW100, DARWIN, SMARTDAC+ and the older SMARTDAC+ drive outputs.
constexpr int kOutputDeviceKinds[] = { 9, 10, 6, 18, 17 };

constexpr std::uint32_t kToFrame = EventCommandInfo::kToMainFrame;
// Already includes kToMainFrame, which the name does not tell, so rows using it need not add
// kToFrame.
constexpr std::uint32_t kNumberAndText
    = EventCommandInfo::kTakesNumber | EventCommandInfo::kToMainFrame | EventCommandInfo::kTakesText;
constexpr char kShowPageName[] = "指定画面表示";
constexpr char kShowPageHelp[] = "ページ欄に、表示したいページ番号を入力します( 1～最大ページ )";
constexpr char kTextConversionHelp[] = "現在のデータをテキスト形式のデータに変換します。";

EventCommandInfo MenuCommand(const char* name, int command, std::uint32_t bits, const char* help)
{
    EventCommandInfo row;
    row.Name = name;
    row.Help = help;
    row.Message = WM_COMMAND;
    row.Command = command;
    row.ParameterBits = bits;
    return row;
}

// Both lists take their row from here, so the page command is the same in each. Unlike most
// message rows, it does not carry kToMainFrame.
EventCommandInfo ShowPageCommand()
{
    EventCommandInfo row;
    row.Name = kShowPageName;
    row.Help = kShowPageHelp;
    row.Message = kShowPageMessage;
    row.Flag = 1;
    row.ParameterBits = EventCommandInfo::kTakesPage | EventCommandInfo::kPageFromList;
    row.PageLabel = "ページ";
    return row;
}

EventCommandInfo MessageCommand(const char* name, UINT message, std::uint32_t bits, const char* numberLabel,
    const char* textLabel, const char* help)
{
    EventCommandInfo row;
    row.Name = name;
    row.Help = help;
    row.Message = message;
    row.ParameterBits = bits;
    row.NumberLabel = numberLabel;
    row.TextLabel = textLabel;
    return row;
}

// One registered kind is enough. A query that is not set counts as no output device, which keeps
// the output rows out of list A.
bool HasOutputDeviceKind(const DeviceTypeQuery& isDeviceTypeRegistered)
{
    if (!isDeviceTypeRegistered)
        return false;
    for (int kind : kOutputDeviceKinds) {
        if (isDeviceTypeRegistered(kind))
            return true;
    }
    return false;
}

void AppendListA(std::vector<EventCommandInfo>& list, bool withOutputs)
{
    list.push_back(ShowPageCommand());
    list.push_back(MenuCommand("前ページ", 32781, 0, "前ページを表示します。"));
    list.push_back(MenuCommand("次ページ", 32780, 0, "次ページを表示します。"));
    list.push_back(MenuCommand("記録開始", 32883, kToFrame, "データの保存を開始します。"));
    list.push_back(MenuCommand("記録停止", 32884, kToFrame, "データの保存を停止します。"));
    list.push_back(MenuCommand("保存間隔変更", 32786, 0, "計測中に保存間隔を変更します。"));
    list.push_back(MenuCommand("アラームリセット", 32799, kToFrame, "アラームをリセットします。"));
    list.push_back(MenuCommand("ブザー解除", 32798, kToFrame, "ブザー音を停止します。"));
    // These two rows go into the middle of the list, so the alarm history row is at index 8
    // without them and at 10 with them. Rows should therefore be found by name, not by a fixed
    // position.
    if (withOutputs) {
        list.push_back(MessageCommand("ＤＯ出力", kDigitalOutputMessage, kNumberAndText, "機器番号", "出力(ch,on/off)",
            "ＤＯ（接点）を出力します。出力対象となる機器番号(1台目は0)と出力情報を入力してください。\n"
            "出力には、チャネル番号,状態(on off)を入力します。\n 例：51,on  DOﾁｬﾈﾙ51をonにします。"));
        list.push_back(
            MessageCommand("アナログ出力", kAnalogOutputDialogMessage, kNumberAndText, "機器番号", "ﾁｬﾈﾙ番号",
                "アナログ出力画面を表示します。出力対象となる機器番号(1台目は0)とチャネル番号を入力してください。\n"
                "複数チャネルに同一出力する場合は、チャネル番号をカンマ区切で設定します。(最大5チャネル)"));
    }
    list.push_back(MenuCommand("アラーム履歴の表示", 32800, kToFrame, "警報履歴を表示します。"));
    list.push_back(MessageCommand("メッセージ登録", kRegisterMessageMessage, kNumberAndText, "No", "メッセージ",
        "メッセージを登録します。[No]にメッセージ番号を入力してください。[No] が 0 "
        "の場合、[メッセージ]に入力した文字列が登録されます。"));
    list.push_back(MenuCommand("メッセージ表示", 32861, kToFrame, "メッセージ履歴を表示します。"));
    list.push_back(MenuCommand("演算式変更", 32848, kToFrame, "計測中に、演算式を変更します。"));
    list.push_back(MessageCommand("演算変数設定", kSetCalculatorVariableMessage, kNumberAndText, "設定値(整数)",
        "変数名", "演算式中の変数の値を設定します。設定値に値（整数のみ）を、変数名部分に変数名を入力してください。"));
    list.push_back(MenuCommand("警報値変更", 32858, kToFrame, "計測中にアラーム設定を変更します。"));
    list.push_back(MenuCommand("計測終了", 32772, kToFrame, "計測を終了します。"));
    list.push_back(MenuCommand("画面印刷", 57607, 0, "現在表示中の画面をプリンターに出力します。"));
    list.push_back(MenuCommand("テキスト変換", 32778, kToFrame, kTextConversionHelp));
    list.push_back(MenuCommand("表示プログラム起動", 32847, kToFrame, "表示プログラムを起動します。"));
}

void AppendListB(std::vector<EventCommandInfo>& list)
{
    list.push_back(MenuCommand("計測開始", 32771, kToFrame, "計測を開始します。"));
    list.push_back(ShowPageCommand());
    list.push_back(MenuCommand("レイアウト編集", 32804, kToFrame, "レイアウトの編集を行います。"));
    list.push_back(MenuCommand("計測条件設定", 32773, kToFrame, "計測条件の設定を行います。"));
    list.push_back(MenuCommand("環境設定", 32775, kToFrame, "環境設定を行います。"));
    list.push_back(MenuCommand("テキスト変換", 32778, kToFrame, kTextConversionHelp));
    // The file and folder rows use their own text bits instead of kTakesText, and
    // FunctionKeyRowNames leaves them out by those bits.
    list.push_back(MessageCommand("ファイル実行", kRunFileMessage, EventCommandInfo::kTextIsFile | kToFrame, "",
        "ファイル", "ファイルを実行します。"));
    list.push_back(MessageCommand("フォルダ開く", kOpenFolderMessage, EventCommandInfo::kTextIsFolder | kToFrame, "",
        "フォルダ", "フォルダを開きます。"));
    list.push_back(MessageCommand(
        "ﾌﾟﾛｸﾞﾗﾑ終了", WM_CLOSE, kToFrame, "", "", "ﾌﾟﾛｸﾞﾗﾑを終了します。（全て終了しますので注意してください）"));
}

} // namespace

// Rows are appended without clearing, so the caller has to pass empty lists or the commands appear
// twice.
void BuildEventCommandTable(std::vector<EventCommandInfo>& listA, std::vector<EventCommandInfo>& listB,
    const DeviceTypeQuery& isDeviceTypeRegistered)
{
    AppendListA(listA, HasOutputDeviceKind(isDeviceTypeRegistered));
    AppendListB(listB);
}

// The name must match exactly, and the first match wins. The result points into the list, so it
// becomes invalid when the vector reallocates or is destroyed.
const EventCommandInfo* FindEventCommand(const std::vector<EventCommandInfo>& list, const std::string& name)
{
    for (const EventCommandInfo& row : list) {
        if (row.Name == name)
            return &row;
    }
    return nullptr;
}

std::vector<std::string> FunctionKeyRowNames(const std::vector<EventCommandInfo>& list)
{
    // kTakesText is not part of this mask, but the rows that carry it are still left out by their
    // number bit: kNumberAndText is 0x19, and with the mask 0x183 that leaves 0x01. A row with
    // only kToMainFrame, 0x08, gives 0 and stays.
    constexpr std::uint32_t kNeedsInput = EventCommandInfo::kTakesNumber | EventCommandInfo::kTakesPage
        | EventCommandInfo::kTextIsFolder | EventCommandInfo::kTextIsFile;
    // The entry for no command always comes first, so the command names start at index 1.
    std::vector<std::string> names { "なし" };
    for (const EventCommandInfo& row : list) {
        if ((row.ParameterBits & kNeedsInput) == 0)
            names.push_back(row.Name);
    }
    return names;
}

std::vector<std::string> FunctionKeyCommandNames(const std::vector<EventCommandInfo>& listA)
{
    std::vector<std::string> names = FunctionKeyRowNames(listA);
    // Inserting at position 1 is valid because the first entry is always there. The inserted
    // command has its row in list B, so FindEventCommand does not find it in list A.
    names.insert(names.begin() + 1, "計測開始");
    return names;
}
