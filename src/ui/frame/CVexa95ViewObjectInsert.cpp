/*
 * Inserts new display objects in two stages: a command arms the insert, and a later press of the
 * left button places the object. OnPlacementCommand looks the id up in a table and hands type name
 * and kind to BeginObjectInsert, which keeps them in the view. PreTranslateObjectMouse then passes
 * the press to PlaceNewObject, which lets the user drag out the area, creates the object and opens
 * it for editing. Each way out of PlaceNewObject goes through EndObjectInsert, so one command
 * places at most one object. The settings, copy and paste commands are dispatched here too.
 */
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CCmdUI.h"

#include <algorithm>
#include <iterator>

namespace {

// Tells in which state of the program an insert command can be used; IsInsertEnabled evaluates it.
enum class InsertRule {
    // Layout-change mode, but not while the start-up screen is edited.
    MeasuredDisplay,
    // Layout-change mode, whether or not the start-up screen is the one edited.
    LayoutMode,
    // Any mode, and even without a frame host.
    Always,
};

// Ties a command id to what the insert needs: the type name for InsertObject and the kind of
// outline for TrackSelection.
struct InsertCommand {
    UINT id;
    const char* typeName;
    // Kept in m_insertKind while the insert is pending, where 0 means that none is. InsertObject
    // receives it less one.
    int kind;
    InsertRule rule;
};

// Searched by id, so the order of the entries is free. The type names are passed on to
// InsertObject as they stand and must not be changed as if they were mere captions.
constexpr InsertCommand kInsertCommands[] = {
    { 32809, "トレンドグラフ", CVexa95View::kTrackRectangle, InsertRule::MeasuredDisplay },
    { 32810, "相関グラフ", CVexa95View::kTrackRectangle, InsertRule::MeasuredDisplay },
    { 32811, "単一棒グラフ", CVexa95View::kTrackRectangle, InsertRule::MeasuredDisplay },
    { 32812, "複数棒グラフ", CVexa95View::kTrackRectangle, InsertRule::MeasuredDisplay },
    { 32813, "瞬時値", CVexa95View::kTrackRectangle, InsertRule::MeasuredDisplay },
    { 32814, "瞬時値一覧", CVexa95View::kTrackRectangle, InsertRule::MeasuredDisplay },
    { 32815, "メーター２", CVexa95View::kTrackRectangle, InsertRule::MeasuredDisplay },
    { 32816, "ビットマップ", CVexa95View::kTrackRectangle, InsertRule::LayoutMode },
    { 32817, "アニメーション表示", CVexa95View::kTrackRectangle, InsertRule::LayoutMode },
    { 32818, "テキスト", CVexa95View::kTrackRectangle, InsertRule::LayoutMode },
    { 32819, "内部情報", CVexa95View::kTrackRectangle, InsertRule::LayoutMode },
    { 32820, "直線", CVexa95View::kTrackLine, InsertRule::LayoutMode },
    { 32821, "四角", CVexa95View::kTrackRectangle, InsertRule::LayoutMode },
    { 32822, "丸", CVexa95View::kTrackCircle, InsertRule::LayoutMode },
    { 32823, "ボタン", CVexa95View::kTrackRectangle, InsertRule::LayoutMode },
    { 32880, "モリエル線図", CVexa95View::kTrackRectangle, InsertRule::LayoutMode },
    { 32876, "FAM3一括ワード書き込み", CVexa95View::kTrackRectangle, InsertRule::Always },
    { 32886, "UTSP値書き込み", CVexa95View::kTrackRectangle, InsertRule::Always },
};

const InsertCommand* FindInsertCommand(UINT id)
{
    const auto found = std::find_if(
        std::begin(kInsertCommands), std::end(kInsertCommands), [id](const InsertCommand& c) { return c.id == id; });
    // Null tells the callers that the id is no insert command, and they go on to their own switch.
    return found != std::end(kInsertCommands) ? found : nullptr;
}

bool IsInsertEnabled(const InsertCommand& command, CFrameHost* app)
{
    // Comes before the test of the host, because this rule needs neither host nor mode.
    if (command.rule == InsertRule::Always)
        return true;
    if (app == nullptr || !app->IsLayoutChangeMode())
        return false;
    return command.rule == InsertRule::LayoutMode || !app->RuntimeFlags().BootLayoutEdited;
}

win::CToolBar* DataObjectBar(win::CFrameWnd* frame)
{
    // The cast gives null for a frame of another class and for no frame at all; both mean that
    // there is no bar to update.
    auto* mainFrame = dynamic_cast<CMainFrame*>(frame);
    return mainFrame != nullptr ? mainFrame->GetObjectBar() : nullptr;
}

} // namespace

void CVexa95View::BeginObjectInsert(const std::string& typeName, int kind)
{
    m_insertKind = kind;
    win::CToolBar* bar = DataObjectBar(GetParentFrame());
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsWindowVisible()) {
        // The button to hold down is found from the mouse position, not from the command id. When
        // the mouse is over no button, the id stays ID_SEPARATOR and the bar is left as it is.
        POINT cursor {};
        win::GetCursorPos(&cursor);
        bar->ScreenToClient(&cursor);
        const int index = bar->HitTest(cursor);
        const UINT id = index >= 0 ? bar->GetItemID(index) : ID_SEPARATOR;
        if (id != ID_SEPARATOR) {
            // Choosing a second type before placing the first releases the earlier button, so only
            // one stays down. -1 means that no button is held.
            if (m_insertCommand != -1 && UINT(m_insertCommand) != id)
                bar->PressButton(UINT(m_insertCommand), FALSE);
            bar->PressButton(id, TRUE);
            m_insertCommand = int(id);
        }
    }
    m_insertTypeName = typeName;
}

void CVexa95View::EndObjectInsert()
{
    // Reset before the early return, since an insert can be pending without a pressed button.
    m_insertKind = 0;
    if (m_insertCommand == -1)
        return;
    if (win::CToolBar* bar = DataObjectBar(GetParentFrame()); bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->PressButton(UINT(m_insertCommand), FALSE);
    m_insertCommand = -1;
}

void CVexa95View::PlaceNewObject(const win::MSG* msg)
{
    CGraphLayout* layout = CurrentLayout();
    RECT band {};
    if (layout == nullptr
        || !layout->TrackSelection(m_shownPage, this, PagePointOf(*msg), &band, nullptr, m_insertKind)) {
        EndObjectInsert();
        return;
    }
    // Taken only after the tracking succeeded, so an abandoned drag leaves no undo entry.
    layout->PushUndo(nullptr);
    layout->InvalidateSelection(m_shownPage, this, 0);
    layout->SelectObjects(m_shownPage, 0, nullptr, FALSE);
    // A line keeps the direction it was drawn in.
    const int index = layout->InsertObject(m_shownPage, m_insertTypeName, band, this, m_insertKind - 1);
    if (index < 0) {
        EndObjectInsert();
        return;
    }
    const int page = layout->GetObject(m_shownPage, index)->PageIndex;
    // EditObject is given a page but no index, so the new object has to be current before it is
    // called.
    layout->SetCurrentObject(page, index);
    layout->AttachObject(page, index, this, 0);
    layout->PrepareObjects(page, index);
    RECT area {};
    if (layout->EditObject(page, 1)) {
        // Editing may have changed the rectangle, so it is asked for again instead of using the
        // drawn one.
        layout->GetObjectRect(&area, page, index);
    } else {
        // Editing was cancelled: the object just created goes again, and only the area drawn by
        // the mouse needs repainting.
        layout->DeleteObject(page, index);
        layout->SetCurrentObject(page, -1);
        area = band;
    }
    InvalidatePageArea(area, kTrackerMargin);
    ClearZoomSteps();
    RaiseChangeCount();
    EndObjectInsert();
}

BOOL CVexa95View::SetEditingCursor(UINT hitTest)
{
    // Tested before the mode, because the commands with InsertRule::Always can be pending outside
    // layout-change mode.
    if (IsInsertPending()) {
        win::SetCursor(m_insertCursor);
        return TRUE;
    }
    CGraphLayout* layout = CurrentLayout();
    return IsLayoutChangeMode() && layout != nullptr && layout->SetCursorForSelection(m_shownPage, this, hitTest);
}

BOOL CVexa95View::OnPlacementCommand(UINT id)
{
    if (const InsertCommand* command = FindInsertCommand(id)) {
        if (IsInsertEnabled(*command, GetFrameHost()))
            BeginObjectInsert(command->typeName, command->kind);
        // The id counts as handled even when the insert is not enabled at the moment.
        return TRUE;
    }
    switch (id) {
    case kObjectSettingsCommand:
        OnObjectSettings();
        return TRUE;
    case kCopyCommand:
        CopyMarkedArea();
        return TRUE;
    case kObjectPasteCommand:
        PasteFromClipboard(nullptr);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CVexa95View::UpdatePlacementCommand(win::CCmdUI* ui)
{
    if (const InsertCommand* command = FindInsertCommand(ui->m_nID)) {
        // The same test as in OnPlacementCommand, so an item shown as disabled does nothing when
        // its command arrives by another way.
        ui->Enable(IsInsertEnabled(*command, GetFrameHost()));
        return TRUE;
    }
    switch (ui->m_nID) {
    case kObjectSettingsCommand:
        ui->Enable(IsObjectSettingsEnabled());
        return TRUE;
    case kCopyCommand:
        ui->Enable(IsCopyEnabled());
        return TRUE;
    case kObjectPasteCommand:
        ui->Enable(IsPasteEnabled());
        return TRUE;
    default:
        return FALSE;
    }
}
