/*
 * Lets the user reorder chosen objects of one page, edit their rectangles and give shapes
 * consecutive channels. CollectEntries pairs the page positions in m_indices with m_entries,
 * working copies that hold an object pointer and a rectangle. Moves and sorts rearrange m_entries
 * only, while m_indices stays as it is, so on OK entry i goes to position m_indices[i]. Order and
 * rectangles reach the page only through WriteOrderToPage, whereas AssignChannels changes the
 * objects at once. The entries do not own their objects, so the page is compared with them again
 * before it is changed.
 */
#include "ui/frame/CDispModuleOrderSetDlg.h"

#include "core/DrawUtility.h"
#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDispModulePosSetDlg.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CObjectLevelList.h"
#include "ui/frame/COneChannelSelDlg.h"
#include "ui/frame/CVexa95View.h"
#include "win/controls/ListViewTypes.h"
#include "win/dialogs/CDataExchange.h"
#include "win/frame/CFrameWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

using win::ControlKind;
using win::Units;

// The notification code OnCommand expects from the list when its selection changes; it differs
// from BN_CLICKED, which is 0.
constexpr UINT kSelectionChanged = 1;

win::DialogTemplate OrderSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DISP_MODULE_ORDER_SET;
    dialog.caption = "選択表示オブジェクト一覧";
    dialog.cx = 591;
    dialog.cy = 367;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, ControlKind::Static, "背面", Units(7, 7, 20, 8) },
        { IDC_MODULE_ORDER_LIST, ControlKind::ListCtrl, "", Units(30, 7, 490, 353),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS | WS_BORDER },
        { 0, ControlKind::Static, "前面", Units(7, 352, 20, 8) },
        { IDOK, ControlKind::PushButton, "OK", Units(527, 7, 57, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(527, 24, 57, 14) },
        { IDC_MODULE_ORDER_UP, ControlKind::PushButton, "上へ", Units(527, 60, 57, 14) },
        { IDC_MODULE_ORDER_DOWN, ControlKind::PushButton, "下へ", Units(527, 77, 57, 14) },
        { IDC_MODULE_ORDER_POSITION, ControlKind::PushButton, "座標設定", Units(527, 100, 57, 14) },
        { IDC_MODULE_ORDER_VERTICAL, ControlKind::PushButton, "縦方向", Units(527, 140, 57, 14), 0, 0, true },
        { IDC_MODULE_ORDER_HORIZONTAL, ControlKind::PushButton, "横方向", Units(527, 157, 57, 14), 0, 0, true },
        { IDC_MODULE_ORDER_CHANNELS, ControlKind::PushButton, "条件ﾁｬﾈﾙ設定", Units(527, 180, 57, 14), 0, 0, true },
    };
    return dialog;
}

// The active view of the main frame, or null when there is no host, the main window is not a
// CFrameWnd or no view is active.
win::CView* MainView()
{
    CFrameHost* app = GetFrameHost();
    const auto* frame = app != nullptr ? dynamic_cast<const win::CFrameWnd*>(app->GetMainWindow()) : nullptr;
    return frame != nullptr ? frame->GetActiveView() : nullptr;
}

} // namespace

CDispModuleOrderSetDlg::CDispModuleOrderSetDlg(int page, int count, const int* indices, win::CWnd* parent)
    : CDialog(OrderSetTemplate(), parent)
    , m_page(page)
{
    // The indices are copied, so the caller's array need not outlive the constructor. A null array
    // or a count of zero or less gives an empty list.
    if (indices != nullptr && count > 0)
        m_indices.assign(indices, indices + count);
}

// Asked for anew at each use instead of being kept, so callers must check for null every time.
CGraphLayout* CDispModuleOrderSetDlg::Layout()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr ? app->GetCurrentLayout() : nullptr;
}

// Decides by the type name alone; callers still cast to CObjectLevelList before they touch the
// channel.
bool CDispModuleOrderSetDlg::IsLevelShape(const CDisplayObjectInfo* object)
{
    return object != nullptr && (object->ObjectName == kRectangleType || object->ObjectName == kCircleType);
}

void CDispModuleOrderSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_MODULE_ORDER_LIST, m_list);
}

BOOL CDispModuleOrderSetDlg::OnInitDialog()
{
    // The base call comes first, as it ties m_list to its control. CollectEntries must run before
    // the last two steps, which read m_typeName, m_mixed and m_entries.
    CDialog::OnInitDialog();
    SetUpList();
    CollectEntries();
    ShowShapeButtons();
    FillList();
    return TRUE;
}

void CDispModuleOrderSetDlg::SetUpList()
{
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.SetListFont(DefaultFixedPitchFont(kListFontHeight, FW_NORMAL));
    m_list.AddColumn("No.", 40, 0, LVCFMT_CENTER);
    m_list.AddColumn("モジュール名", 120, 1, LVCFMT_CENTER);
    m_list.AddColumn("識別子", 260, 2, LVCFMT_LEFT);
    // The column numbers set here are the ones FillList writes to: 3 to 6 for x, y, width and
    // height.
    int column = 3;
    for (const char* heading : { "座標X", "座標Y", "幅", "高さ" })
        m_list.AddColumn(heading, 60, column++, LVCFMT_CENTER);
}

// An index the page does not hold, or one given twice, is left out of the list and of the index list alike,
// so that entry i always stands for position index[i].
void CDispModuleOrderSetDlg::CollectEntries()
{
    const CGraphLayout* layout = Layout();
    std::vector<int> kept;
    std::set<int> seen;
    m_entries.clear();
    m_repaintRect = RECT {};
    m_mixed = false;
    for (const int index : m_indices) {
        CDisplayObjectInfo* object = layout != nullptr ? layout->GetObject(m_page, index) : nullptr;
        // The index is noted as seen only if the page has an object there; a second insert of the
        // same index fails and marks the duplicate.
        if (object == nullptr || !seen.insert(index).second) {
            WriteLog("選択表示オブジェクト一覧: ページ %d のオブジェクト %d は一覧にできません\n", m_page, index);
            continue;
        }
        kept.push_back(index);
        // The rectangle is a copy, so edits stay in the entry and Cancel leaves the object's
        // DrawRect alone.
        m_entries.push_back(Entry { index, object->DrawRect, object });
        // The repaint area takes the rectangle with its sides in order, while the entry keeps it
        // as stored, possibly with right less than left.
        m_repaintRect = RectGeometry::UnionOf(m_repaintRect, RectGeometry::Normalised(object->DrawRect));
        // The first kept object sets the type name; a later one of another type marks the list as
        // mixed.
        if (m_entries.size() == 1)
            m_typeName = object->ObjectName;
        else if (object->ObjectName != m_typeName)
            m_mixed = true;
    }
    m_indices = std::move(kept);
    m_repaintRect.left -= kRepaintMargin;
    m_repaintRect.top -= kRepaintMargin;
    m_repaintRect.right += kRepaintMargin;
    m_repaintRect.bottom += kRepaintMargin;
}

// The sort and channel buttons appear only when the listed objects are all rectangles or all
// circles and there are at least kShapeButtonsMinimum of them. A mix of rectangles and circles
// does not qualify.
void CDispModuleOrderSetDlg::ShowShapeButtons()
{
    const bool shapes = m_typeName == kRectangleType || m_typeName == kCircleType;
    if (m_mixed || !shapes || static_cast<int>(m_entries.size()) < kShapeButtonsMinimum)
        return;
    for (const int id : { IDC_MODULE_ORDER_VERTICAL, IDC_MODULE_ORDER_HORIZONTAL, IDC_MODULE_ORDER_CHANNELS }) {
        if (win::CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_SHOW);
    }
}

// Rewrites the cells of rows 0 to n - 1 in place. No row has to be removed, because the number of
// entries stays the same after CollectEntries.
void CDispModuleOrderSetDlg::FillList()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        const int row = static_cast<int>(i);
        std::string label;
        entry.Object->GetListLabel(label);
        m_list.SetCellText(row, 0, FormatText("%2d", row + 1));
        m_list.SetCellText(row, 1, entry.Object->ObjectName);
        m_list.SetCellText(row, 2, label);
        m_list.SetCellText(row, 3, FormatText("%d", int(entry.Rect.left)));
        m_list.SetCellText(row, 4, FormatText("%d", int(entry.Rect.top)));
        // Subtracted in 64 bits because the difference of two 32-bit edges can overflow:
        // 2000000000 less -2000000000 is 4000000000.
        m_list.SetCellText(row, 5, FormatText("%lld", static_cast<long long>(entry.Rect.right) - entry.Rect.left));
        m_list.SetCellText(row, 6, FormatText("%lld", static_cast<long long>(entry.Rect.bottom) - entry.Rect.top));
    }
}

// Selection belongs to row numbers, not to entries, so after a move it is cleared (-1 means all
// rows) and set again on the rows where the moved entries now are.
void CDispModuleOrderSetDlg::RefillSelecting(const std::vector<int>& rows, int visibleRow)
{
    m_list.SetItemSelected(-1, FALSE);
    FillList();
    m_list.EnsureVisible(visibleRow, FALSE);
    for (const int row : rows)
        m_list.SelectItem(row);
}

void CDispModuleOrderSetDlg::MoveUp()
{
    std::vector<int> selected;
    // With the top row selected nothing moves, which also keeps row - 1 from going below 0.
    if (m_list.GetSelectedItems(selected) == 0 || selected.front() == 0)
        return;
    std::vector<int> moved;
    // Going from the top down moves a block as one. With A B C D and rows 1 and 2 selected, the
    // swaps give B A C D and then B C A D, and rows 0 and 1 become selected.
    for (const int row : selected) {
        std::swap(m_entries[static_cast<std::size_t>(row - 1)], m_entries[static_cast<std::size_t>(row)]);
        moved.push_back(row - 1);
    }
    RefillSelecting(moved, selected.front() - 1);
}

void CDispModuleOrderSetDlg::MoveDown()
{
    std::vector<int> selected;
    const int last = static_cast<int>(m_entries.size()) - 1;
    if (m_list.GetSelectedItems(selected) == 0 || selected.back() >= last)
        return;
    std::vector<int> moved;
    // Goes from the bottom up, the reverse of MoveUp. With A B C D and rows 1 and 2 selected, the
    // swaps give A B D C and then A D B C. From the top down, B would be swapped twice and C would
    // end up above it.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        if (*row >= last)
            continue;
        std::swap(m_entries[static_cast<std::size_t>(*row)], m_entries[static_cast<std::size_t>(*row + 1)]);
        moved.push_back(*row + 1);
    }
    RefillSelecting(moved, selected.back() + 1);
}

void CDispModuleOrderSetDlg::EditPosition()
{
    const int row = m_list.GetFirstSelectedItem();
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    // The dialog works directly on the entry's rectangle, so the page sees the new position only
    // after OK in this window. With several rows selected, only the first is edited.
    CDispModulePosSetDlg dialog(&m_entries[static_cast<std::size_t>(row)].Rect, nullptr);
    if (dialog.DoModal() == IDOK)
        FillList();
}

void CDispModuleOrderSetDlg::OnSelectionChanged()
{
    const int row = m_list.GetFirstSelectedItem();
    // A row already announced is skipped, which saves repainting the view for repeated
    // notifications.
    if (row < 0 || row >= static_cast<int>(m_entries.size()) || row == m_lastAnnounced)
        return;
    // The page still has its old order while the dialog is open, so the object is named by the
    // index it was collected from, not by its row.
    if (CGraphLayout* layout = Layout())
        layout->SetCurrentObject(m_page, m_entries[static_cast<std::size_t>(row)].ObjectIndex);
    RepaintMainView();
    m_lastAnnounced = row;
}

// The rectangle is in page coordinates; the view shows them shifted by its scroll position.
void CDispModuleOrderSetDlg::RepaintMainView()
{
    win::CView* view = MainView();
    if (view == nullptr)
        return;
    // Shifts a copy, because m_repaintRect is used again at the next selection. With a scroll
    // position of 30, a left edge of 100 becomes 70. A view of another class gets the rectangle
    // unshifted.
    RECT area = m_repaintRect;
    if (const auto* pageView = dynamic_cast<const CVexa95View*>(view)) {
        const POINT scroll = pageView->GetScrollPosition();
        area.left -= scroll.x;
        area.right -= scroll.x;
        area.top -= scroll.y;
        area.bottom -= scroll.y;
    }
    view->InvalidateRect(&area, TRUE);
}

void CDispModuleOrderSetDlg::SortVertically()
{
    // Orders by left edge, then by top, so the list runs down one column before the next. Corners
    // (10,50), (80,0) and (10,20) become (10,20), (10,50), (80,0). Edges must match exactly to
    // share a column, and the stable sort keeps the order of equal corners.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return std::make_pair(a.Rect.left, a.Rect.top) < std::make_pair(b.Rect.left, b.Rect.top);
    });
    FillList();
}

void CDispModuleOrderSetDlg::SortHorizontally()
{
    // Orders by top edge, then by left, so the list runs along one row before the next: (10,50),
    // (80,0) and (10,20) become (80,0), (10,20), (10,50).
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return std::make_pair(a.Rect.top, a.Rect.left) < std::make_pair(b.Rect.top, b.Rect.left);
    });
    FillList();
}

// Offers the channel of the first listed shape as the starting choice, or 0 when the list is
// empty, the object is no level shape or it has no levels.
int CDispModuleOrderSetDlg::InitialChannel() const
{
    if (m_entries.empty() || !IsLevelShape(m_entries.front().Object))
        return 0;
    const auto* levels = dynamic_cast<const CObjectLevelList*>(m_entries.front().Object);
    return levels != nullptr && !levels->IsLevelListEmpty() ? levels->GetFirstLevelChannel() : 0;
}

// Nothing chosen changes nothing, and a shape whose channel would lie past the condition's last one keeps its own.
void CDispModuleOrderSetDlg::AssignChannels()
{
    COneChannelSelDlg dialog(InitialChannel(), this);
    if (dialog.DoModal() != IDOK)
        return;
    const int first = dialog.GetChannel();
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CConditionInfoAll* condition = host != nullptr ? host->GetCurrentCondition() : nullptr;
    if (first < 0 || condition == nullptr)
        return;
    const int channelCount = condition->GetChannelCount(0);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        CDisplayObjectInfo* object = m_entries[i].Object;
        auto* levels = IsLevelShape(object) ? dynamic_cast<CObjectLevelList*>(object) : nullptr;
        // Channels follow the list order, so a sort or move beforehand decides which shape gets
        // which. With first channel 5, 8 channels and five shapes, the first three get 5, 6 and 7
        // and the last two keep theirs.
        const int channel = first + static_cast<int>(i);
        if (levels == nullptr || channel >= channelCount)
            continue;
        levels->SetFirstLevelChannel(channel, condition->GetTagOrName(channel, true));
    }
    // Refilled because FillList asks the objects for their labels again, and a label may depend on
    // the channel.
    FillList();
}

// Takes the listed objects off the page and puts them back in list order on the same set of
// positions. It returns FALSE before changing anything if the page is gone or a position now holds
// an object that is not listed.
BOOL CDispModuleOrderSetDlg::WriteOrderToPage()
{
    CGraphLayout* layout = Layout();
    CDisplayObjectPageInfo* page = layout != nullptr ? layout->GetPage(m_page) : nullptr;
    if (page == nullptr)
        return FALSE;
    std::set<const CDisplayObjectInfo*> listed;
    for (const Entry& entry : m_entries)
        listed.insert(entry.Object);
    // Without this check, TakeObject below could remove an object the dialog never listed, and
    // that object would not be put back.
    for (const int index : m_indices) {
        if (listed.count(page->GetObject(index)) == 0)
            return FALSE;
    }
    std::vector<int> positions = m_indices;
    std::sort(positions.begin(), positions.end());
    // Back to front, so that the positions still to take stay where they were.
    std::map<const CDisplayObjectInfo*, std::unique_ptr<CDisplayObjectInfo>> taken;
    // With positions 2 and 5, taking 5 first leaves 2 valid; taking 2 first would move the other
    // object to 4. The map owns the objects until they are inserted again.
    for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
        std::unique_ptr<CDisplayObjectInfo> object = page->TakeObject(*position);
        const CDisplayObjectInfo* key = object.get();
        taken[key] = std::move(object);
    }
    // Front to back, so that each object lands on the position it is given.
    std::vector<std::pair<int, CDisplayObjectInfo*>> placed;
    // Pairs entry i with the position the i-th index had at the start: with indices {2, 5, 7} and
    // the entries now C, A, B, C goes to 2, A to 5 and B to 7.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        placed.emplace_back(m_indices[i], m_entries[i].Object);
    // The indices may have come in any order, so the pairs are sorted. CollectEntries dropped
    // duplicates, so no two share a position.
    std::sort(placed.begin(), placed.end());
    for (const auto& [position, object] : placed)
        page->InsertObjectAt(position, std::move(taken[object]));
    for (const Entry& entry : m_entries)
        entry.Object->DrawRect = entry.Rect;
    return TRUE;
}

// Closes with IDOK even when the page has changed and the new order is only logged as not applied.
void CDispModuleOrderSetDlg::OnOK()
{
    if (!WriteOrderToPage()) {
        WriteLog("選択表示オブジェクト一覧: ページ %d のオブジェクトが変わったため並び順を反映しません\n", m_page);
    } else {
        const int row = m_list.GetFirstSelectedItem();
        CGraphLayout* layout = Layout();
        // The objects are now in their new places, so the selected row's object is found at
        // m_indices[row], unlike in OnSelectionChanged, which runs before the order is written.
        if (row >= 0 && row < static_cast<int>(m_indices.size()) && layout != nullptr)
            layout->SetCurrentObject(m_page, m_indices[static_cast<std::size_t>(row)]);
    }
    EndDialog(IDOK);
}

BOOL CDispModuleOrderSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_MODULE_ORDER_LIST && code == kSelectionChanged) {
        OnSelectionChanged();
        return TRUE;
    }
    // Only button clicks pass this point. OK and Cancel are not in the switch and reach the base
    // class through its default case.
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_MODULE_ORDER_UP:
        MoveUp();
        return TRUE;
    case IDC_MODULE_ORDER_DOWN:
        MoveDown();
        return TRUE;
    case IDC_MODULE_ORDER_POSITION:
        EditPosition();
        return TRUE;
    case IDC_MODULE_ORDER_VERTICAL:
        SortVertically();
        return TRUE;
    case IDC_MODULE_ORDER_HORIZONTAL:
        SortHorizontally();
        return TRUE;
    case IDC_MODULE_ORDER_CHANNELS:
        AssignChannels();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CDispModuleOrderSetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    // A double click in the list does the same as the position button, for the first selected row.
    if (header != nullptr && header->idFrom == IDC_MODULE_ORDER_LIST && header->code == NM_DBLCLK) {
        EditPosition();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}
