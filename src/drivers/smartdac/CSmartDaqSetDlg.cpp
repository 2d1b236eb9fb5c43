#include "drivers/smartdac/CSmartDaqSetDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "core/TextUtility.h"
#include "drivers/common/AddressControl.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/common/UnitDialogControls.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/CSmartDaqCalcSetDlg.h"
#include "drivers/smartdac/CSmartDaqComChnSetDlg.h"
#include "drivers/smartdac/CSmartDaqCommSetDlg.h"
#include "drivers/smartdac/CSmartDaqHost.h"
#include "drivers/smartdac/CSmartDaqModuleSelDlg.h"
#include "drivers/smartdac/SmartDacModels.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/system/Process.h"

#include <iterator>

namespace {

using win::Cell;
using win::ControlKind;

constexpr int kComPorts = 32;
constexpr int kLineGroup = 29001;
constexpr int kLoginGroup = 29002;
constexpr int kMainGroup = 29010;
// Expansion unit u has the group kMainGroup + u.
constexpr int kExpansionUnits = 6;
constexpr int kFullLimit = 500;
constexpr int kReducedLimit = 100;

struct Interval {
    const char* Text;
    int Milliseconds;
};

const Interval kIntervals[]
    = { { "100ms", 100 }, { "200ms", 200 }, { "500ms", 500 }, { "1s", 1000 }, { "2s", 2000 }, { "5s", 5000 } };

const char* const kModuleTexts[] = { "none", "GX90XA\n-U2\nAI", "GX90XA\n-T1\nAI", "GX90XA\n-L1\nAI", "GX90XA\n-C1\nAI",
    "GX90XD\n\nDI", "GX90YD\n\nDO", "GX90WD\nDI\nDO", "GX90EX\n\n拡張", "GX90XP\n\nPulse", "GX90YA\n\nAO" };

void AddModuleGroups(std::vector<win::DialogItem>& items, int row)
{
    items.push_back({ kMainGroup, ControlKind::GroupBox, "構成(メイン)", Cell(row, 0, 1, 4) });
    // Slot 0 stands at the right.
    for (int slot = 0; slot < 10; ++slot)
        items.push_back(
            { CSmartDaqSetDlg::ModuleButtonId(slot), ControlKind::PushButton, "", Cell(0, 9 - slot), 0, kMainGroup });
    for (int unit = 1; unit <= kExpansionUnits; ++unit) {
        const int group = kMainGroup + unit;
        items.push_back({ group, ControlKind::GroupBox, FormatText("構成(%d)", unit),
            Cell(row + 1 + (unit - 1) / 2, (unit - 1) % 2 * 2, 1, 2) });
        for (int slot = 0; slot < 6; ++slot) {
            const int position = SmartDacModels::ModulePosition(unit, slot);
            items.push_back({ CSmartDaqSetDlg::ModuleButtonId(position), ControlKind::PushButton, "", Cell(0, 5 - slot),
                0, group });
        }
    }
}

win::DialogTemplate SetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_SMARTDAQ_SET;
    dialog.caption = "SMARTDAC+設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    dialog.items = {
        { kLineGroup, ControlKind::GroupBox, "通信", Cell(0, 0, 1, 2) },
        { IDC_SMARTDAQ_ETHERNET, ControlKind::RadioButton, "Ethernet", Cell(0, 0), WS_GROUP, kLineGroup },
        { IDC_SMARTDAQ_IP_ADDRESS, ControlKind::IpAddress, "", Cell(0, 1), 0, kLineGroup },
        { 0, ControlKind::Static, "ポートNo.", Cell(0, 2), 0, kLineGroup },
        { IDC_SMARTDAQ_PORT, ControlKind::Edit, "", Cell(0, 3), ES_AUTOHSCROLL, kLineGroup },
        { IDC_SMARTDAQ_RS232C, ControlKind::RadioButton, "RS-232C", Cell(1, 0), 0, kLineGroup },
        { 0, ControlKind::Static, "ポート番号", Cell(1, 1), 0, kLineGroup },
        { IDC_SMARTDAQ_COM_PORT, ControlKind::ComboBox, "", Cell(1, 2), kList, kLineGroup },
        { IDC_SMARTDAQ_PORT_SETTINGS, ControlKind::PushButton, "ポート設定", Cell(1, 3), 0, kLineGroup },
        { kLoginGroup, ControlKind::GroupBox, "ログイン", Cell(0, 2, 1, 2) },
        { 0, ControlKind::Static, "ユーザー名", Cell(0, 0), 0, kLoginGroup },
        { IDC_SMARTDAQ_USER_NAME, ControlKind::Edit, "", Cell(0, 1), ES_AUTOHSCROLL, kLoginGroup },
        { 0, ControlKind::Static, "ユーザーID", Cell(1, 0), 0, kLoginGroup },
        { IDC_SMARTDAQ_USER_ID, ControlKind::Edit, "", Cell(1, 1), ES_AUTOHSCROLL, kLoginGroup },
        { 0, ControlKind::Static, "パスワード", Cell(2, 0), 0, kLoginGroup },
        { IDC_SMARTDAQ_PASSWORD, ControlKind::Edit, "", Cell(2, 1), ES_PASSWORD | ES_AUTOHSCROLL, kLoginGroup },
        { IDC_SMARTDAQ_DETACH, ControlKind::CheckBox, "この測定器を一時的に切り離す", Cell(1, 0, 1, 2) },
        { 0, ControlKind::Static, "サンプリング周期", Cell(1, 2) },
        { IDC_SMARTDAQ_INTERVAL, ControlKind::ComboBox, "", Cell(1, 3), kList },
        { IDC_SMARTDAQ_CALC, ControlKind::CheckBox, "演算機能", Cell(2, 0) },
        { IDC_SMARTDAQ_CALC_SET, ControlKind::PushButton, "設定", Cell(2, 1) },
        { IDC_SMARTDAQ_COM, ControlKind::CheckBox, "通信チャネル", Cell(2, 2) },
        { IDC_SMARTDAQ_COM_SET, ControlKind::PushButton, "設定", Cell(2, 3) },
        { IDC_SMARTDAQ_TAG_SYNC, ControlKind::CheckBox, "タグ名称同期", Cell(3, 0) },
        { IDC_SMARTDAQ_LOGGER_ID, ControlKind::Edit, "", Cell(3, 1), ES_AUTOHSCROLL, 0, true },
        { IDC_SMARTDAQ_READ_CONFIG, ControlKind::PushButton, "構成の取得", Cell(4, 0) },
        { IDC_SMARTDAQ_RECONFIGURE, ControlKind::PushButton, "再構築", Cell(4, 1) },
        { IDC_SMARTDAQ_CLEAR_MEMORY, ControlKind::PushButton, "初期化", Cell(4, 2) },
        { IDC_SMARTDAQ_BROWSER, ControlKind::PushButton, "ブラウザ起動", Cell(4, 3) },
    };
    AddModuleGroups(dialog.items, 5);
    dialog.items.push_back({ IDOK, ControlKind::PushButton, "閉じる", Cell(9, 3), BS_DEFPUSHBUTTON });
    return dialog;
}

} // namespace

CSmartDaqSetDlg::CSmartDaqSetDlg(CSmartDaq& driver, int index, win::CWnd* parent)
    : CDialog(SetTemplate(), parent)
    , m_live(driver)
    , m_copy(NewWorkingCopy<CSmartDaq>(driver.GetLoggerType()))
    , m_index(index)
    , m_reduced((CAllLogger::GetBuildOptions() & kReducedOption) != 0)
{
    m_copy->CopySettingsFrom(driver);
}

CSmartDaqSetDlg::~CSmartDaqSetDlg() = default;

int CSmartDaqSetDlg::ModuleButtonId(int position)
{
    if (position < 6)
        return 3016 + position;
    if (position < kMainSlots)
        return 3058 + position - 6;
    return 3022 + position - kMainSlots;
}

std::string CSmartDaqSetDlg::ModuleButtonText(int code)
{
    if (code == -1)
        return "XXXXX";
    return code >= 0 && code < static_cast<int>(std::size(kModuleTexts)) ? kModuleTexts[code] : kModuleTexts[0];
}

void CSmartDaqSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, IDC_SMARTDAQ_PORT, m_port);
    win::DDX_Text(pDX, IDC_SMARTDAQ_USER_NAME, m_userName);
    win::DDX_Text(pDX, IDC_SMARTDAQ_USER_ID, m_userId);
    win::DDX_Text(pDX, IDC_SMARTDAQ_PASSWORD, m_password);
    win::DDX_Text(pDX, IDC_SMARTDAQ_LOGGER_ID, m_loggerId);
}

BOOL CSmartDaqSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* com = static_cast<win::CComboBox*>(GetDlgItem(IDC_SMARTDAQ_COM_PORT));
    for (int n = 1; n <= kComPorts; ++n)
        com->AddString(FormatText("COM%d", n));
    m_measuring = IsDriverHostMeasuring();
    LoadControls();
    if (IsReduced())
        HideFullFormControls();
    if (m_measuring)
        LockWhileMeasuring();
    return TRUE;
}

win::CIPAddressCtrl& CSmartDaqSetDlg::AddressControl()
{
    return *static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_SMARTDAQ_IP_ADDRESS));
}

void CSmartDaqSetDlg::LoadControls()
{
    m_copy->GetCommSettings(m_line);
    CheckDlgButton(IDC_SMARTDAQ_ETHERNET, m_line.CommType == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SMARTDAQ_RS232C, m_line.CommType == 1 ? BST_CHECKED : BST_UNCHECKED);
    static_cast<win::CComboBox*>(GetDlgItem(IDC_SMARTDAQ_COM_PORT))->SetCurSel(m_line.Rs232cPotrNo);
    ShowAddressText(AddressControl(), m_line.Address);
    CheckDlgButton(IDC_SMARTDAQ_CALC, !IsReduced() && m_copy->GetCalcEnable() != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SMARTDAQ_COM, !IsReduced() && m_copy->GetComEnable() != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SMARTDAQ_DETACH, m_copy->IsEnabled() ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_SMARTDAQ_TAG_SYNC, m_copy->GetTagSync() != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_userName = m_copy->GetUserName();
    m_userId = m_copy->GetUserId();
    m_password = m_copy->GetPassword();
    m_loggerId = m_copy->GetLoggerID();
    m_port = m_copy->GetPort();
    UpdateData(FALSE);
    FillIntervals();
    ShowModules();
    UpdateLineControls();
    UpdateSettingButtons();
}

// Each "設定" button works while its check is set, never in the reduced form.
void CSmartDaqSetDlg::UpdateSettingButtons()
{
    if (m_measuring)
        return;
    GetDlgItem(IDC_SMARTDAQ_CALC_SET)
        ->EnableWindow(!IsReduced() && IsDlgButtonChecked(IDC_SMARTDAQ_CALC) == BST_CHECKED);
    GetDlgItem(IDC_SMARTDAQ_COM_SET)->EnableWindow(!IsReduced() && IsDlgButtonChecked(IDC_SMARTDAQ_COM) == BST_CHECKED);
}

void CSmartDaqSetDlg::EditComputedChannels(int button)
{
    if (IsReduced() || !StoreControls())
        return;
    if (button == IDC_SMARTDAQ_CALC_SET) {
        CSmartDaqCalcSetDlg dialog(*m_copy, this);
        dialog.DoModal();
    } else {
        CSmartDaqComChnSetDlg dialog(*m_copy, this);
        dialog.DoModal();
    }
}

void CSmartDaqSetDlg::HideFullFormControls()
{
    for (int id : { IDC_SMARTDAQ_CALC, IDC_SMARTDAQ_CALC_SET, IDC_SMARTDAQ_COM, IDC_SMARTDAQ_COM_SET })
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    for (int unit = 1; unit <= kExpansionUnits; ++unit)
        GetDlgItem(kMainGroup + unit)->ShowWindow(SW_HIDE);
}

// A running measurement reads the live driver: nothing but closing is offered.
void CSmartDaqSetDlg::LockWhileMeasuring()
{
    DisableAllControlsBut(*this, IDOK);
}

void CSmartDaqSetDlg::UpdateLineControls()
{
    if (m_measuring)
        return;
    const BOOL ethernet = IsDlgButtonChecked(IDC_SMARTDAQ_ETHERNET) == BST_CHECKED;
    GetDlgItem(IDC_SMARTDAQ_IP_ADDRESS)->EnableWindow(ethernet);
    GetDlgItem(IDC_SMARTDAQ_PORT)->EnableWindow(ethernet);
    GetDlgItem(IDC_SMARTDAQ_COM_PORT)->EnableWindow(!ethernet);
    GetDlgItem(IDC_SMARTDAQ_PORT_SETTINGS)->EnableWindow(!ethernet);
}

void CSmartDaqSetDlg::ShowModules()
{
    for (int position = 0; position < kModuleSlots; ++position) {
        const int code = IsReduced() && position >= 6 ? 0 : m_copy->GetModuleType(position);
        win::CWnd* button = GetDlgItem(ModuleButtonId(position));
        button->SetWindowText(ModuleButtonText(code));
        button->EnableWindow(!m_measuring);
    }
}

void CSmartDaqSetDlg::FillIntervals()
{
    auto* combo = static_cast<win::CComboBox*>(GetDlgItem(IDC_SMARTDAQ_INTERVAL));
    combo->ResetContent();
    int selected = 0;
    for (int n = 0; n < static_cast<int>(std::size(kIntervals)); ++n) {
        combo->AddString(kIntervals[n].Text);
        if (kIntervals[n].Milliseconds == m_copy->GetScanInterval())
            selected = n;
    }
    combo->SetCurSel(selected);
}

void CSmartDaqSetDlg::SelectModule(int position)
{
    if (position < 0 || position >= kModuleSlots || (IsReduced() && position >= kMainSlots))
        return;
    CSmartDaqModuleSelDlg dialog(position, m_copy->GetModuleType(position), this);
    if (dialog.DoModal() != IDOK)
        return;
    m_copy->SetModuleType(position, dialog.GetModuleType());
    const int limit = IsReduced() ? kReducedLimit : kFullLimit;
    if (m_copy->GetChannelMax() > limit) {
        win::MessageBox(
            GetSafeHwnd(), FormatText("最大チャネル数は、%dチャネルです。", limit), "警告", MB_OK | MB_ICONWARNING);
        m_copy->SetModuleType(position, 0);
    }
    ShowModules();
}

bool CSmartDaqSetDlg::AreLoginTextsSafe()
{
    for (const std::string* text : { &m_userName, &m_userId, &m_password }) {
        if (!SmartDacProtocol::IsSafeCredential(*text)) {
            win::MessageBox(
                GetSafeHwnd(), "ログイン情報に使用できない文字があります。", "警告", MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

bool CSmartDaqSetDlg::StoreControls()
{
    if (!UpdateData(TRUE) || !AreLoginTextsSafe())
        return false;
    m_line.Address = AddressTextOf(AddressControl());
    m_line.Port = m_port;
    m_line.CommType = IsDlgButtonChecked(IDC_SMARTDAQ_RS232C) == BST_CHECKED ? 1 : 0;
    const int com = static_cast<win::CComboBox*>(GetDlgItem(IDC_SMARTDAQ_COM_PORT))->GetCurSel();
    m_line.Rs232cPotrNo = com < 0 ? 0 : com;
    m_copy->SetCommSettings(m_line);
    // The port typed is the one a unit operation uses.
    m_copy->SetPort(m_port);
    m_copy->SetUserName(m_userName);
    m_copy->SetUserId(m_userId);
    m_copy->SetPassword(m_password);
    m_copy->SetCalcEnable(!IsReduced() && IsDlgButtonChecked(IDC_SMARTDAQ_CALC) == BST_CHECKED ? 1 : 0);
    m_copy->SetComEnable(!IsReduced() && IsDlgButtonChecked(IDC_SMARTDAQ_COM) == BST_CHECKED ? 1 : 0);
    m_copy->SetEnabled(IsDlgButtonChecked(IDC_SMARTDAQ_DETACH) != BST_CHECKED);
    return true;
}

bool CSmartDaqSetDlg::Apply()
{
    if (!StoreControls())
        return false;
    if (!IsReduced() && m_index == 0 && m_copy->GetChannelMax() + m_copy->GetCalcChannelMax() == 0)
        win::MessageBox(GetSafeHwnd(), "１台目のSMARTDAC+には、測定ch, 演算ch, 通信ch いづれかの登録が必要です。",
            "警告", MB_OK | MB_ICONWARNING);
    const int interval = static_cast<win::CComboBox*>(GetDlgItem(IDC_SMARTDAQ_INTERVAL))->GetCurSel();
    m_copy->SetInterval(kIntervals[interval < 0 ? 0 : interval].Milliseconds);
    m_copy->SetLoggerID(m_loggerId);
    m_copy->SetTagSync(IsDlgButtonChecked(IDC_SMARTDAQ_TAG_SYNC) == BST_CHECKED ? 1 : 0);
    m_copy->SetPort(m_port);
    return true;
}

// Closing always applies, except while a measurement runs.
void CSmartDaqSetDlg::Close()
{
    if (m_measuring) {
        EndDialog(IDCANCEL);
        return;
    }
    if (!Apply())
        return;
    m_live.CopySettingsFrom(*m_copy);
    EndDialog(IDOK);
}

void CSmartDaqSetDlg::OnOK()
{
    Close();
}

void CSmartDaqSetDlg::OnCancel()
{
    Close();
}

void CSmartDaqSetDlg::EditPortSettings()
{
    if (!StoreControls())
        return;
    m_copy->GetCommSettings(m_line);
    CSmartDaqCommSetDlg dialog(m_line, this);
    dialog.DoModal();
}

void CSmartDaqSetDlg::RunUnitOperation(int operation)
{
    if (!StoreControls())
        return;
    if (operation != CSmartDaq::kReadConfiguration) {
        if (!HostAdmitsAdministrator())
            return;
        const char* question = operation == CSmartDaq::kReconfigureModules
            ? "モジュールの再構築を行います。\n再構築を実行しますか？"
            : "内部メモリの測定データをクリアします。\n初期化を実行しますか？";
        if (win::MessageBox(GetSafeHwnd(), question, "確認", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
            return;
    }
    bool done = false;
    {
        win::CWaitCursor wait;
        done = m_copy->InitializeUnit(operation);
    }
    if (!done) {
        const char* text = operation == CSmartDaq::kReadConfiguration ? "モジュール構成の取得に失敗しました"
            : operation == CSmartDaq::kReconfigureModules             ? "再構築に失敗しました"
                                                                      : "初期化に失敗しました";
        win::MessageBox(GetSafeHwnd(), text, "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    if (operation != CSmartDaq::kClearMemory)
        RefreshAfterOperation();
}

void CSmartDaqSetDlg::RefreshAfterOperation()
{
    m_copy->BuildRangeTables();
    LoadControls();
}

void CSmartDaqSetDlg::OpenBrowser()
{
    win::OpenUrl("http://" + AddressTextOf(AddressControl()) + "/");
}

BOOL CSmartDaqSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || m_measuring)
        return CDialog::OnCommand(wParam, lParam);
    for (int position = 0; position < kModuleSlots; ++position) {
        if (id == ModuleButtonId(position)) {
            SelectModule(position);
            return TRUE;
        }
    }
    switch (id) {
    case IDC_SMARTDAQ_ETHERNET:
    case IDC_SMARTDAQ_RS232C:
        UpdateLineControls();
        return TRUE;
    case IDC_SMARTDAQ_PORT_SETTINGS:
        EditPortSettings();
        return TRUE;
    case IDC_SMARTDAQ_CALC:
    case IDC_SMARTDAQ_COM:
        UpdateSettingButtons();
        return TRUE;
    case IDC_SMARTDAQ_CALC_SET:
    case IDC_SMARTDAQ_COM_SET:
        EditComputedChannels(id);
        return TRUE;
    case IDC_SMARTDAQ_READ_CONFIG:
        RunUnitOperation(CSmartDaq::kReadConfiguration);
        return TRUE;
    case IDC_SMARTDAQ_RECONFIGURE:
        RunUnitOperation(CSmartDaq::kReconfigureModules);
        return TRUE;
    case IDC_SMARTDAQ_CLEAR_MEMORY:
        RunUnitOperation(CSmartDaq::kClearMemory);
        return TRUE;
    case IDC_SMARTDAQ_BROWSER:
        OpenBrowser();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}
