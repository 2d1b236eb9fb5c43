/*
 * Builds the serial line dialog from a template made in memory and carries three codes between the
 * driver and its combo boxes. Opening fills the lists first and then selects the items matching
 * the driver's codes; OK reads the selected codes back and hands them to the driver. Each item
 * holds its code as item data, and both directions go by that data, not by the text shown. The
 * driver's settings are not written before OK.
 */
#include "drivers/wt/CWtSeriesComSetDlg.h"

#include "drivers/wt/CWtSeries.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <vector>

namespace {

using win::ControlKind;
using win::Units;

// Items are numbered by position: "9600" is at index 3 and is stored as 3. Inserting or reordering
// texts therefore changes the meaning of codes already stored.
struct LineList {
    int Id;
    std::vector<const char*> Items;
};

// The item texts are the library's own names, blanks included; the index is the code.
const LineList kLists[] = {
    { IDC_WT_COM_BAUD_RATE, { "1200", "2400", "4800", "9600", "19200", "38400", "57600" } },
    { IDC_WT_COM_FORMAT, { "8Bit,NoParity,  1StopBit", "7Bit,EvenParity,1StopBit", "7Bit,OddParity, 1StopBit" } },
    { IDC_WT_COM_HANDSHAKE, { "NO-NO", "XON-XON", "CTS-RTS" } },
};

win::DialogTemplate ComTemplate()
{
    // The drop-down list style allows no typed text, so a selection always comes from the filled
    // items.
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    win::DialogTemplate dialog;
    dialog.id = IDD_WT_COM_SET;
    dialog.caption = "ポート設定";
    dialog.cx = 305;
    dialog.cy = 61;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    // The height of 150 given to the combo boxes includes the opened list, not just the closed
    // field.
    dialog.items = {
        { IDC_WT_COM_BAUD_RATE, ControlKind::ComboBox, "", Units(71, 7, 164, 150), kList },
        { IDC_WT_COM_FORMAT, ControlKind::ComboBox, "", Units(71, 23, 164, 150), kList },
        { IDC_WT_COM_HANDSHAKE, ControlKind::ComboBox, "", Units(71, 39, 164, 150), kList },
        { IDOK, ControlKind::PushButton, "OK", Units(248, 7, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(248, 24, 50, 14) },
        { 0, ControlKind::Static, "ボーレート", Units(7, 8, 59, 12) },
        { 0, ControlKind::Static, "フォーマット", Units(7, 24, 59, 12) },
        { 0, ControlKind::Static, "ハンドシェーク", Units(7, 42, 59, 12) },
    };
    return dialog;
}

} // namespace

// Only a reference to the driver is kept, so the driver must outlive the dialog.
CWtSeriesComSetDlg::CWtSeriesComSetDlg(CWtSeries& driver, win::CWnd* parent)
    : CDialog(ComTemplate(), parent)
    , m_driver(driver)
{
}

BOOL CWtSeriesComSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before ShowSettings, which can select only items that already exist.
    FillLists();
    ShowSettings();
    return TRUE;
}

void CWtSeriesComSetDlg::FillLists()
{
    for (const LineList& list : kLists) {
        auto& combo = static_cast<win::CComboBox&>(*GetDlgItem(list.Id));
        // Emptying the box first keeps a repeated call from doubling the items.
        combo.ResetContent();
        for (std::size_t code = 0; code < list.Items.size(); ++code)
            combo.SetItemData(combo.AddString(list.Items[code]), static_cast<DWORD_PTR>(code));
        // Sets the fallback that SelectByItemData leaves in place when it finds no match.
        combo.SetCurSel(0);
    }
}

void CWtSeriesComSetDlg::ShowSettings()
{
    SelectByItemData(IDC_WT_COM_BAUD_RATE, m_driver.GetComBaudRate());
    SelectByItemData(IDC_WT_COM_FORMAT, m_driver.GetComFormat());
    SelectByItemData(IDC_WT_COM_HANDSHAKE, m_driver.GetComHandshake());
}

// A code no item carries leaves the first item selected.
void CWtSeriesComSetDlg::SelectByItemData(int id, int code)
{
    auto& combo = static_cast<win::CComboBox&>(*GetDlgItem(id));
    for (int item = 0; item < combo.GetCount(); ++item) {
        if (static_cast<int>(combo.GetItemData(item)) == code)
            combo.SetCurSel(item);
    }
}

// With nothing selected the answer is 0, which is also the code of the first item.
int CWtSeriesComSetDlg::SelectedCode(int id) const
{
    auto& combo = static_cast<win::CComboBox&>(*GetDlgItem(id));
    const int item = combo.GetCurSel();
    return item < 0 ? 0 : static_cast<int>(combo.GetItemData(item));
}

void CWtSeriesComSetDlg::StoreSettings()
{
    m_driver.SetComBaudRate(SelectedCode(IDC_WT_COM_BAUD_RATE));
    m_driver.SetComFormat(SelectedCode(IDC_WT_COM_FORMAT));
    m_driver.SetComHandshake(SelectedCode(IDC_WT_COM_HANDSHAKE));
}

void CWtSeriesComSetDlg::OnOK()
{
    // The codes are read from the controls, so this has to happen before the dialog closes.
    StoreSettings();
    EndDialog(IDOK);
}
