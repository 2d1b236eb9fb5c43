// The viewer trend's context menu: the view's page menu and layout entry,
// the section window and the section commands with their states.

#include "objects/trend/CTrendV4Object.h"

#include "core/RectGeometry.h"
#include "objects/trend/CTrendV4SectionDlg.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CMenu.h"
#include "win/kernel/Cursor.h"

namespace {

constexpr UINT kLayoutModeCommand = 32804;
constexpr UINT kSetPointCommand = 32784;
constexpr UINT kDataListCommand = 32846;
constexpr UINT kToggleSectionWindowCommand = 32855;
constexpr UINT kRegisterPointCommand = 32856;
constexpr UINT kClearSectionCommand = 32857;
constexpr UINT kSectionCsvCommand = 32888;
constexpr UINT kSectionStartCommand = 32889;
constexpr UINT kSectionEndCommand = 32890;

// Menu 515: the first popup is the trend's menu.
const std::vector<win::MenuTableEntry>& TrendMenuTable()
{
    // Built once, on the first call. Each MF_END closes the innermost open popup: the first one
    // closes the page popup, which starts out empty, and the last one closes the unnamed outer
    // popup that ShowContextMenu takes as submenu 0.
    static const std::vector<win::MenuTableEntry> table {
        { MF_POPUP, 0, "" },
        { MF_POPUP, 0, "画面切替" },
        { MF_END, 0, "" },
        { MF_STRING, kLayoutModeCommand, "レイアウト変更" },
        { MF_STRING, kSetPointCommand, "表示ポイント指定" },
        { MF_STRING, kDataListCommand, "データリスト表示" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, kToggleSectionWindowCommand, "区間演算画面" },
        { MF_STRING, kSectionStartCommand, "区間開始ポイント登録" },
        { MF_STRING, kSectionEndCommand, "区間終了ポイント登録" },
        { MF_STRING, kClearSectionCommand, "区間ポイント消去" },
        { MF_STRING, kSectionCsvCommand, "区間全データCSV変換" },
        { MF_END, 0, "" },
    };
    return table;
}

// The flag MF_BYCOMMAND makes the menu look the entry up by its command id and not by its
// position.
UINT Enabled(bool on)
{
    return MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED);
}

// Signed, because screen coordinates are negative on a monitor left of or above the primary one: a
// low word of 0xFF9C is -100.
POINT PointOf(LPARAM lParam)
{
    return POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) };
}

} // namespace

// A right click in the plot while a file is shown outside layout-change mode.
bool CTrendV4Object::TakesContextMenu(const win::MSG& msg) const
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    if (host == nullptr || host->IsLayoutChangeMode() || !host->IsMeasuring())
        return false;
    // For WM_CONTEXTMENU, wParam holds the window that was clicked, so clicks in other windows are
    // left alone.
    if (msg.wParam != reinterpret_cast<WPARAM>(OwnerView->GetSafeHwnd()))
        return false;
    // The message carries screen coordinates. They are turned into client coordinates and then
    // moved by the view's scroll offset, because PlotRect is in page coordinates: client x 120
    // with a scroll of 300 is tested as 420.
    POINT point = PointOf(msg.lParam);
    OwnerView->ScreenToClient(&point);
    const POINT scroll = ViewScroll();
    return RectGeometry::Contains(PlotRect, POINT { point.x + scroll.x, point.y + scroll.y });
}

// Expects x and y in screen coordinates, as TrackPopupMenu does.
void CTrendV4Object::ShowContextMenu(win::CWnd*, int x, int y)
{
    auto* view = dynamic_cast<CVexa95View*>(OwnerView);
    if (view == nullptr)
        return;
    win::SetCursor(win::LoadStandardCursor(win::IDC_ARROW));
    win::CMenu menu;
    if (!menu.LoadMenu(TrendMenuTable()))
        return;
    win::CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // The section commands are taken only by the active object, so this one is made current before
    // the menu can send any.
    if (CGraphLayout* layout = OwnLayout())
        layout->SetCurrentObject(PageIndex, ObjectIndex);
    const auto* frame = dynamic_cast<const CMainFrame*>(view->GetParentFrame());
    // A parent frame of another type gives an empty page menu instead of a null pointer.
    view->FillPageMenu(popup, frame != nullptr ? frame->GetPageMenu() : std::make_shared<win::CMenu>());
    view->AdjustLayoutMenuItem(popup);
    SetSectionMenuStates(*popup);
    view->UpdateMenuItemStates(popup);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, view);
}

void CTrendV4Object::SetSectionMenuStates(win::CMenu& popup) const
{
    const bool windowShown = m_sectionWindow->GetSafeHwnd() != nullptr && m_sectionWindow->IsWindowVisible();
    popup.CheckMenuItem(kToggleSectionWindowCommand, MF_BYCOMMAND | (windowShown ? MF_CHECKED : MF_UNCHECKED));
    // GetMenuState gives -1 for an id that the popup does not hold, so the entry is changed only
    // where it exists. Its text names the point due next: the end when only the start is set,
    // otherwise the start.
    if (popup.GetMenuState(kRegisterPointCommand, MF_BYCOMMAND) != UINT(-1)) {
        const char* text = SectionStart >= 0 && SectionEnd < 0 ? "終了ポイント登録" : "開始ポイント登録";
        popup.ModifyMenu(kRegisterPointCommand, MF_BYCOMMAND | MF_STRING, kRegisterPointCommand, text);
        popup.EnableMenuItem(kRegisterPointCommand, Enabled(LC_Section != 0));
    }
    // One set end is enough for clearing.
    popup.EnableMenuItem(kClearSectionCommand, Enabled(LC_Section && (SectionStart >= 0 || SectionEnd >= 0)));
    const bool bothSet = SectionStart >= 0 && SectionEnd >= 0;
    // The export needs more than one entry in PointInfos or a complete section: with one entry and
    // only a start point it is grayed.
    popup.EnableMenuItem(kSectionCsvCommand, Enabled(PointInfos.size() > 1 || (LC_Section && bothSet)));
}
