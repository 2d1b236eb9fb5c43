#include "drivers/smartdac/CSmartDaqCommSetDlg.h"

#include "drivers/common/CommSettings.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <cstdlib>
#include <initializer_list>
#include <iterator>

namespace {

const char* const kRates[] = { "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200" };
// Parity and stop bits by list position, as the serial port takes them.
const BYTE kParities[] = { 0, 2, 1 };
const BYTE kStopBits[] = { 0, 1, 2 };

win::DialogTemplate CommSetTemplate()
{
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    win::DialogTemplate dialog;
    dialog.id = IDD_SMARTDAQ_COMM_SET;
    dialog.caption = "通信設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        { 0, win::ControlKind::Static, "通信速度", win::Cell(0, 0) },
        { IDC_SMARTDAQ_BAUD_RATE, win::ControlKind::ComboBox, "", win::Cell(0, 1), kList },
        { 0, win::ControlKind::Static, "データ長", win::Cell(1, 0) },
        { IDC_SMARTDAQ_DATA_LENGTH, win::ControlKind::ComboBox, "", win::Cell(1, 1), kList },
        { 0, win::ControlKind::Static, "パリティ", win::Cell(2, 0) },
        { IDC_SMARTDAQ_PARITY, win::ControlKind::ComboBox, "", win::Cell(2, 1), kList },
        { 0, win::ControlKind::Static, "ストップビット", win::Cell(3, 0) },
        { IDC_SMARTDAQ_STOP_BITS, win::ControlKind::ComboBox, "", win::Cell(3, 1), kList },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(4, 0), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(4, 1) },
    };
    return dialog;
}

void Fill(win::CComboBox& box, std::initializer_list<const char*> texts, int selected)
{
    for (const char* text : texts)
        box.AddString(text);
    box.SetCurSel(selected);
}

int RateIndex(int rate)
{
    for (int n = 0; n < static_cast<int>(std::size(kRates)); ++n) {
        if (std::atoi(kRates[n]) == rate)
            return n;
    }
    return 0;
}

} // namespace

CSmartDaqCommSetDlg::CSmartDaqCommSetDlg(CommSettings& settings, win::CWnd* parent)
    : CDialog(CommSetTemplate(), parent)
    , m_settings(settings)
{
}

void CSmartDaqCommSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_SMARTDAQ_BAUD_RATE, m_rate);
    win::DDX_Control(pDX, IDC_SMARTDAQ_DATA_LENGTH, m_length);
    win::DDX_Control(pDX, IDC_SMARTDAQ_PARITY, m_parity);
    win::DDX_Control(pDX, IDC_SMARTDAQ_STOP_BITS, m_stopBits);
}

BOOL CSmartDaqCommSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* rate : kRates)
        m_rate.AddString(rate);
    m_rate.SetCurSel(RateIndex(m_settings.Rs232cBaudRate));
    Fill(m_length, { "8", "7" }, m_settings.Rs232cDataLength == 7 ? 1 : 0);
    const BYTE parity = m_settings.Rs232cParity;
    Fill(m_parity, { "なし", "偶数", "奇数" }, parity == 0 ? 0 : parity == 2 ? 1 : 2);
    const BYTE stopBits = m_settings.Rs232cStopBits;
    Fill(m_stopBits, { "1", "1.5", "2" }, stopBits == 0 ? 0 : stopBits == 1 ? 1 : 2);
    return TRUE;
}

void CSmartDaqCommSetDlg::OnOK()
{
    const int rate = m_rate.GetCurSel();
    m_settings.Rs232cBaudRate = std::atoi(kRates[rate < 0 ? 0 : rate]);
    m_settings.Rs232cDataLength = m_length.GetCurSel() == 1 ? 7 : 8;
    const int parity = m_parity.GetCurSel();
    m_settings.Rs232cParity = kParities[parity < 0 ? 0 : parity];
    const int stopBits = m_stopBits.GetCurSel();
    m_settings.Rs232cStopBits = kStopBits[stopBits < 0 ? 0 : stopBits];
    EndDialog(IDOK);
}
