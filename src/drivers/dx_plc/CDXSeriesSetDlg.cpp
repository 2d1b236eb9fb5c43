#include "drivers/dx_plc/CDXSeriesSetDlg.h"

#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/common/RefusedCharacters.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CDXSeriesCalcSetDlg.h"
#include "drivers/dx_plc/CDXSeriesSearchDlg.h"
#include "drivers/dx_plc/DXSeriesDialogTexts.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <vector>

namespace {

using namespace DXSeriesDialogTexts;
using win::Cell;
using win::ControlKind;

constexpr int kDxKind = 13;
constexpr int kNetworkGroup = 29001;
constexpr int kAlarmGroup = 29002;
constexpr int kCentred = 2;
constexpr int kListFontHeight = 14;
constexpr int kNumberWidth = 50;
constexpr int kHeadingWidth = 0;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kListStyle = LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
// A line end would add a line to the log-in.
constexpr char kRefusedInLogin[] = "\r\n";
// A separator would shift the fields of the alarm settings text.
constexpr char kRefusedInAnd[] = ",;\r\n";

constexpr int kHysteresisControls[] = { IDC_DX_SET_MEASURE_HYSTERESIS, IDC_DX_SET_MATH_HYSTERESIS,
    IDC_DX_SET_MEASURE_LABEL, IDC_DX_SET_MATH_LABEL, IDC_DX_SET_MEASURE_PERCENT, IDC_DX_SET_MATH_PERCENT };

void AddAlarmItems(std::vector<win::DialogItem>& items)
{
    const char* const labels[kAlarmFields] = { "再故障/再アラーム", "AND設定", "励磁/非励磁", "リレー保持/非保持",
        "表示保持/非保持", "変化率下限のインターバル", "変化率上限のインターバル", "アラームヒステリシス" };
    for (int k = 0; k < kAlarmFields; ++k) {
        const DWORD style = kDxAlarmCombos[k] == IDC_DX_SET_AND ? CBS_DROPDOWN | WS_VSCROLL : kDropList;
        items.push_back({ 0, ControlKind::Static, labels[k], Cell(k / 2, k % 2 * 2), 0, kAlarmGroup });
        items.push_back(
            { kDxAlarmCombos[k], ControlKind::ComboBox, "", Cell(k / 2, k % 2 * 2 + 1), style, kAlarmGroup });
    }
    const int row = kAlarmFields / 2;
    items.push_back({ IDC_DX_SET_MEASURE_LABEL, ControlKind::Static, "測定", Cell(row, 0), 0, kAlarmGroup });
    items.push_back(
        { IDC_DX_SET_MEASURE_HYSTERESIS, ControlKind::Edit, "", Cell(row, 1), ES_AUTOHSCROLL, kAlarmGroup });
    items.push_back({ IDC_DX_SET_MEASURE_PERCENT, ControlKind::Static, "%", Cell(row, 2), 0, kAlarmGroup });
    items.push_back({ IDC_DX_SET_MATH_LABEL, ControlKind::Static, "演算", Cell(row + 1, 0), 0, kAlarmGroup });
    items.push_back(
        { IDC_DX_SET_MATH_HYSTERESIS, ControlKind::Edit, "", Cell(row + 1, 1), ES_AUTOHSCROLL, kAlarmGroup });
    items.push_back({ IDC_DX_SET_MATH_PERCENT, ControlKind::Static, "%", Cell(row + 1, 2), 0, kAlarmGroup });
}

win::DialogTemplate SetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DX_SET;
    dialog.caption = "DXシリーズ設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        { kNetworkGroup, ControlKind::GroupBox, "ネットワーク設定", Cell(0, 0, 1, 4) },
        { 0, ControlKind::Static, "IPアドレス", Cell(0, 0), 0, kNetworkGroup },
        { IDC_DX_SET_IP_ADDRESS, ControlKind::IpAddress, "", Cell(0, 1), 0, kNetworkGroup },
        { IDC_DX_SET_SEARCH, ControlKind::PushButton, "検索", Cell(0, 2), 0, kNetworkGroup },
        { IDC_DX_SET_DETACH, ControlKind::CheckBox, "この測定器を一時的に切り離す", Cell(1, 0, 1, 2) },
        { 0, ControlKind::Static, "ロガータイプ", Cell(1, 2) },
        { IDC_DX_SET_MODEL, ControlKind::ComboBox, "", Cell(1, 3), kDropList },
        { 0, ControlKind::Static, "ユーザー名", Cell(2, 0) },
        { IDC_DX_SET_USER_NAME, ControlKind::Edit, "", Cell(2, 1), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "ユーザーID", Cell(2, 2) },
        { IDC_DX_SET_USER_ID, ControlKind::Edit, "", Cell(2, 3), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "パスワード", Cell(3, 0) },
        { IDC_DX_SET_PASSWORD, ControlKind::Edit, "", Cell(3, 1), ES_PASSWORD | ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "測定周期", Cell(4, 0) },
        { IDC_DX_SET_INTERVAL, ControlKind::ComboBox, "", Cell(4, 1), kDropList },
        { 0, ControlKind::Static, "A/D積分時間", Cell(4, 2) },
        { IDC_DX_SET_INTEGRATION, ControlKind::ComboBox, "", Cell(4, 3), kDropList },
        { kAlarmGroup, ControlKind::GroupBox, "警報に関する設定", Cell(5, 0, 1, 4) },
    };
    AddAlarmItems(dialog.items);
    const std::vector<win::DialogItem> rest = {
        { 0, ControlKind::Static, "バーンアウトと基準接点補償の設定", Cell(6, 0, 1, 4) },
        { IDC_DX_SET_CHANNELS, ControlKind::ListCtrl, "", Cell(7, 0, 1, 4), kListStyle },
        { IDC_DX_SET_CALC, ControlKind::CheckBox, "演算機能", Cell(8, 0) },
        { IDC_DX_SET_CALC_SET, ControlKind::PushButton, "設定", Cell(8, 1) },
        { IDC_DX_SET_SEND, ControlKind::PushButton, "設定送信", Cell(8, 2) },
        { IDC_DX_SET_RECEIVE, ControlKind::PushButton, "設定受信", Cell(8, 3) },
        { IDOK, ControlKind::PushButton, "閉じる", Cell(9, 3), BS_DEFPUSHBUTTON },
    };
    dialog.items.insert(dialog.items.end(), rest.begin(), rest.end());
    return dialog;
}

std::vector<std::string> NumberTexts(int first, int last, const char* format)
{
    std::vector<std::string> texts;
    for (int n = first; n <= last; ++n)
        texts.push_back(FormatText(format, n));
    return texts;
}

std::vector<std::string> AndTexts()
{
    std::vector<std::string> texts = { "NONE" };
    for (int group : { 0, 10, 20, 30 }) {
        const std::vector<std::string> inputs = NumberTexts(group + 1, group + 6, "I%02d");
        texts.insert(texts.end(), inputs.begin(), inputs.end());
    }
    return texts;
}

} // namespace

CDXSeriesSetDlg::CDXSeriesSetDlg(CDXSeries& driver)
    : CDialog(SetTemplate(), nullptr)
    , m_driver(driver)
    , m_copy(NewWorkingCopy<CDXSeries>(kDxKind))
{
    m_copy->CopySettings(driver);
}

CDXSeriesSetDlg::~CDXSeriesSetDlg() = default;

void CDXSeriesSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_DX_SET_CHANNELS, m_channels);
    win::DDX_Check(pDX, IDC_DX_SET_CALC, m_calcEnable);
    win::DDX_Text(pDX, IDC_DX_SET_USER_NAME, m_userName);
    win::DDX_Text(pDX, IDC_DX_SET_USER_ID, m_userId);
    win::DDX_Text(pDX, IDC_DX_SET_PASSWORD, m_password);
}

BOOL CDXSeriesSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_measuring = IsDriverHostMeasuring();
    FillIntervals();
    ShowAddress();
    CheckDlgButton(IDC_DX_SET_DETACH, m_copy->IsEnabled() ? BST_UNCHECKED : BST_CHECKED);
    for (const DXSeriesModels::Model& model : DXSeriesModels::kModels)
        Combo(IDC_DX_SET_MODEL).AddString(model.Name);
    Combo(IDC_DX_SET_MODEL).SetCurSel(m_copy->GetTargetLogger());
    PrepareChannelList();
    FillAlarmCombos();
    m_calcEnable = m_copy->GetCalcEnable() != 0 ? 1 : 0;
    m_userName = m_copy->GetUserName();
    m_userId = m_copy->GetUserID();
    m_password = m_copy->GetPassword();
    FillFromTexts();
    UpdateData(FALSE);
    OnModelChanged();
    UpdateCalcButton();
    if (m_measuring)
        LockWhileMeasuring();
    if (m_copy->IsPasswordUnreadable())
        win::MessageBox(GetSafeHwnd(), CDXSeries::kUnreadablePasswordText, "確認", MB_OK | MB_ICONWARNING);
    return TRUE;
}

win::CComboBox& CDXSeriesSetDlg::Combo(int id)
{
    return *static_cast<win::CComboBox*>(GetDlgItem(id));
}

std::string CDXSeriesSetDlg::SelectedText(int id)
{
    win::CComboBox& combo = Combo(id);
    const int selected = combo.GetCurSel();
    return selected < 0 ? std::string() : combo.GetLBText(selected);
}

void CDXSeriesSetDlg::SelectText(int id, const std::string& text)
{
    win::CComboBox& combo = Combo(id);
    const int found = text.empty() ? -1 : combo.FindStringExact(-1, text);
    combo.SetCurSel(found < 0 ? 0 : found);
}

void CDXSeriesSetDlg::FillCombo(int id, const std::vector<std::string>& texts)
{
    win::CComboBox& combo = Combo(id);
    combo.ResetContent();
    for (const std::string& text : texts)
        combo.AddString(text);
}

void CDXSeriesSetDlg::PrepareChannelList()
{
    LOGFONT font = DefaultFixedPitchFont(kListFontHeight, FW_NORMAL);
    win::SetFaceName(font, DriverListFontFace());
    m_channels.SetListFont(font);
    m_channels.AddColumn("CHNo", kNumberWidth, kChannelNumber, -1, CListCtrlEdit::kReadOnlyColumn | kCentred);
    m_channels.AddColumn("バーンアウト", kHeadingWidth, kBurnout, -1, CListCtrlEdit::kChoiceColumn | kCentred);
    m_channels.AddColumn("基準接点補償", kHeadingWidth, kJunction, -1, CListCtrlEdit::kChoiceColumn | kCentred);
    m_channels.AddColumn("外部基準接点補償値", kHeadingWidth, kJunctionValue, -1, kCentred);
    m_channels.SetComboItems(kBurnout, { "OFF", "UP", "DOWN" });
    m_channels.SetComboItems(kJunction, { "INTERNAL", "EXTERNAL" });
    m_channels.CreateCellEditors();
    m_channels.EnableContextMenu();
}

void CDXSeriesSetDlg::FillAlarmCombos()
{
    const std::vector<std::string> onOff = { "ON", "OFF" };
    const std::vector<std::string> hold = { "非保持", "保持" };
    const std::vector<std::string> intervals = NumberTexts(1, 15, "%d");
    FillCombo(IDC_DX_SET_REFLASH, onOff);
    FillCombo(IDC_DX_SET_AND, AndTexts());
    FillCombo(IDC_DX_SET_ENERGIZE, { "励磁", "非励磁" });
    FillCombo(IDC_DX_SET_RELAY_HOLD, hold);
    FillCombo(IDC_DX_SET_DISPLAY_HOLD, hold);
    FillCombo(IDC_DX_SET_RATE_LOW, intervals);
    FillCombo(IDC_DX_SET_RATE_HIGH, intervals);
    FillCombo(IDC_DX_SET_HYSTERESIS, onOff);
    FillCombo(IDC_DX_SET_INTEGRATION, { "AUTO", "50HZ", "60HZ", "100MS" });
}

void CDXSeriesSetDlg::OnModelChanged()
{
    const int model = Combo(IDC_DX_SET_MODEL).GetCurSel();
    if (model < 0)
        return;
    m_copy->SetTargetLogger(model);
    FillIntervals();
    FillFromTexts();
    UpdateHysteresis();
}

void CDXSeriesSetDlg::UpdateHysteresis()
{
    const bool shown = DXSeriesModels::IsLargeModel(m_copy->GetTargetLogger());
    const bool on = Combo(IDC_DX_SET_HYSTERESIS).GetCurSel() == 0;
    for (int id : kHysteresisControls) {
        GetDlgItem(id)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        GetDlgItem(id)->EnableWindow(on && !m_measuring);
    }
}

void CDXSeriesSetDlg::UpdateCalcButton()
{
    GetDlgItem(IDC_DX_SET_CALC_SET)->EnableWindow(m_calcEnable != 0 && !m_measuring);
}

void CDXSeriesSetDlg::NormaliseCell(int row, int column)
{
    if (column == kBurnout)
        m_channels.SetCellText(row, column, NormalBurnout(m_channels.GetItemText(row, column)));
    else if (column == kJunction)
        m_channels.SetCellText(row, column, NormalJunction(m_channels.GetItemText(row, column)));
}

void CDXSeriesSetDlg::OnSend()
{
    StoreControls();
    if (!m_copy->WriteUnitSettings())
        win::MessageBox(
            GetSafeHwnd(), FormatText("設定送信に失敗しました\n%s", m_copy->GetErrorText().c_str()), "", MB_OK);
}

void CDXSeriesSetDlg::OnReceive()
{
    StoreControls();
    if (!m_copy->ReadUnitSettings()) {
        win::MessageBox(GetSafeHwnd(), m_copy->GetErrorText(), "", MB_OK);
        return;
    }
    Combo(IDC_DX_SET_MODEL).SetCurSel(m_copy->GetTargetLogger());
    FillIntervals();
    FillFromTexts();
    UpdateHysteresis();
}

void CDXSeriesSetDlg::OnCalcSettings()
{
    StoreControls();
    m_copy->SetCalcEnable(m_calcEnable != 0);
    CDXSeriesCalcSetDlg dialog(*m_copy);
    dialog.DoModal();
}

void CDXSeriesSetDlg::OnSearch()
{
    std::vector<DXSearchReply> found;
    int result = 0;
    {
        win::CWaitCursor wait;
        result = m_copy->SearchUnits(found);
    }
    if (result < 0) {
        win::MessageBox(GetSafeHwnd(), m_copy->GetErrorText(), "", MB_OK);
        return;
    }
    CDXSeriesSearchDlg dialog(found, this);
    if (dialog.DoModal() != IDOK || dialog.GetSelected() < 0)
        return;
    m_copy->SetIPAddress(found[static_cast<std::size_t>(dialog.GetSelected())].GetAddressText());
    ShowAddress();
}

// A running measurement reads the edited driver: nothing but closing is offered.
void CDXSeriesSetDlg::LockWhileMeasuring()
{
    for (const win::DialogItem& item : SetTemplate().items) {
        if (item.id != 0 && item.id != IDOK && GetDlgItem(item.id) != nullptr)
            GetDlgItem(item.id)->EnableWindow(FALSE);
    }
}

// Every way of closing stores, except while a measurement runs.
void CDXSeriesSetDlg::Close()
{
    if (m_measuring) {
        EndDialog(IDCANCEL);
        return;
    }
    StoreControls();
    EndDialog(IDOK);
}

void CDXSeriesSetDlg::OnOK()
{
    Close();
}

void CDXSeriesSetDlg::OnCancel()
{
    Close();
}

BOOL CDXSeriesSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (m_measuring)
        return CDialog::OnCommand(wParam, lParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_DX_SET_CALC_SET:
            OnCalcSettings();
            return TRUE;
        case IDC_DX_SET_CALC:
            UpdateData(TRUE);
            UpdateCalcButton();
            return TRUE;
        case IDC_DX_SET_SEND:
            OnSend();
            return TRUE;
        case IDC_DX_SET_RECEIVE:
            OnReceive();
            return TRUE;
        case IDC_DX_SET_SEARCH:
            OnSearch();
            return TRUE;
        default:
            break;
        }
    }
    if (code == CBN_SELCHANGE && id == IDC_DX_SET_MODEL) {
        OnModelChanged();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == IDC_DX_SET_HYSTERESIS) {
        UpdateHysteresis();
        return TRUE;
    }
    if (code == EN_CHANGE && (id == IDC_DX_SET_USER_NAME || id == IDC_DX_SET_USER_ID || id == IDC_DX_SET_PASSWORD)) {
        DropRefusedCharacters(*GetDlgItem(id), kRefusedInLogin);
        return TRUE;
    }
    if (code == CBN_EDITCHANGE && id == IDC_DX_SET_AND) {
        DropRefusedCharacters(*GetDlgItem(id), kRefusedInAnd);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The edit stands after the correction: the list is always answered 0.
LRESULT CDXSeriesSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_LISTEDIT_VALIDATE)
        return CDialog::WindowProc(message, wParam, lParam);
    if (reinterpret_cast<win::HWND>(wParam) == m_channels.GetSafeHwnd())
        NormaliseCell(LOWORD(lParam), HIWORD(lParam));
    return 0;
}
