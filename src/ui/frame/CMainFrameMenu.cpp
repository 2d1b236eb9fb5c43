/*
 * Builds the menu bar from a fixed table and fits it to the running program. LoadMainMenu installs
 * the bar with a page popup that is kept apart for the view to fill. RemoveOptionMenuItems works
 * on the installed menu, so it has an effect only after that. AdjustMenuPopup then runs on an
 * opening popup, passes it to the view and recognises the settings popup by the text of its first
 * item.
 */
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/CVexa95View.h"

#include <cstring>

namespace {

// These ids stand again as plain numbers in the table below; a change has to be made in both
// places, or the deletions miss their items.
constexpr UINT kLastValuesCommand = 32875;
constexpr UINT kCfFileCommand = 32879;
constexpr UINT kMenuMollierCommand = 32880;
constexpr UINT kAdminModeCommand = 32877;
constexpr UINT kExpressionsCommand = 32848;
constexpr UINT kLastValuesOption = 0x10;
constexpr UINT kCfFileOption = 0x40;
constexpr UINT kMenuMollierOption = 0x200;

// Only the beginning is compared, because the table's text goes on with the access key, the dots
// and the shortcut.
constexpr char kSettingsMenuLead[] = "計測条件設定";
// Both admin mode texts below begin with this, so the item is recognised whichever of the two it
// shows.
constexpr char kAdminModeLead[] = "管理者モード";
constexpr char kAdminModeText[] = "管理者モード...";
constexpr char kAdminModeEndText[] = "管理者モード解除";
// Shared by the table and LoadMainMenu, which looks for exactly this text.
constexpr char kPageMenuText[] = "画面切替(&P)";

const std::vector<win::MenuTableEntry>& MainMenuTable()
{
    // A flat list that describes a tree: MF_POPUP opens a popup and MF_END closes it, so the two
    // must stay paired. The page popup is closed at once and thus starts empty. The table is built
    // on the first call, and later calls return the same one.
    static const std::vector<win::MenuTableEntry> table {
        { MF_POPUP, 0, "ファイル(&F)" },
        { MF_STRING, 32778, "テキスト変換(&T)..." },
        { MF_STRING, 32875, "前回値データ読み込み..." },
        { MF_STRING, 32879, "CFファイル読み込み..." },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 57607, "印刷(&P)...\tCtrl+P" },
        { MF_STRING, 57609, "印刷プレビュー(&V)" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32847, "表示プログラムの起動(&V)" },
        { MF_STRING, 32873, "シミュレーション(&T)..." },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 0xE141, "アプリケーションの終了(&X)" },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "計測(&S)" },
        { MF_STRING, 32771, "開始(&S)" },
        { MF_STRING, 32772, "終了(&E)" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32883, "記録開始" },
        { MF_STRING, 32884, "記録停止" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32774, "保存間隔変更(&I)..." },
        { MF_STRING, 32779, "計測条件表示(&I)" },
        { MF_STRING, 32846, "データリスト表示" },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "設定(&O)" },
        { MF_STRING, 32773, "計測条件設定(&J)...\tCtrl+J" },
        { MF_STRING, 32775, "環境設定(&E)...\tCtrl+E" },
        { MF_STRING, 32858, "警報値変更(&A)..." },
        { MF_STRING, 32859, "自動画面切替設定(&A)..." },
        { MF_STRING, 32848, "演算式変更(&C)" },
        { MF_STRING, 32880, "モリエル線図表示作成" },
        { MF_STRING, 32849, "ファンクションキー割り当て(&F)" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32850, "パスワード設定(&P)" },
        { MF_STRING, 32877, "管理者モード..." },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "アラーム(&A)" },
        { MF_STRING, 32798, "ブザー解除(&B)" },
        { MF_STRING, 32799, "アラームリセット(&A)" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32800, "アラーム履歴表示(&H)" },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "メッセージ(&M)" },
        { MF_STRING, 32862, "フリーメッセージ" },
        { MF_STRING, 32863, "メッセージ 1" },
        { MF_STRING, 32864, "メッセージ 2" },
        { MF_STRING, 32865, "メッセージ 3" },
        { MF_STRING, 32866, "メッセージ 4" },
        { MF_STRING, 32867, "メッセージ 5" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32860, "メッセージ変更" },
        { MF_STRING, 32861, "メッセージ履歴表示(&M)" },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "表示(&V)" },
        { MF_STRING, 0xE800, "ツール バー(&T)" },
        { MF_STRING, 59393, "ステータス バー(&S)" },
        { MF_STRING, 32869, "メッセージ バー(&M)" },
        { MF_STRING, 32870, "データ オブジェクト バー(&D)" },
        { MF_STRING, 32871, "ブート オブジェクト バー(&B)" },
        { MF_STRING, 32872, "レイアウト バー(&O)" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32781, "前画面" },
        { MF_STRING, 32780, "次画面" },
        { MF_POPUP, 0, kPageMenuText },
        { MF_END, 0, "" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32804, "レイアウト変更" },
        { MF_STRING, 32895, "レイアウト保存" },
        { MF_STRING, 32805, "起動画面作成" },
        { MF_STRING, 32806, "新規ページの挿入" },
        { MF_STRING, 32807, "ページ削除" },
        { MF_STRING, 32808, "ページ設定" },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "レイアウト(&L)" },
        { MF_STRING, 32824, "左合わせ" },
        { MF_STRING, 32825, "右合わせ" },
        { MF_STRING, 32826, "上合わせ" },
        { MF_STRING, 32827, "下合わせ" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32828, "幅合わせ" },
        { MF_STRING, 32829, "高さ合わせ" },
        { MF_STRING, 32830, "幅と高さ合わせ" },
        { MF_STRING, 32832, "上下均等配置" },
        { MF_STRING, 32831, "左右均等配置" },
        { MF_END, 0, "" },
        { MF_POPUP, 0, "ヘルプ(&H)" },
        { MF_STRING, 57664, "バージョン情報 (&A)..." },
        { MF_END, 0, "" },
    };
    return table;
}

bool BeginsWith(const std::string& text, const char* lead)
{
    // The length counts bytes, not characters, which suits both strings as they share one
    // encoding. A text shorter than the lead compares unequal.
    return text.compare(0, std::strlen(lead), lead) == 0;
}

// Deletes the command from every popup that holds it.
void DeleteEverywhere(win::CMenu& menu, UINT id)
{
    // Repeats until a call finds nothing more to delete.
    while (menu.DeleteMenu(id, MF_BYCOMMAND)) { }
}

} // namespace

const std::vector<win::MenuTableEntry>& CMainFrame::GetMenuTable() const
{
    return MainMenuTable();
}

// The menu bar; its page popup, which the view fills, is made once for the run.
void CMainFrame::LoadMainMenu()
{
    m_menu = std::make_unique<win::CMenu>();
    m_menu->LoadMenu(GetMenuTable());
    // AdjustMenuPopup later hands this same popup to the view.
    m_pageMenu = std::make_shared<win::CMenu>();
    m_pageMenu->CreatePopupMenu();
    for (int i = 0; i < m_menu->GetMenuItemCount(); ++i) {
        win::CMenu* popup = m_menu->GetSubMenu(i);
        // An entry of the bar without a popup gives null and is skipped. The search goes one level
        // below the bar, which is where the table has the page entry.
        for (int j = 0; popup != nullptr && j < popup->GetMenuItemCount(); ++j) {
            std::string text;
            popup->GetMenuString(UINT(j), text, MF_BYPOSITION);
            // The entry is replaced by position, as its id in the table is 0 and could not single
            // it out. Passing the text again keeps the caption.
            if (text == kPageMenuText)
                popup->ModifyMenu(UINT(j), MF_BYPOSITION | MF_POPUP, m_pageMenu, text);
        }
    }
    // Installed only after the page popup is in place.
    SetMenu(m_menu.get());
}

void CMainFrame::RemoveOptionMenuItems()
{
    win::CMenu* menu = GetMenu();
    const CFrameHost* app = GetFrameHost();
    // GetMenu gives null while the frame has no menu, as in full screen, and then nothing is
    // removed.
    if (menu == nullptr || app == nullptr)
        return;
    // Each option is one bit, and a cleared bit removes its command. With 0x50 the last values
    // (0x10) and the CF file (0x40) stay, while the entry for 0x200 goes.
    const UINT options = app->GetOptionBits();
    if (!(options & kLastValuesOption))
        DeleteEverywhere(*menu, kLastValuesCommand);
    if (!(options & kCfFileOption))
        DeleteEverywhere(*menu, kCfFileCommand);
    if (!(options & kMenuMollierOption))
        DeleteEverywhere(*menu, kMenuMollierCommand);
}

void CMainFrame::AdjustMenuPopup(win::CMenu* popup, UINT index, BOOL sysMenu)
{
    // The base class goes first, so the changes below build on the popup as it leaves it.
    win::CFrameWnd::OnInitMenuPopup(popup, index, sysMenu);
    // An empty popup ends here, as it has no first item to be recognised by. The page popup itself
    // is empty until the view has filled it, so the filling has to come from the opening of
    // another popup.
    if (popup == nullptr || sysMenu || popup->GetMenuItemCount() <= 0)
        return;
    if (auto* view = dynamic_cast<CVexa95View*>(GetActiveView()))
        view->FillPageMenu(popup, m_pageMenu);
    std::string first;
    popup->GetMenuString(0, first, MF_BYPOSITION);
    // If another item became the first of the settings popup, AdjustSettingsMenu would no longer
    // run.
    if (BeginsWith(first, kSettingsMenuLead))
        AdjustSettingsMenu(popup);
}

void CMainFrame::AdjustSettingsMenu(win::CMenu* popup)
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr)
        return;
    // The password may be set or removed during the run, so the admin mode entry is deleted or put
    // back each time the popup opens.
    if (!app->HasOperatorPassword()) {
        popup->DeleteMenu(kAdminModeCommand, MF_BYCOMMAND);
    } else {
        // GetMenuState answers -1 for a missing item. The entry is then appended, which matches
        // its last place in the table.
        if (popup->GetMenuState(kAdminModeCommand, MF_BYCOMMAND) == UINT(-1))
            popup->AppendMenu(MF_STRING, kAdminModeCommand, kAdminModeText);
        std::string text;
        popup->GetMenuString(kAdminModeCommand, text, MF_BYCOMMAND);
        if (BeginsWith(text, kAdminModeLead)) {
            // Called before IsAdminModeActive is read, so the text chosen below follows the mode
            // as this check leaves it.
            app->CheckAdminMode(TRUE);
            // ModifyMenu sets the item's flags anew, so the grayed and checked states are read
            // first and passed back in; otherwise they would be lost.
            const UINT state = popup->GetMenuState(kAdminModeCommand, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED);
            popup->ModifyMenu(kAdminModeCommand, MF_BYCOMMAND | MF_STRING | state, kAdminModeCommand,
                app->IsAdminModeActive() ? kAdminModeEndText : kAdminModeText);
        }
    }
    // This entry is not put back later, unlike the admin mode one.
    if (app->IsMonitorInstance())
        popup->DeleteMenu(kExpressionsCommand, MF_BYCOMMAND);
}
