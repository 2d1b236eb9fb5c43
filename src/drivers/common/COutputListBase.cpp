/*
 * Builds the list dialog's template in memory from a layout record and runs its buttons. The
 * setting button and a double click on the list share one path, which collects the selected rows
 * and hands them to EditRows of the derived class. Send and receive check that the unit may be
 * reached, open the driver, call the derived class's record hooks and close the driver again
 * whether the exchange worked or not. The control ids chosen at construction decide which list and
 * setting button the handlers answer to.
 */
#include "drivers/common/COutputListBase.h"

#include "acquisition/engine/CV4Logger.h"
#include "core/DrawUtility.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "win/controls/ListViewTypes.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/WinMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>

namespace {

constexpr int kListFontHeight = 14;
constexpr int kButtonWidth = 50;
constexpr std::size_t kMostEditedRows = 60;

win::DialogTemplate ListTemplate(const COutputListBase::Layout& layout)
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate t;
    t.id = layout.id;
    t.caption = layout.caption;
    t.cx = layout.width;
    t.cy = layout.height;
    t.fontName = layout.fontName;
    // The list takes what the button column leaves, with gaps of 7 units. A width of 300 puts the
    // buttons at 243 and makes the list 229 wide, so it ends at 236.
    const int buttonLeft = layout.width - 7 - kButtonWidth;
    const int listId = layout.doList ? COutputListBase::kDoList : COutputListBase::kAoList;
    // Owner-drawn rows are painted by the list's parent on WM_DRAWITEM; the DO list keeps the
    // control's own painting and clickable headings.
    const DWORD ownerDrawn = layout.doList ? 0 : LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER;
    t.items = {
        { listId, ControlKind::ListCtrl, "", Units(7, 7, buttonLeft - 14, layout.height - 14),
            LVS_REPORT | LVS_SHOWSELALWAYS | ownerDrawn | WS_BORDER },
        { IDOK, ControlKind::PushButton, "OK", Units(buttonLeft, 7, kButtonWidth, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(buttonLeft, 24, kButtonWidth, 14) },
        { layout.doList ? COutputListBase::kDoSetting : COutputListBase::kAoSetting, ControlKind::PushButton, "設定",
            Units(buttonLeft, 48, kButtonWidth, 14) },
    };
    // Without these two items GetDlgItem finds no such button, which OnInitDialog allows for.
    if (layout.unitButtons) {
        t.items.push_back(
            { COutputListBase::kSendButton, ControlKind::PushButton, "送信", Units(buttonLeft, 72, kButtonWidth, 14) });
        t.items.push_back({ COutputListBase::kReceiveButton, ControlKind::PushButton, "受信",
            Units(buttonLeft, 89, kButtonWidth, 14) });
    }
    return t;
}

} // namespace

COutputListBase::COutputListBase(const Layout& layout, const Unit& unit, win::CWnd* parent)
    : CDialog(ListTemplate(layout), parent)
    , m_doList(layout.doList)
    , m_listId(layout.doList ? kDoList : kAoList)
    , m_settingId(layout.doList ? kDoSetting : kAoSetting)
    , m_unit(unit)
{
}

void COutputListBase::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, m_listId, m_list);
}

BOOL COutputListBase::OnInitDialog()
{
    // The base call comes first: columns and rows go into m_list, which DoDataExchange has to
    // attach to its control beforehand.
    CDialog::OnInitDialog();
    SetupColumns();
    ShowRows();
    CDriverHost* host = GetDriverHost();
    // Having no host counts as not measuring, so the buttons stay enabled.
    const bool measuring = host != nullptr && host->IsMeasuring();
    for (int id : { kSendButton, kReceiveButton }) {
        if (measuring && GetDlgItem(id) != nullptr)
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    return TRUE;
}

void COutputListBase::SetupSampleColumns(win::CWnd& dialog, CListCtrlEx& list, const std::vector<SampleColumn>& columns)
{
    // Keeps the selected rows visible while another control, such as a button, has the focus.
    list.ModifyStyle(0, LVS_SHOWSELALWAYS);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    LOGFONT font {};
    if (win::CFont* own = dialog.GetFont())
        own->GetLogFont(&font);
    // Scaling works for either sign of the height: -12 becomes -15, and -13 becomes -16 because
    // the cast drops the fraction. Without a dialog font the height stays 0, GDI's default.
    font.lfHeight = static_cast<LONG>(font.lfHeight * 1.25);
    // The font is set before the columns are made because their widths are measured from the
    // sample texts.
    list.SetListFont(font);
    // A column made at index 0 is left-aligned whatever its format: a
    // placeholder there lets the first real column be centred too.
    list.InsertColumnFormat(0, "", LVCFMT_CENTER, 0, 0);
    int index = 1;
    for (const SampleColumn& column : columns) {
        list.InsertColumnFormat(index, column.heading, LVCFMT_CENTER, list.GetTextColumnWidth(column.sample), index);
        ++index;
    }
    // Removing the placeholder moves the real columns down by one, so the first given column ends
    // at index 0.
    list.DeleteColumn(0);
}

void COutputListBase::SetupHeadingColumns(CListCtrlEx& list, const std::vector<const char*>& headings)
{
    LOGFONT font = DefaultFixedPitchFont(kListFontHeight, FW_NORMAL);
    win::SetFaceName(font, DriverListFontFace());
    list.SetListFont(font);
    int index = 0;
    for (const char* heading : headings)
        list.AddColumn(heading, 0, index++, LVCFMT_CENTER);
}

// The default reports failure, so a list with unit buttons has to override it; otherwise OnSend
// closes the line and shows its failure box.
bool COutputListBase::SendRecords()
{
    return false;
}

// As with SendRecords, the default makes OnReceive report a failure and skip the reload.
bool COutputListBase::ReceiveRecords()
{
    return false;
}

BOOL COutputListBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id == m_settingId) {
        OnSetting();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == kSendButton) {
        OnSend();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == kReceiveButton) {
        OnReceive();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL COutputListBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header != nullptr && static_cast<int>(header->idFrom) == m_listId && header->code == NM_DBLCLK) {
        // Posted, not called, so that the list's notification returns before a detail dialog
        // opens. It arrives in OnCommand as an ordinary click on the setting button.
        PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(m_settingId), BN_CLICKED), 0);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void COutputListBase::OnSetting()
{
    std::vector<int> rows;
    m_list.GetSelectedItems(rows);
    // Keeps the promise to EditRows that there is a first row to read.
    if (rows.empty())
        return;
    if (RefillsAfterEditing())
        rows.resize(std::min(rows.size(), kMostEditedRows));
    EditRows(rows);
}

bool COutputListBase::IsReachable()
{
    if (m_unit.driver->IsEnabled())
        return true;
    ShowMessageBox(this, m_unit.detachWarning, "警告", MB_OK | MB_ICONWARNING);
    return false;
}

bool COutputListBase::OpenLine()
{
    if (m_unit.driver->Open())
        return true;
    ShowMessageBox(
        this, FormatText("接続に失敗しました。%s\n", m_unit.driver->GetConnectionText().c_str()), "エラー",
        MB_OK | MB_ICONERROR);
    return false;
}

// The format must hold exactly one %s, for the driver's reason.
void COutputListBase::TellFailure(const char* format)
{
    // The reason is copied before Close so that closing cannot replace it, and the box appears
    // only after the line is released.
    const std::string text = m_unit.driver->GetErrorText();
    m_unit.driver->Close();
    ShowMessageBox(this, FormatText(format, text.c_str()), "エラー", MB_OK | MB_ICONERROR);
}

void COutputListBase::OnSend()
{
    // The administrator check comes first and applies to sending alone; OnReceive does not ask for
    // it.
    if (!HostAdmitsAdministrator() || !IsReachable())
        return;
    // Exactly one of the two copies runs. When this one does, the edited records are in the driver
    // even if opening then fails.
    if (m_unit.copiesBeforeOpening)
        CopyRecordsIntoDriver();
    win::CWaitCursor wait;
    if (!OpenLine())
        return;
    if (!m_unit.copiesBeforeOpening)
        CopyRecordsIntoDriver();
    if (!SendRecords()) {
        TellFailure("送信に失敗しました。\n\n%s\n");
        return;
    }
    m_unit.driver->Close();
}

void COutputListBase::OnReceive()
{
    if (!IsReachable())
        return;
    win::CWaitCursor wait;
    if (!OpenLine())
        return;
    if (!ReceiveRecords()) {
        TellFailure("受信に失敗しました。\n\n%s\n");
        return;
    }
    m_unit.driver->Close();
    // Reached only after a successful exchange: a failed one leaves the rows and their edits as
    // they were.
    ReloadRecords();
}
