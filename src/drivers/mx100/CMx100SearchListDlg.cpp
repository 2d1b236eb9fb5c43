/*
 * Shows the MX100 units found by a search, lets the user identify one or rewrite its network
 * settings, and keeps the chosen row for the caller. The list's current row ties everything
 * together: it is used as the index into m_units, so list and vector must stay in the same order.
 * Selecting a row copies that unit's settings into the edit fields, and an update packs the fields
 * again and sends them to the unit. Both identification and update go through the handle given to
 * the constructor, with the unit's found data naming the target.
 */
#include "drivers/mx100/CMx100SearchListDlg.h"

#include "drivers/common/CDriverHost.h"
#include "drivers/mx100/DaqmxApi.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <optional>

namespace {

using win::Cell;
using win::ControlKind;

// Identify counts through the patterns 0 to 15.
constexpr int kSegmentPatterns = 16;
constexpr int kSegmentMode = 1;
constexpr int kSegmentMilliseconds = 100;

win::DialogTemplate SearchTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MX100_SEARCH_LIST;
    dialog.caption = "MX100検索";
    dialog.fontName = "ＭＳ ゴシック";
    dialog.items = {
        { IDC_MX100_SEARCH_LIST, ControlKind::ListBox, "", Cell(0, 0, 5, 4) },
        { 0, ControlKind::Static, "ﾏｼﾝ名", Cell(5, 0) },
        { IDC_MX100_SEARCH_HOST, ControlKind::Edit, "", Cell(5, 1) },
        { 0, ControlKind::Static, "IPｱﾄﾞﾚｽ", Cell(6, 0) },
        { IDC_MX100_SEARCH_ADDRESS, ControlKind::IpAddress, "", Cell(6, 1) },
        { 0, ControlKind::Static, "ｻﾌﾞﾈｯﾄﾏｽｸ", Cell(7, 0) },
        { IDC_MX100_SEARCH_MASK, ControlKind::IpAddress, "", Cell(7, 1) },
        { 0, ControlKind::Static, "ﾃﾞﾌｫﾙﾄｹﾞｰﾄｳｪｲ", Cell(8, 0) },
        { IDC_MX100_SEARCH_GATEWAY, ControlKind::IpAddress, "", Cell(8, 1) },
        { IDC_MX100_SEARCH_UPDATE, ControlKind::PushButton, "更新", Cell(6, 3) },
        { IDC_MX100_SEARCH_IDENTIFY, ControlKind::PushButton, "確認", Cell(7, 3) },
        { IDOK, ControlKind::PushButton, "選択", Cell(9, 2), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Cell(9, 3) },
    };
    return dialog;
}

void ShowAddress(win::CIPAddressCtrl& control, std::uint32_t address)
{
    // The highest byte is the first field: 0x01020304 is shown as 1, 2, 3, 4. AddressOf packs in
    // the same order, so the two must change together.
    control.SetAddress(static_cast<BYTE>(address >> 24), static_cast<BYTE>(address >> 16),
        static_cast<BYTE>(address >> 8), static_cast<BYTE>(address));
}

std::uint32_t AddressOf(const win::CIPAddressCtrl& control)
{
    BYTE fields[4] = {};
    control.GetAddress(fields[0], fields[1], fields[2], fields[3]);
    // Each field is widened before its shift; as a plain int, a first field of 128 or more would
    // be shifted into the sign bit.
    return static_cast<std::uint32_t>(fields[0]) << 24 | static_cast<std::uint32_t>(fields[1]) << 16
        | static_cast<std::uint32_t>(fields[2]) << 8 | fields[3];
}

bool HostAdmits()
{
    // Without a host there is nobody to ask, and the answer is a refusal.
    CDriverHost* host = GetDriverHost();
    return host != nullptr && host->CheckAdminMode();
}

} // namespace

CMx100SearchListDlg::CMx100SearchListDlg(
    int handle, std::vector<Mx100FoundUnit>& units, std::uint32_t editedAddress, win::CWnd* parent)
    : CDialog(SearchTemplate(), parent)
    , m_handle(handle)
    , m_units(units)
    , m_editedAddress(editedAddress)
{
}

void CMx100SearchListDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_MX100_SEARCH_LIST, m_list);
    win::DDX_Control(pDX, IDC_MX100_SEARCH_ADDRESS, m_address);
    win::DDX_Control(pDX, IDC_MX100_SEARCH_MASK, m_mask);
    win::DDX_Control(pDX, IDC_MX100_SEARCH_GATEWAY, m_gateway);
    win::DDX_Text(pDX, IDC_MX100_SEARCH_HOST, m_hostName);
}

BOOL CMx100SearchListDlg::OnInitDialog()
{
    // The base class goes first so that the data exchange has bound m_list and the address
    // controls before they are used below.
    CDialog::OnInitDialog();
    FillList();
    // The unit matching the address being edited is offered first. If no row ends up selected,
    // ShowSelected leaves the fields as they are.
    m_list.SetCurSel(PreselectedUnit(m_units, m_editedAddress));
    ShowSelected();
    return TRUE;
}

void CMx100SearchListDlg::FillList()
{
    // Emptying the list also drops its selection, so a caller has to select a row again
    // afterwards.
    m_list.ResetContent();
    for (const Mx100FoundUnit& unit : m_units)
        m_list.AddString(FoundRow(unit));
}

void CMx100SearchListDlg::ShowSelected()
{
    const int row = m_list.GetCurSel();
    if (row < 0)
        return;
    // The host name travels through m_hostName and the data exchange, while the three addresses
    // are written straight into their controls. The closing UpdateData(FALSE) is what brings the
    // new host name to the screen.
    UpdateData(TRUE);
    const Mx100FoundUnit& unit = m_units[static_cast<std::size_t>(row)];
    m_hostName = FoundHostName(unit);
    ShowAddress(m_address, FoundAddress(unit));
    ShowAddress(m_mask, FoundMask(unit));
    ShowAddress(m_gateway, FoundGateway(unit));
    UpdateData(FALSE);
}

void CMx100SearchListDlg::Identify()
{
    UpdateData(TRUE);
    const int row = m_list.GetCurSel();
    if (row < 0)
        return;
    win::CWaitCursor wait;
    const Mx100FoundUnit& unit = m_units[static_cast<std::size_t>(row)];
    for (int pattern = 0; pattern < kSegmentPatterns; ++pattern) {
        // Both digits get the same pattern, from 0 and 0 up to 15 and 15, so the display runs
        // through the whole set.
        const int digits[2] = { pattern, pattern };
        int result = 0;
        daqmx::setSegmentMXInitComm(m_handle, unit.data(), kSegmentMode, kSegmentMilliseconds, digits, &result);
    }
}

// It writes the unit's address, so the administrator comes first.
void CMx100SearchListDlg::UpdateUnit()
{
    const int row = m_list.GetCurSel();
    if (row < 0 || !HostAdmits())
        return;
    UpdateData(TRUE);
    int result = 0;
    {
        // The inner block ends the wait cursor before a message box can appear.
        win::CWaitCursor wait;
        const Mx100NetInfo info = MakeNetInfo(AddressOf(m_address), AddressOf(m_mask), AddressOf(m_gateway), m_hostName);
        result = daqmx::setNetInfoMXInitComm(m_handle, m_units[static_cast<std::size_t>(row)].data(), info.data());
    }
    // After a failure the method returns without refreshing, so the typed values stay in the
    // fields for another attempt.
    if (result != daqmx::kOk) {
        win::MessageBox(GetSafeHwnd(), "IPアドレスの設定に失敗しました", "", MB_OK);
        return;
    }
    FillList();
    // The row remembered at the start is selected again, since FillList has cleared the selection.
    m_list.SetCurSel(row);
    ShowSelected();
}

void CMx100SearchListDlg::OnOK()
{
    UpdateData(TRUE);
    // The row is read while the list window still exists. With nothing selected it is negative and
    // the dialog still closes with IDOK, so the caller must test it before using it as an index.
    m_selection = m_list.GetCurSel();
    EndDialog(IDOK);
}

BOOL CMx100SearchListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    // The list's other notifications are taken as handled too, without any action.
    case IDC_MX100_SEARCH_LIST:
        if (HIWORD(wParam) == LBN_SELCHANGE)
            ShowSelected();
        else if (HIWORD(wParam) == LBN_DBLCLK)
            Identify();
        return TRUE;
    case IDC_MX100_SEARCH_IDENTIFY:
        Identify();
        return TRUE;
    case IDC_MX100_SEARCH_UPDATE:
        UpdateUnit();
        return TRUE;
    default:
        // The selection and cancel buttons have no case here; the base class handles them, and
        // IDOK arrives at OnOK that way.
        return CDialog::OnCommand(wParam, lParam);
    }
}
