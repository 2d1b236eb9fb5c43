/*
 * Builds the view's right-click menu, decides which commands are live, and carries out the chosen
 * ones. ShowContextMenu loads a fresh menu from the static table, patches it step by step for the
 * current mode and tracks it with the parent frame as owner. GetMenuItemState holds the enabling
 * rules shared by the popup and OnUpdateCommandUI, so both agree. OnCommand tries its handlers in
 * turn and leaves what none of them claims to the base class. The patching steps rely on item
 * positions and on ids still being present, so their order matters.
 */
#include "app/CEnvironmentSettings.h"
#include "ui/controls/CCustomXpButton.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CCmdUI.h"
#include "win/frame/CMenu.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/MouseMessages.h"

namespace {

constexpr UINT kGroupCommand = 32833;
constexpr UINT kUngroupCommand = 32834;
constexpr UINT kToBackCommand = 32835;
constexpr UINT kToFrontCommand = 32836;
constexpr UINT kPropertiesCommand = 32837;
constexpr int kLayoutItemPosition = 1;
constexpr char kPageMenuText[] = "画面切替(&P)";

const std::vector<win::MenuTableEntry>& ContextMenuTable()
{
    // The list is flat: MF_POPUP opens a level and MF_END closes it. The outer popup is a mere
    // holder, so GetSubMenu(0) yields the menu to show. Inside it the page submenu is item 0 and
    // the layout entry item 1, which kLayoutItemPosition relies on.
    static const std::vector<win::MenuTableEntry> table {
        { MF_POPUP, 0, "" },
        { MF_POPUP, 0, kPageMenuText },
        { MF_END, 0, "" },
        { MF_STRING, CVexa95View::kLayoutModeCommand, "レイアウト変更" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32846, "データリスト表示" },
        { MF_STRING, CVexa95View::kSaveIntervalCommand, "保存間隔変更..." },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, 32838, "コピー" },
        { MF_STRING, 32839, "貼り付け" },
        { MF_SEPARATOR, 0, "" },
        { MF_STRING, kGroupCommand, "グループ化" },
        { MF_STRING, kUngroupCommand, "グループ解除" },
        { MF_STRING, kPropertiesCommand, "プロパティ" },
        { MF_END, 0, "" },
    };
    return table;
}

LPARAM ScreenPointParam(POINT point)
{
    // The WORD casts cut off the sign bits, so a negative x cannot spill into y's half. For x =
    // -10 and y = 20 the result is 0x0014FFF6.
    return LPARAM((DWORD(WORD(point.y)) << 16) | WORD(point.x));
}

} // namespace

BOOL CVexa95View::IsLayoutChangeMode()
{
    const CFrameHost* app = GetFrameHost();
    return app != nullptr && app->IsLayoutChangeMode();
}

std::unique_ptr<win::CMenu> CVexa95View::LoadContextMenu()
{
    auto menu = std::make_unique<win::CMenu>();
    menu->LoadMenu(ContextMenuTable());
    // The page submenu is the frame's one page menu, so that one filling serves both.
    const auto* frame = dynamic_cast<const CMainFrame*>(GetParentFrame());
    win::CMenu* popup = menu->GetSubMenu(0);
    if (frame != nullptr && popup != nullptr && frame->GetPageMenu())
        popup->ModifyMenu(0, MF_BYPOSITION | MF_POPUP, frame->GetPageMenu(), kPageMenuText);
    return menu;
}

// The entry is only stored here; AddExtraMenuEntries replays the list into each newly loaded menu.
// Empty text makes a separator, and position -1 appends.
void CVexa95View::AddContextMenuItem(UINT id, const std::string& text, int position)
{
    m_extraMenuEntries.push_back(ContextMenuEntry { id, text, position });
}

// Must run before AddExtraMenuEntries, because it addresses the layout entry by position and an
// extra entry inserted at 0 or 1 would push that entry down.
void CVexa95View::AdjustLayoutMenuItem(win::CMenu* popup)
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr)
        return;
    if (!app->IsLayoutChangeMode()) {
        popup->CheckMenuItem(kLayoutModeCommand, MF_BYCOMMAND | MF_UNCHECKED);
        popup->CheckMenuItem(kStartupEditCommand, MF_BYCOMMAND | MF_UNCHECKED);
        return;
    }
    // The flag picks the command that ends the mode, so the item leads back through the same
    // handler that started the editing.
    if (app->RuntimeFlags().BootLayoutEdited)
        popup->ModifyMenu(kLayoutItemPosition, MF_BYPOSITION | MF_STRING, kStartupEditCommand, "起動画面変更終了");
    else
        popup->ModifyMenu(kLayoutItemPosition, MF_BYPOSITION | MF_STRING, kLayoutModeCommand, "レイアウト変更終了");
}

void CVexa95View::AddExtraMenuEntries(win::CMenu& popup)
{
    // Entries go in one after another and shift what follows. Two entries with position 2
    // therefore end up in reverse order, the later one on top.
    for (const ContextMenuEntry& entry : m_extraMenuEntries) {
        const UINT flags = entry.text.empty() ? MF_SEPARATOR : MF_STRING;
        if (entry.position == -1)
            popup.AppendMenu(flags, entry.id, entry.text);
        else
            popup.InsertMenu(UINT(entry.position), MF_BYPOSITION | flags, entry.id, entry.text);
    }
}

// Gives 1 for enabled, 0 for greyed and -1 for an id it has no rule for. Callers must test for -1
// first, since it would otherwise count as enabled.
int CVexa95View::GetMenuItemState(UINT id)
{
    switch (id) {
    case kSaveIntervalCommand:
        return IsMeasuring() ? 1 : 0;
    case kShowDataListCommand:
        return IsMeasuring() && !IsLayoutChangeMode() && !CurrentObjectChannels().empty() ? 1 : 0;
    case kToBackCommand:
    case kToFrontCommand: {
        CGraphLayout* layout = CurrentLayout();
        // Changing the stacking order needs layout mode and exactly one selected object; with none
        // or two selected the answer is 0.
        if (!IsLayoutChangeMode() || layout == nullptr)
            return 0;
        int indices[2] = { 0, 0 };
        return layout->GetSelectedIndices(m_shownPage, 2, indices, 0) == 1 ? 1 : 0;
    }
    default:
        return -1;
    }
}

void CVexa95View::UpdateMenuItemStates(win::CMenu* popup)
{
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        const int state = GetMenuItemState(popup->GetMenuItemID(i));
        // An item without a rule keeps the state it was inserted with.
        if (state >= 0)
            popup->EnableMenuItem(UINT(i), MF_BYPOSITION | (state != 0 ? MF_ENABLED : MF_GRAYED));
    }
}

BOOL CVexa95View::OnUpdateCommandUI(win::CCmdUI* ui)
{
    if (ui->m_nID == kPrevPointCommand || ui->m_nID == kNextPointCommand) {
        ui->Enable(IsMeasuring());
        return TRUE;
    }
    // A layout without a page to go to makes them do nothing.
    if (IsPageCommand(ui->m_nID)) {
        ui->Enable(TRUE);
        return TRUE;
    }
    // Each helper returns TRUE once it has claimed the command, which keeps the later rules and
    // the base class from overriding its decision.
    if (UpdateLayoutCommand(ui))
        return TRUE;
    if (UpdatePrintCommand(ui))
        return TRUE;
    if (UpdatePlacementCommand(ui))
        return TRUE;
    const int state = GetMenuItemState(ui->m_nID);
    if (state < 0)
        return win::CView::OnUpdateCommandUI(ui);
    ui->Enable(state != 0);
    return TRUE;
}

BOOL CVexa95View::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam means a menu or an accelerator rather than a control's notification. The
    // command is consumed even when nothing is being measured.
    if (LOWORD(wParam) == kSaveIntervalCommand && lParam == 0) {
        if (IsMeasuring() && GetParentFrame() != nullptr)
            GetParentFrame()->SendMessage(WM_COMMAND, kFrameSaveIntervalCommand, 0);
        return TRUE;
    }
    const UINT id = LOWORD(wParam);
    // Page menu entries occupy the ids 0xFE00 to 0xFEFF. For 0xFE03 the mask leaves 0xFE00, and
    // the whole id goes on to OnPageMenuCommand.
    if ((id & 0xFF00) == 0xFE00) {
        OnPageMenuCommand(id);
        return TRUE;
    }
    if (lParam == 0 && OnLayoutCommand(id))
        return TRUE;
    if (lParam == 0 && OnPrintCommand(id))
        return TRUE;
    if (lParam == 0 && OnPlacementCommand(id))
        return TRUE;
    switch (id) {
    case kNextPageCommand:
        OnNextPage();
        return TRUE;
    case kPrevPageCommand:
        OnPrevPage();
        return TRUE;
    case kPrevPointCommand:
        OnPrevPoint();
        return TRUE;
    case kNextPointCommand:
        OnNextPoint();
        return TRUE;
    default:
        break;
    }
    // The start button reports as a control, so lParam is not tested here.
    if (LOWORD(wParam) == kStartButtonId) {
        CFrameHost* app = GetFrameHost();
        if (m_startButton && app != nullptr)
            app->StartAcquisitionNow();
        return TRUE;
    }
    if (LOWORD(wParam) == kShowDataListCommand && lParam == 0) {
        ShowDataList();
        return TRUE;
    }
    return win::CView::OnCommand(wParam, lParam);
}

void CVexa95View::ShowContextMenu(win::CWnd* window, POINT point)
{
    CFrameHost* app = GetFrameHost();
    win::CFrameWnd* frame = GetParentFrame();
    const bool fullScreen = app != nullptr && app->Settings().WindowStyle != 0;
    // Outside layout mode only a click on the view itself opens the menu. In layout mode other
    // windows, and a null one, are accepted too.
    if (frame == nullptr || fullScreen || (!IsLayoutChangeMode() && window != this))
        return;
    // A null window means the caller has no position to give, so the cursor's is used.
    if (window == nullptr)
        win::GetCursorPos(&point);
    // The objects on the shown page get the request first; if one handles it, the view's own menu
    // stays closed.
    if (CGraphLayout* layout = GetShownLayout()) {
        win::MSG msg;
        msg.hwnd = GetSafeHwnd();
        msg.message = WM_CONTEXTMENU;
        msg.wParam = reinterpret_cast<WPARAM>(GetSafeHwnd());
        msg.lParam = ScreenPointParam(point);
        if (layout->DispatchMessage(m_shownPage, &msg, 1))
            return;
    }
    win::SetCursor(win::LoadStandardCursor(win::IDC_ARROW));
    // The popup is a plain pointer into this menu, so the menu must stay alive until tracking has
    // returned.
    const std::unique_ptr<win::CMenu> menu = LoadContextMenu();
    win::CMenu* popup = menu->GetSubMenu(0);
    const auto* mainFrame = dynamic_cast<const CMainFrame*>(frame);
    FillPageMenu(popup, mainFrame != nullptr ? mainFrame->GetPageMenu() : std::make_shared<win::CMenu>());
    AdjustLayoutMenuItem(popup);
    if (IsLayoutChangeMode()) {
        // Both items are inserted in front of the properties entry, giving the order back, front,
        // properties. That entry must therefore still be in the menu.
        popup->InsertMenu(kPropertiesCommand, MF_BYCOMMAND | MF_STRING, kToBackCommand, "最背面に移動");
        popup->InsertMenu(kPropertiesCommand, MF_BYCOMMAND | MF_STRING, kToFrontCommand, "最前面に移動");
    }
    AddExtraMenuEntries(*popup);
    // The editing entries go only after the extra entries are in, so stored positions count the
    // same leading items in both modes up to the group entry.
    if (!IsLayoutChangeMode()) {
        for (const UINT id : { kPropertiesCommand, kGroupCommand, kUngroupCommand })
            popup->DeleteMenu(id, MF_BYCOMMAND);
    }
    popup->PrepareForOwner(frame, 0);
    // States are set by position on the finished list; an item added after this would miss its
    // rule.
    UpdateMenuItemStates(popup);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, frame);
}
