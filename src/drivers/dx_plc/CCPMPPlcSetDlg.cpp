#include "drivers/dx_plc/CCPMPPlcSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/AddressControl.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/common/UnitDialogControls.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <cstdlib>

namespace {

using win::Cell;
using win::ControlKind;

constexpr int kIntervalMin = 100;
constexpr int kIntervalMax = 3600;
constexpr int kPortMin = 1;
constexpr int kPortMax = 65535;
constexpr long long kMostData = 2400;
constexpr char kWordStartDefault[] = "29000";
constexpr char kBitStartDefault[] = "296000";

win::DialogTemplate SetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_CPMPPLC_SET;
    dialog.caption = "測定機器設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        { 0, ControlKind::Static, "接続先", Cell(0, 0) },
        { IDC_CPMPPLC_SET_ADDRESS, ControlKind::IpAddress, "", Cell(0, 1, 1, 2) },
        { 0, ControlKind::Static, "ポートNo.(10進数)", Cell(1, 0) },
        { IDC_CPMPPLC_SET_PORT, ControlKind::Edit, "", Cell(1, 1), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "データ先頭アドレス", Cell(2, 1) },
        { 0, ControlKind::Static, "データ取得数", Cell(2, 2) },
        { 0, ControlKind::Static, "MW", Cell(3, 0) },
        { IDC_CPMPPLC_SET_WORD_START, ControlKind::Edit, "", Cell(3, 1), ES_AUTOHSCROLL },
        { IDC_CPMPPLC_SET_WORD_COUNT, ControlKind::Edit, "", Cell(3, 2), ES_NUMBER | ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "ワード", Cell(3, 3) },
        { 0, ControlKind::Static, "MB", Cell(4, 0) },
        { IDC_CPMPPLC_SET_BIT_START, ControlKind::Edit, "", Cell(4, 1), ES_AUTOHSCROLL },
        { IDC_CPMPPLC_SET_BIT_COUNT, ControlKind::Edit, "", Cell(4, 2), ES_NUMBER | ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "ビット", Cell(4, 3) },
        { 0, ControlKind::Static, "測定周期", Cell(5, 0) },
        { IDC_CPMPPLC_SET_INTERVAL, ControlKind::Edit, "", Cell(5, 1), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "ｍｓ", Cell(5, 2) },
        { IDOK, ControlKind::PushButton, "閉じる", Cell(6, 3), BS_DEFPUSHBUTTON },
    };
    return dialog;
}

// Read wide so that two huge counts cannot overflow their sum.
long long CountOf(const std::string& text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

win::CIPAddressCtrl& AddressOf(win::CDialog& dialog)
{
    return *static_cast<win::CIPAddressCtrl*>(dialog.GetDlgItem(IDC_CPMPPLC_SET_ADDRESS));
}

} // namespace

CCPMPPlcSetDlg::CCPMPPlcSetDlg(CCPMPPlc& driver, win::CWnd* parent)
    : CDialog(SetTemplate(), parent)
    , m_driver(driver)
{
}

void CCPMPPlcSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, IDC_CPMPPLC_SET_INTERVAL, m_interval);
    win::DDV_MinMaxInt(pDX, m_interval, kIntervalMin, kIntervalMax);
    win::DDX_Text(pDX, IDC_CPMPPLC_SET_PORT, m_port);
    win::DDV_MinMaxInt(pDX, m_port, kPortMin, kPortMax);
    win::DDX_Text(pDX, IDC_CPMPPLC_SET_WORD_START, m_wordStart);
    win::DDX_Text(pDX, IDC_CPMPPLC_SET_WORD_COUNT, m_wordCount);
    win::DDX_Text(pDX, IDC_CPMPPLC_SET_BIT_START, m_bitStart);
    win::DDX_Text(pDX, IDC_CPMPPLC_SET_BIT_COUNT, m_bitCount);
}

BOOL CCPMPPlcSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_measuring = IsDriverHostMeasuring();
    const CPMPPlcContext& c = m_driver.Context();
    m_interval = c.Interval != 0 ? c.Interval : CPMPPlcContext::kDefaultInterval;
    m_port = c.PortNo;
    m_wordCount = FormatText("%d", c.GetWordNum);
    m_bitCount = c.GetWordNum2 != 0 ? FormatText("%d", c.GetWordNum2) : std::string();
    m_wordStart = c.StartRegName;
    m_bitStart = c.StartRegName2;
    ShowAddressText(AddressOf(*this), m_driver.GetConnectionText());
    UpdateData(FALSE);
    // A running measurement reads this driver: nothing but closing is offered.
    if (m_measuring)
        DisableAllControlsBut(*this, IDOK);
    return TRUE;
}

void CCPMPPlcSetDlg::NormaliseStart(int id, const char* format, const char* empty)
{
    const std::string text = GetDlgItemText(id);
    SetDlgItemText(id, text.empty() ? std::string(empty) : FormatText(format, std::atoi(text.c_str())));
}

void CCPMPPlcSetDlg::Refuse(const char* text)
{
    win::MessageBox(GetSafeHwnd(), text, "", MB_OK);
}

// The interval and the address stand once the controls are read; the counts
// once they fit, even when an address is then refused.
bool CCPMPPlcSetDlg::StoreBlocks()
{
    CPMPPlcContext& c = m_driver.Context();
    const long long words = CountOf(m_wordCount);
    const long long bits = CountOf(m_bitCount);
    if (words + bits > kMostData) {
        Refuse("最大データ数は合計2400データまでです。");
        return false;
    }
    c.GetWordNum = static_cast<int>(words);
    c.GetWordNum2 = static_cast<int>(bits);
    if (words != 0 && m_wordStart.empty()) {
        Refuse("データ先頭アドレス（１）を設定してください");
        return false;
    }
    if (bits != 0 && m_bitStart.empty()) {
        Refuse("データ先頭アドレス（２）を設定してください");
        return false;
    }
    return true;
}

void CCPMPPlcSetDlg::OnOK()
{
    if (m_measuring) {
        EndDialog(IDCANCEL);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    CPMPPlcContext& c = m_driver.Context();
    c.Interval = m_interval;
    m_driver.SetIPAddress(AddressTextOf(AddressOf(*this)));
    if (!StoreBlocks())
        return;
    c.PortNo = m_port;
    c.StartRegName = m_wordStart;
    c.StartRegName2 = m_bitStart;
    m_driver.RecountChannels();
    EndDialog(IDOK);
}

BOOL CCPMPPlcSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == EN_KILLFOCUS && !m_measuring) {
        switch (LOWORD(wParam)) {
        case IDC_CPMPPLC_SET_WORD_START:
            NormaliseStart(IDC_CPMPPLC_SET_WORD_START, "%05d", kWordStartDefault);
            return TRUE;
        case IDC_CPMPPLC_SET_BIT_START:
            NormaliseStart(IDC_CPMPPLC_SET_BIT_START, "%06d", kBitStartDefault);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
