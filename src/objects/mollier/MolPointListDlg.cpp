/*
 * Keeps a list control and the dialog's vector of points in step while the user adds, changes,
 * deletes and moves points. The row index is the index into Points(), so each handler changes both
 * sides together. Button clicks arrive in OnCommand, and a double click is turned into a click of
 * the change button. The derived dialog supplies the vector, the middle cells of a row and the
 * dialog that edits one point. The columns must be made before rows are filled in.
 */
#include "objects/mollier/MolPointListDlg.h"

#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "win/controls/ListViewTypes.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <utility>

namespace {

// Added to the measured width of a column's sample text; unlike the constants below it is not in
// dialog units.
constexpr int kColumnMargin = 15;
// Dialog units.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
// Serves as both the new state and the mask in Select, so the focus moves together with the
// selection.
constexpr UINT kSelection = LVIS_SELECTED | LVIS_FOCUSED;

} // namespace

bool IsThrottlingPoint(const MolChannelInfo& point)
{
    return point.RefH != 0;
}

// In this record H is a flag, not an enthalpy.
bool IsThrottlingPoint(const MolBaseInfo& point)
{
    return point.H != 0;
}

template <typename Point>
MolPointListDlg<Point>::MolPointListDlg(const win::DialogTemplate& dialogTemplate, UINT pictureId, win::CWnd* parent)
    : CDialog(dialogTemplate, parent)
    , m_picture(pictureId)
{
}

template <typename Point>
void MolPointListDlg<Point>::AddListControls(std::vector<win::DialogItem>& items, int listWidth, int noteWidth)
{
    using win::ControlKind;
    using win::Units;
    // The positions follow from the list's width: for 200 the buttons start at 7 + 200 + 7 = 214
    // and the picture at 214 + 50 + 8 = 272.
    const int buttons = kMargin + listWidth + kMargin;
    const int picture = buttons + kButtonWidth + 8;
    const std::vector<win::DialogItem> added {
        { IDC_MOL_POINT_LIST, ControlKind::ListCtrl, "", Units(kMargin, kMargin, listWidth, 120),
            LVS_REPORT | LVS_SHOWSELALWAYS },
        { IDC_MOL_POINT_ADD, ControlKind::PushButton, "追加", Units(buttons, 7, kButtonWidth, 14) },
        { IDC_MOL_POINT_CHANGE, ControlKind::PushButton, "変更", Units(buttons, 24, kButtonWidth, 14) },
        { IDC_MOL_POINT_DELETE, ControlKind::PushButton, "削除", Units(buttons, 41, kButtonWidth, 14) },
        { IDC_MOL_POINT_UP, ControlKind::PushButton, "上移動", Units(buttons, 65, kButtonWidth, 14) },
        { IDC_MOL_POINT_DOWN, ControlKind::PushButton, "下移動", Units(buttons, 82, kButtonWidth, 14) },
        { IDC_MOL_POINT_PICTURE, ControlKind::OwnerDrawButton, "", Units(picture, 7, 97, 82), WS_DISABLED },
        { 0, ControlKind::Static, kMolPointOrderNote, Units(kMargin, 131, noteWidth, 8) },
        { 0, ControlKind::Static, kMolThrottlingNote, Units(kMargin, 141, noteWidth, 8) },
    };
    items.insert(items.end(), added.begin(), added.end());
}

// Binds the two members to their controls; the list can be filled only after this has run.
template <typename Point> void MolPointListDlg<Point>::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_MOL_POINT_LIST, m_list);
    win::DDX_Control(pDX, IDC_MOL_POINT_PICTURE, m_picture);
}

template <typename Point> void MolPointListDlg<Point>::MakeColumns(const std::vector<Column>& columns)
{
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 0);
    int index = 1;
    for (const Column& column : columns)
        m_list.InsertColumn(
            index++, column.heading, column.format, m_list.MeasureText(column.sample).cx + kColumnMargin);
    // The remaining columns move down by one, so the first real column gets index 0, where SetRow
    // and Renumber write the row number.
    m_list.DeleteColumn(0);
}

// Adds to what the list already shows, so a second call without emptying it would double the rows.
template <typename Point> void MolPointListDlg<Point>::AppendRows()
{
    for (const Point& point : Points())
        AppendRow(point);
}

template <typename Point> void MolPointListDlg<Point>::SetRow(BOOL update, const Point& point, int row)
{
    if (!update) {
        const int count = m_list.GetItemCount();
        // The index the control returns replaces the one asked for, since the cells and the number
        // are written by it: -1 on a list of three rows appends row 3, numbered 04.
        row = m_list.InsertItem(row < 0 || row > count ? count : row, std::string());
        if (row < 0)
            return;
    }
    // The cells go in by position: the number, the derived dialog's cells, then the throttling
    // mark. The columns given to MakeColumns must have the same order and count.
    std::vector<std::string> cells { FormatText("%02d", row + 1) };
    for (std::string& cell : PointCells(point))
        cells.push_back(std::move(cell));
    cells.emplace_back(IsThrottlingPoint(point) ? "■" : "□");
    for (std::size_t column = 0; column < cells.size(); ++column)
        m_list.SetItemText(row, static_cast<int>(column), cells[column]);
}

template <typename Point> void MolPointListDlg<Point>::AppendRow(const Point& point)
{
    SetRow(FALSE, point, -1);
}

// The rows below keep their old numbers until Renumber is called.
template <typename Point> void MolPointListDlg<Point>::InsertRow(int row, const Point& point)
{
    SetRow(FALSE, point, row);
}

template <typename Point> void MolPointListDlg<Point>::UpdateRow(int row, const Point& point)
{
    SetRow(TRUE, point, row);
}

template <typename Point> void MolPointListDlg<Point>::DeleteRow(int row)
{
    m_list.DeleteItem(row);
}

template <typename Point> void MolPointListDlg<Point>::Renumber()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetItemText(row, 0, FormatText("%02u", static_cast<unsigned>(row + 1)));
}

template <typename Point> std::vector<int> MolPointListDlg<Point>::GetSelectedRows() const
{
    std::vector<int> rows;
    // Starting from -1 includes row 0, and each search goes on after the last hit. This gives the
    // ascending order that deleting and moving depend on.
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

// An empty list passes. The handlers for adding, changing and moving do not call this, so a
// throttling point may stand first while the list is being edited.
template <typename Point> BOOL MolPointListDlg<Point>::CheckFirstPoint()
{
    const std::vector<Point>& points = Points();
    if (points.empty() || !IsThrottlingPoint(points.front()))
        return TRUE;
    ShowMessageBox(this, "プロット1には、絞り膨張を設定できません。\n", "警告", MB_OK | MB_ICONWARNING);
    return FALSE;
}

template <typename Point> BOOL MolPointListDlg<Point>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_MOL_POINT_ADD:
        OnAdd();
        return TRUE;
    case IDC_MOL_POINT_CHANGE:
        OnChange();
        return TRUE;
    case IDC_MOL_POINT_DELETE:
        OnDelete();
        return TRUE;
    case IDC_MOL_POINT_UP:
        OnMoveUp();
        return TRUE;
    case IDC_MOL_POINT_DOWN:
        OnMoveDown();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

template <typename Point> BOOL MolPointListDlg<Point>::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_MOL_POINT_LIST && header->code == NM_DBLCLK) {
        // Posted rather than called, so the point dialog opens after the list's notification has
        // returned. Without a selected row OnChange does nothing.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_MOL_POINT_CHANGE, BN_CLICKED), 0);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

template <typename Point> void MolPointListDlg<Point>::OnAdd()
{
    std::vector<Point>& points = Points();
    // Tested before the point dialog opens, so the user does not fill in a point that cannot be
    // kept: with 11 points a twelfth is accepted, with 12 the warning appears.
    if (points.size() >= static_cast<std::size_t>(kMaxPoints)) {
        ShowMessageBox(this, FormatText("%d 件以上登録できません。\n", kMaxPoints), "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    Point point;
    if (!EditPoint(-1, point))
        return;
    points.push_back(point);
    AppendRow(point);
    m_list.EnsureVisible(m_list.GetItemCount() - 1);
}

template <typename Point> void MolPointListDlg<Point>::OnChange()
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
        return;
    // With several rows selected only the topmost is edited.
    const int row = rows.front();
    Point point;
    if (!EditPoint(row, point))
        return;
    Points()[static_cast<std::size_t>(row)] = point;
    UpdateRow(row, point);
}

template <typename Point> void MolPointListDlg<Point>::OnDelete()
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.empty()
        || ShowMessageBox(this, "選択項目を削除しますか？", "確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
            != IDYES)
        return;
    std::vector<Point>& points = Points();
    // From the last row to the first, so that the indices still to come stay valid: for rows 1 and
    // 3, removing 1 first would move the other to 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        points.erase(points.begin() + *row);
        DeleteRow(*row);
    }
    Renumber();
}

template <typename Point> void MolPointListDlg<Point>::Select(int row, bool selected)
{
    m_list.SetItemState(row, selected ? kSelection : 0, kSelection);
}

template <typename Point> void MolPointListDlg<Point>::SwapWithNeighbour(int row, int offset)
{
    std::vector<Point>& points = Points();
    const int other = row + offset;
    std::swap(points[static_cast<std::size_t>(row)], points[static_cast<std::size_t>(other)]);
    // Both rows are written again in place, so the contents change places while each row shows the
    // number of its own position.
    UpdateRow(row, points[static_cast<std::size_t>(row)]);
    UpdateRow(other, points[static_cast<std::size_t>(other)]);
    Select(row, false);
    Select(other, true);
}

template <typename Point> void MolPointListDlg<Point>::OnMoveUp()
{
    const std::vector<int> rows = GetSelectedRows();
    // The selection moves as a whole or not at all: with the top row in it nothing moves.
    if (rows.empty() || rows.size() == Points().size() || rows.front() == 0)
        return;
    // The ascending order keeps the selected points together. With A B C D and rows 2 and 3
    // selected, the swaps give A C B D and then A C D B; the reverse order would give A D B C.
    for (const int row : rows)
        SwapWithNeighbour(row, -1);
    m_list.EnsureVisible(rows.front() - 1);
    Renumber();
}

template <typename Point> void MolPointListDlg<Point>::OnMoveDown()
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.empty() || rows.size() == Points().size() || rows.back() == static_cast<int>(Points().size()) - 1)
        return;
    // Downward the last row must go first: with A B C and rows 0 and 1 selected, the swaps give A
    // C B and then C A B.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        SwapWithNeighbour(*row, 1);
    m_list.EnsureVisible(rows.front() + 1);
    Renumber();
}

template class MolPointListDlg<MolChannelInfo>;
template class MolPointListDlg<MolBaseInfo>;
