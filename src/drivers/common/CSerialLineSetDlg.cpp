/*
 * Shows four drop-down lists for a serial line and turns their positions into the codes of the
 * caller's settings record. OnInitDialog maps the stored values to positions and OnOK maps the
 * positions back, so the order of the texts and the order of the code tables must agree. The
 * record is held by reference and written only by OnOK, so it must outlive the dialog and is
 * untouched on cancel.
 */
#include "drivers/common/CSerialLineSetDlg.h"

#include "drivers/common/CommSettings.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Parity and stop bits by list position, as the serial port takes them.
const BYTE kParities[] = { 0, 2, 1 };
const BYTE kStopBits[] = { 0, 1, 2 };

win::DialogTemplate SerialLineTemplate(UINT dialogId, const char* caption)
{
    // A drop-down list accepts no typed text, so a choice is always one of the rows or none.
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    win::DialogTemplate dialog;
    dialog.id = dialogId;
    dialog.caption = caption;
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        { 0, win::ControlKind::Static, "通信速度", win::Cell(0, 0) },
        { IDC_SERIAL_BAUD_RATE, win::ControlKind::ComboBox, "", win::Cell(0, 1), kList },
        { 0, win::ControlKind::Static, "データ長", win::Cell(1, 0) },
        { IDC_SERIAL_DATA_LENGTH, win::ControlKind::ComboBox, "", win::Cell(1, 1), kList },
        { 0, win::ControlKind::Static, "パリティ", win::Cell(2, 0) },
        { IDC_SERIAL_PARITY, win::ControlKind::ComboBox, "", win::Cell(2, 1), kList },
        { 0, win::ControlKind::Static, "ストップビット", win::Cell(3, 0) },
        { IDC_SERIAL_STOP_BITS, win::ControlKind::ComboBox, "", win::Cell(3, 1), kList },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(4, 0), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(4, 1) },
    };
    return dialog;
}

// The boxes lack the sorting style, so AddString appends and the texts keep the positions that
// OnOK relies on.
void Fill(win::CComboBox& box, std::initializer_list<const char*> texts, int selected)
{
    for (const char* text : texts)
        box.AddString(text);
    box.SetCurSel(selected);
}

} // namespace

CSerialLineSetDlg::CSerialLineSetDlg(
    UINT dialogId, const char* caption, std::vector<int> rates, CommSettings& settings, win::CWnd* parent)
    : CDialog(SerialLineTemplate(dialogId, caption), parent)
    , m_rates(std::move(rates))
    , m_settings(settings)
{
}

void CSerialLineSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_SERIAL_BAUD_RATE, m_rate);
    win::DDX_Control(pDX, IDC_SERIAL_DATA_LENGTH, m_length);
    win::DDX_Control(pDX, IDC_SERIAL_PARITY, m_parity);
    win::DDX_Control(pDX, IDC_SERIAL_STOP_BITS, m_stopBits);
}

BOOL CSerialLineSetDlg::OnInitDialog()
{
    // The base call attaches the combo boxes through DoDataExchange before they are filled.
    CDialog::OnInitDialog();
    for (int rate : m_rates)
        m_rate.AddString(std::to_string(rate));
    const auto rate = std::find(m_rates.begin(), m_rates.end(), m_settings.Rs232cBaudRate);
    // With rates 9600, 19200 and 38400, a stored 19200 selects row 1.
    m_rate.SetCurSel(rate == m_rates.end() ? 0 : static_cast<int>(rate - m_rates.begin()));
    Fill(m_length, { "8", "7" }, m_settings.Rs232cDataLength == 7 ? 1 : 0);
    const BYTE parity = m_settings.Rs232cParity;
    // The inverse of kParities: code 2 selects row 1 and code 1 selects row 2. A code other than 0
    // and 2 also lands on row 2.
    Fill(m_parity, { "なし", "偶数", "奇数" }, parity == 0 ? 0 : parity == 2 ? 1 : 2);
    const BYTE stopBits = m_settings.Rs232cStopBits;
    // Here codes and rows agree; a code above 1 shows as the last row.
    Fill(m_stopBits, { "1", "1.5", "2" }, stopBits == 0 ? 0 : stopBits == 1 ? 1 : 2);
    return TRUE;
}

void CSerialLineSetDlg::OnOK()
{
    const int rate = m_rate.GetCurSel();
    // No selection is reported as a negative row and taken as the first, so the rate list must not
    // be empty.
    m_settings.Rs232cBaudRate = m_rates[static_cast<std::size_t>(rate < 0 ? 0 : rate)];
    m_settings.Rs232cDataLength = m_length.GetCurSel() == 1 ? 7 : 8;
    const int parity = m_parity.GetCurSel();
    // Row 1 stores code 2 and row 2 stores code 1, matching the texts filled in at the start.
    m_settings.Rs232cParity = kParities[parity < 0 ? 0 : parity];
    const int stopBits = m_stopBits.GetCurSel();
    m_settings.Rs232cStopBits = kStopBits[stopBits < 0 ? 0 : stopBits];
    EndDialog(IDOK);
}
