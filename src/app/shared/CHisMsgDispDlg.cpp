/*
 * Shows a private copy of a condition's message history and, in the viewer form, lets the user
 * edit it. The list never holds records itself: BuildView puts history indexes into m_view in
 * display order, FillRows writes one row per index, and SelectedIndexes goes back from rows to
 * indexes. Whatever adds, removes or reorders records must therefore run BuildView before
 * FillRows. Edits set m_edited, and ConfirmEdits turns them into m_modified once the user accepts
 * them on leaving.
 */
#include "app/shared/CHisMsgDispDlg.h"

#include "app/shared/CHistoryListText.h"
#include "app/shared/CVexa95AppBase.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "model/CHisMsgFreeDlg.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

constexpr int kHeadingMargin = 15;
constexpr char kHeading[] = "＊＊＊＊＊＊＊　　メ ッ セ ー ジ 履 歴　　＊＊＊＊＊＊＊";

win::DialogTemplate MessageListTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_HIS_MSG_DISP;
    dialog.caption = "メッセージ履歴";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 460;
    dialog.cy = 240;
    dialog.resizable = true;
    dialog.items = {
        { IDC_HIS_MSG_LIST, ControlKind::ListCtrl, "", Units(7, 7, 386, 226), LVS_REPORT | LVS_SHOWSELALWAYS },
        { IDOK, ControlKind::PushButton, "表示", Units(399, 7, 54, 14), 0, 0, true },
        { IDC_HIS_MSG_CHANGE, ControlKind::PushButton, "変更", Units(399, 24, 54, 14), 0, 0, true },
        { IDC_HIS_MSG_DELETE, ControlKind::PushButton, "削除", Units(399, 41, 54, 14), 0, 0, true },
        { IDC_HIS_MSG_PRINT, ControlKind::PushButton, "印刷", Units(399, 58, 54, 14) },
        { IDCANCEL, ControlKind::PushButton, "閉じる", Units(399, 75, 54, 14) },
    };
    return dialog;
}

} // namespace

// Copies the history, so edits do not touch the condition. With no condition the history stays
// empty and the dialog still opens.
CHisMsgDispDlg::CHisMsgDispDlg(CConditionInfoAll* condition, int direction, win::CWnd* parent)
    : CHistoryListDlg(MessageListTemplate(), kPlacementSection, parent)
    , m_condition(condition)
    , m_direction(direction)
{
    if (m_condition != nullptr && m_condition->GetCondition() != nullptr) {
        m_history.CopyFrom(m_condition->GetCondition()->HisMsg);
        // An interval of 500 shows milliseconds, one of 1000 does not.
        m_withMilliseconds = m_condition->GetCondition()->Interval < 1000;
    }
    BuildView();
}

CHisMsgDispDlg::CHisMsgDispDlg(ViewerForm, CConditionInfoAll* condition, int direction, win::CWnd* parent)
    : CHisMsgDispDlg(condition, direction, parent)
{
    m_viewerForm = true;
}

int CHisMsgDispDlg::GetSelectedIndex() const
{
    return m_selected;
}

BOOL CHisMsgDispDlg::IsModified() const
{
    return m_modified;
}

// Refers to the dialog's own copy, so it is valid only as long as the dialog object. Edits are in
// it even if the user refused them; IsModified tells the difference.
CHisMsgInfo& CHisMsgDispDlg::GetHistory()
{
    return m_history;
}

void CHisMsgDispDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_HIS_MSG_LIST, m_list);
}

BOOL CHisMsgDispDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpResizer();
    PrepareList();
    InsertColumns();
    // The columns must exist before the stored layout is applied to the list.
    LoadLayout();
    FillRows();
    // Change and delete belong to the viewer form; OnCommand ignores them in the other form as
    // well.
    if (m_viewerForm) {
        for (int id : { IDC_HIS_MSG_CHANGE, IDC_HIS_MSG_DELETE })
            GetDlgItem(id)->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

// Asks only if something was edited. Yes alone sets m_modified; no leaves it and lets the caller
// decide. Cancel is the default button, and any other answer also counts as cancelled.
int CHisMsgDispDlg::ConfirmEdits()
{
    if (!m_edited)
        return 0;
    switch (ShowMessageBox(this, "履歴が変更されました。表示更新しますか？", "確認",
        MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES:
        m_modified = TRUE;
        return 1;
    case IDNO:
        return 2;
    default:
        return -1;
    }
}

// Translates rows through m_view: with m_view {2, 0, 1}, row 0 gives history index 2. The result
// is in row order, and an empty one has already been reported to the user, so callers just return.
std::vector<int> CHisMsgDispDlg::SelectedIndexes()
{
    std::vector<int> rows;
    m_list.GetSelectedItems(rows);
    std::vector<int> indexes;
    for (int row : rows)
        if (row >= 0 && row < static_cast<int>(m_view.size()))
            indexes.push_back(m_view[static_cast<std::size_t>(row)]);
    if (indexes.empty())
        ShowMessageBox(this, "履歴が選択されていません。", "警告", MB_OK | MB_ICONWARNING);
    return indexes;
}

// In the plain form OK simply closes and m_selected stays -1. The viewer form needs a selected
// message and accepted edits, since the index it returns refers to the edited history. The
// selection is checked first, so the question about edits does not appear in vain.
void CHisMsgDispDlg::OnOK()
{
    if (!m_viewerForm) {
        CHistoryListDlg::OnOK();
        return;
    }
    const std::vector<int> indexes = SelectedIndexes();
    if (indexes.empty())
        return;
    const int confirmed = ConfirmEdits();
    if (confirmed == -1)
        return;
    if (confirmed == 2) {
        ShowMessageBox(this, "更新しないと、表示できません。", "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    // With several rows selected, the topmost one counts.
    m_selected = indexes.front();
    CHistoryListDlg::OnOK();
}

// The plain form closes without a question. In the viewer form only a cancelled question keeps the
// dialog open; refused edits close it with m_modified still FALSE.
void CHisMsgDispDlg::OnCancel()
{
    if (!m_viewerForm || ConfirmEdits() != -1)
        CHistoryListDlg::OnCancel();
}

void CHisMsgDispDlg::OnChangeMessage()
{
    const std::vector<int> indexes = SelectedIndexes();
    // Only the first selected message is changed. The pointer leads into m_history, so the
    // assignments below edit the copy directly.
    CHisMsgDat* record = indexes.empty() ? nullptr : m_history.GetAt(indexes.front());
    if (record == nullptr)
        return;
    CHisMsgFreeDlg dialog(record->GetTime(), this);
    dialog.SetTitle("メッセージ変更");
    dialog.SetMessage(record->Message);
    if (dialog.DoModal() != IDOK)
        return;
    record->Message = dialog.GetMessage();
    // The edit dialog works in seconds and the record in milliseconds: 5 becomes 5000.
    record->TimeMil = dialog.GetTime() * 1000;
    FillRows();
    m_edited = TRUE;
}

// From the highest index down, so that no removal moves an index still to come.
void CHisMsgDispDlg::OnDeleteMessages()
{
    std::vector<int> indexes = SelectedIndexes();
    if (indexes.empty())
        return;
    if (ShowMessageBox(this, "メッセージを削除しますか？", "確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Sorting through reverse iterators gives descending order: {1, 4, 2} becomes {4, 2, 1}.
    std::sort(indexes.rbegin(), indexes.rend());
    for (int index : indexes)
        m_history.RemoveAt(index);
    // The removals have shifted the indexes, so the old m_view no longer fits the history.
    BuildView();
    FillRows();
    m_edited = TRUE;
}

void CHisMsgDispDlg::SetUpResizer()
{
    m_resize.Attach(this);
    m_resize.AddControl(IDC_HIS_MSG_LIST, 0, 0, 1, 1, false);
    for (int id : { IDOK, IDCANCEL, IDC_HIS_MSG_CHANGE, IDC_HIS_MSG_DELETE, IDC_HIS_MSG_PRINT })
        m_resize.AddControl(id, 1, 0, 0, 0, false);
}

// A list view keeps the column inserted first left-aligned. An empty placeholder takes that place
// and is deleted at the end, so the time column can be centred. Afterwards time is column 0 and
// the message column 1, the numbers FillRows uses.
void CHisMsgDispDlg::InsertColumns()
{
    // A sample as long as the real times sets the width, with milliseconds only when they are
    // shown.
    const char* sample = m_withMilliseconds ? "2008/08/08 08:08:08.000" : "2008/08/08 08:08:08";
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, "時刻", LVCFMT_CENTER, m_list.MeasureText(sample).cx + kHeadingMargin);
    m_list.InsertColumn(2, "メッセージ", LVCFMT_LEFT, m_list.MeasureText(std::string(64, 'X')).cx + kHeadingMargin);
    m_list.DeleteColumn(0);
}

// Any direction other than 0 sorts descending.
void CHisMsgDispDlg::BuildView()
{
    m_history.GetSortedIndexes(m_keys, m_direction != 0 ? TRUE : FALSE, m_view);
}

std::string CHisMsgDispDlg::TimeText(const CHisMsgDat& record) const
{
    int milliseconds = 0;
    const INT64 seconds = record.GetTime(&milliseconds);
    return CHistoryListText::FormatTime(seconds, milliseconds, m_withMilliseconds);
}

void CHisMsgDispDlg::FillRows()
{
    m_list.DeleteAllItems();
    int row = 0;
    for (int index : m_view) {
        const CHisMsgDat* record = m_history.GetAt(index);
        if (record == nullptr)
            continue;
        m_list.SetCellText(row, 0, TimeText(*record));
        m_list.SetCellText(row, 1, CHistoryListText::OneLine(record->Message));
        ++row;
    }
}

// The first key toggles the direction; another key moves to the front and
// sorts ascending.
void CHisMsgDispDlg::SortByColumn(int column)
{
    const int key = column == 0 ? kTimeKey : kTextKey;
    if (!m_keys.empty() && m_keys.front() == key) {
        m_direction = m_direction != 0 ? 0 : 1;
    } else {
        const auto found = std::find(m_keys.begin(), m_keys.end(), key);
        if (found != m_keys.end())
            std::rotate(m_keys.begin(), found, found + 1);
        m_direction = 0;
    }
    BuildView();
    FillRows();
}

// Builds its own ascending time order and leaves m_view alone, so the printout does not depend on
// how the list is sorted. The heading and an empty line come first.
std::vector<std::string> CHisMsgDispDlg::PrintLines() const
{
    std::vector<int> byTime;
    m_history.GetSortedIndexes({ kTimeKey }, FALSE, byTime);
    std::vector<std::string> lines { kHeading, std::string() };
    for (int index : byTime) {
        const CHisMsgDat* record = m_history.GetAt(index);
        if (record != nullptr)
            lines.push_back(
                FormatText("%23s ", TimeText(*record).c_str()) + CHistoryListText::OneLine(record->Message));
    }
    return lines;
}

void CHisMsgDispDlg::PrintHistory()
{
    // An empty history is reported instead of printing a page with just the heading.
    if (m_history.GetCount() == 0) {
        ShowMessageBox(this, "メッセージ履歴データはありません。", "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    CHistoryListText::Print(this, kPrintFileName, PrintLines(), "メッセージ履歴印刷");
}

BOOL CHisMsgDispDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_HIS_MSG_LIST && header->code == LVN_COLUMNCLICK) {
        SortByColumn(reinterpret_cast<const win::NMLISTVIEW*>(lParam)->iSubItem);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// Handles the three buttons of its own; OK and close go on to the base class. Change and delete
// count as handled even in the plain form, where they do nothing.
BOOL CHisMsgDispDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_HIS_MSG_PRINT:
            PrintHistory();
            return TRUE;
        case IDC_HIS_MSG_CHANGE:
            if (m_viewerForm)
                OnChangeMessage();
            return TRUE;
        case IDC_HIS_MSG_DELETE:
            if (m_viewerForm)
                OnDeleteMessages();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
