#include "app/shared/CAlarmListDlg.h"

#include "app/shared/CHistoryListText.h"
#include "app/shared/CVexa95AppBase.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kHeadingMargin = 15;
constexpr char kHeading[] = "＊＊＊＊＊＊＊　ア　ラ　ー　ム　履　歴　＊＊＊＊＊＊＊";
constexpr const char* kRowFormats[] = { "%23s ", "%1s ", "%3s:", "%32s ", "%12s ", "%10s" };

win::DialogTemplate AlarmListTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_ALARM_LIST;
    dialog.caption = "アラーム履歴";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 460;
    dialog.cy = 240;
    dialog.resizable = true;
    dialog.items = {
        { IDC_ALARM_LIST, ControlKind::ListCtrl, "", Units(7, 7, 386, 226), LVS_REPORT | LVS_SHOWSELALWAYS },
        { IDOK, ControlKind::PushButton, "表示", Units(399, 7, 54, 14), 0, 0, true },
        { IDC_ALARM_LIST_PRINT, ControlKind::PushButton, "印刷", Units(399, 24, 54, 14) },
        { IDCANCEL, ControlKind::PushButton, "閉じる", Units(399, 41, 54, 14) },
        { IDC_ALARM_LIST_PREVIOUS, ControlKind::PushButton, "<<", Units(399, 219, 25, 14) },
        { IDC_ALARM_LIST_NEXT, ControlKind::PushButton, ">>", Units(428, 219, 25, 14) },
    };
    return dialog;
}

} // namespace

CAlarmListDlg::CAlarmListDlg(CConditionInfoAll* condition, win::CWnd* parent)
    : CHistoryListDlg(AlarmListTemplate(), kPlacementSection, parent)
    , m_condition(condition)
{
    if (CVexa95AppBase* app = GetApp())
        app->ListAlarmFiles(m_files);
    std::sort(m_files.begin(), m_files.end());
    std::reverse(m_files.begin(), m_files.end());
}

CAlarmListDlg::CAlarmListDlg(CConditionInfoAll* condition, AlarmRows rows, win::CWnd* parent)
    : CHistoryListDlg(AlarmListTemplate(), kPlacementSection, parent)
    , m_condition(condition)
    , m_viewerForm(true)
    , m_rows(std::move(rows))
{
    // The time texts sort as times.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const auto& a, const auto& b) {
        const std::string& left = a.empty() ? std::string() : a.front();
        const std::string& right = b.empty() ? std::string() : b.front();
        return left > right;
    });
}

long long CAlarmListDlg::GetSelectedTime(short* milliseconds) const
{
    if (milliseconds != nullptr)
        *milliseconds = m_selectedMilliseconds;
    return m_selectedTime;
}

void CAlarmListDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_ALARM_LIST, m_list);
}

BOOL CAlarmListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpResizer();
    if (m_files.size() < 2) {
        GetDlgItem(IDC_ALARM_LIST_PREVIOUS)->EnableWindow(FALSE);
        GetDlgItem(IDC_ALARM_LIST_NEXT)->EnableWindow(FALSE);
    }
    PrepareList();
    InsertColumns();
    LoadLayout();
    if (m_viewerForm ? m_rows.empty() : m_files.empty()) {
        ShowMessageBox(this, "警報履歴はありません。", "警告", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (m_viewerForm)
        ShowRows();
    else
        LoadCurrentFile();
    return TRUE;
}

void CAlarmListDlg::SetUpResizer()
{
    m_resize.Attach(this);
    m_resize.AddControl(IDC_ALARM_LIST, 0, 0, 1, 1, false);
    for (int id : { IDOK, IDCANCEL, IDC_ALARM_LIST_PRINT })
        m_resize.AddControl(id, 1, 0, 0, 0, false);
    for (int id : { IDC_ALARM_LIST_PREVIOUS, IDC_ALARM_LIST_NEXT })
        m_resize.AddControl(id, 1, 1, 0, 0, false);
}

// The list left-aligns a column made at index 0, so the time column is made
// second and the one before it deleted again.
void CAlarmListDlg::InsertColumns()
{
    const bool subSecond = m_condition != nullptr && m_condition->GetCondition() != nullptr
        && m_condition->GetCondition()->Interval < 1000;
    const std::string samples[kColumns] = { subSecond ? "2008/08/08 08:08:08.000" : "2008/08/08 08:08:08", "ｱﾗｰﾑNo.",
        "ﾁｬﾈﾙNo.", std::string(20, 'X'), std::string(12, 'X'), "-888.888" };
    const char* headings[kColumns] = { "時刻", "ｱﾗｰﾑNo.", "ﾁｬﾈﾙNo.", "ﾁｬﾈﾙ名", "タイプ", "測定値" };
    const int formats[kColumns]
        = { LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_RIGHT };
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 0);
    for (int column = 0; column < kColumns; ++column) {
        m_widths[column] = m_list.MeasureText(samples[column]).cx + kHeadingMargin;
        m_list.InsertColumn(column + 1, headings[column], formats[column], m_widths[column]);
    }
    m_list.DeleteColumn(0);
}

void CAlarmListDlg::LoadCurrentFile()
{
    m_list.DeleteAllItems();
    m_rows.clear();
    if (m_current < 0 || m_current >= static_cast<int>(m_files.size()))
        return;
    if (CVexa95AppBase* app = GetApp())
        app->ReadAlarmFile(m_files[static_cast<std::size_t>(m_current)], m_rows);
    std::reverse(m_rows.begin(), m_rows.end());
    ShowRows();
}

void CAlarmListDlg::ShowRows()
{
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        const std::vector<std::string>& texts = m_rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < kColumns; ++column)
            m_list.SetCellText(row, column,
                column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)] : std::string());
    }
}

void CAlarmListDlg::MoveTo(int file)
{
    if (file < 0 || file >= static_cast<int>(m_files.size()) || file == m_current)
        return;
    m_current = file;
    LoadCurrentFile();
}

std::vector<std::string> CAlarmListDlg::PrintLines() const
{
    std::vector<std::string> lines { kHeading, std::string() };
    for (const std::vector<std::string>& texts : m_rows) {
        std::string line;
        for (std::size_t column = 0; column < static_cast<std::size_t>(kColumns); ++column) {
            std::string cell = column < texts.size() ? texts[column] : std::string();
            if (column == 3)
                cell = win::TruncateBytes(cell, kPrintedNameBytes);
            line += FormatText(kRowFormats[column], cell.c_str());
        }
        lines.push_back(line);
    }
    return lines;
}

void CAlarmListDlg::PrintRows()
{
    if (m_rows.empty()) {
        ShowMessageBox(this, "アラーム履歴データはありません。", "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    CHistoryListText::Print(this, kPrintFileName, PrintLines(), "アラーム履歴印刷");
}

BOOL CAlarmListDlg::ParseAlarmTime(const std::string& text, long long& seconds, short& milliseconds)
{
    if (text.size() != 19 && text.size() != 23)
        return FALSE;
    const auto number = [&text](std::size_t at, std::size_t length) {
        return std::atoi(text.substr(at, length).c_str());
    };
    seconds = MakeTime64(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2));
    milliseconds = static_cast<short>(text.size() >= 20 && text[19] == '.' ? number(20, 3) : 0);
    return TRUE;
}

void CAlarmListDlg::OnOK()
{
    if (!m_viewerForm || ChooseSelectedTime())
        CHistoryListDlg::OnOK();
}

BOOL CAlarmListDlg::ChooseSelectedTime()
{
    std::vector<int> selected;
    if (m_list.GetSelectedItems(selected) == 0) {
        ShowMessageBox(this, "履歴が選択されていません。", "警告", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    const std::size_t row = static_cast<std::size_t>(selected.front());
    long long seconds = 0;
    short milliseconds = 0;
    if (row >= m_rows.size() || m_rows[row].empty() || !ParseAlarmTime(m_rows[row].front(), seconds, milliseconds)) {
        ShowMessageBox(this, "時刻情報取得に失敗しました。", "警告", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (seconds < 0)
        return FALSE;
    m_selectedTime = seconds;
    m_selectedMilliseconds = milliseconds;
    return TRUE;
}

BOOL CAlarmListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ALARM_LIST_PREVIOUS:
            MoveTo(m_current - 1);
            return TRUE;
        case IDC_ALARM_LIST_NEXT:
            MoveTo(m_current + 1);
            return TRUE;
        case IDC_ALARM_LIST_PRINT:
            PrintRows();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
