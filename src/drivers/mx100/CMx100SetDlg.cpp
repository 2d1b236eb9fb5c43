#include "drivers/mx100/CMx100SetDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "core/TextUtility.h"
#include "drivers/common/AddressControl.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/common/UnitModuleViews.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/Mx100Images.h"
#include "drivers/mx100/Mx100Models.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <iterator>

namespace {

using win::Cell;
using win::ControlKind;
using UnitDialogLayout::PeriodListId;
using UnitDialogLayout::SlotButtonId;
using UnitDialogLayout::SlotPeriodId;

constexpr int kMx100Kind = 9;
constexpr int kNetworkGroup = 29201;
constexpr int kModuleGroup = 29202;
constexpr int kCardGroup = 29203;
// A list without a selection counts as this row ("500ms").
constexpr int kDefaultRow = 4;
constexpr int kFallbackPeriod = 1000;

struct Period {
    const char* Text;
    int Milliseconds;
};

const Period kPeriodRows[] = { { "10ms", 10 }, { "50ms", 50 }, { "100ms", 100 }, { "200ms", 200 }, { "500ms", 500 },
    { "1s", 1000 }, { "2s", 2000 }, { "5s", 5000 }, { "10s", 10000 }, { "20s", 20000 }, { "30s", 30000 },
    { "60s", 60000 } };

const char* const kMixedPeriods
    = "モジュールごとの測定周期が異なると、コンピューターにかかる負荷により、測定データの遅延が発生する場合があります。";

win::DialogTemplate SetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MX100_SET;
    dialog.caption = "MX100設定";
    dialog.fontName = "ＭＳ ゴシック";
    dialog.items = {
        { kNetworkGroup, ControlKind::GroupBox, "ネットワーク設定", Cell(0, 0, 1, 6) },
        { 0, ControlKind::Static, "IPアドレス", Cell(0, 0), 0, kNetworkGroup },
        { IDC_MX100_SET_IP_ADDRESS, ControlKind::IpAddress, "", Cell(0, 1), 0, kNetworkGroup },
        { IDC_MX100_SET_SEARCH, ControlKind::PushButton, "検索", Cell(0, 2), 0, kNetworkGroup },
        { 0, ControlKind::Static, "シリアルNo", Cell(0, 3), 0, kNetworkGroup },
        { IDC_MX100_SET_SERIAL, ControlKind::Static, "", Cell(0, 4), 0, kNetworkGroup },
        { 0, ControlKind::Static, "MACアドレス", Cell(1, 3), 0, kNetworkGroup },
        { IDC_MX100_SET_MAC, ControlKind::Static, "", Cell(1, 4), 0, kNetworkGroup },
        { 0, ControlKind::Static, "書き込みモード", Cell(1, 0), 0, kCardGroup },
        { IDC_MX100_SET_REPEAT, ControlKind::CheckBox, "繰り返し", Cell(1, 1), 0, kCardGroup },
        { IDC_MX100_SET_CARD_UPDATE, ControlKind::PushButton, "更新", Cell(1, 2), 0, kCardGroup },
        { IDC_MX100_SET_CARD_FORMAT, ControlKind::PushButton, "フォーマット", Cell(1, 3), 0, kCardGroup },
        { IDC_MX100_SET_DO, ControlKind::PushButton, "DO設定", Cell(5, 0) },
        { IDC_MX100_SET_AO, ControlKind::PushButton, "AO設定", Cell(5, 1) },
        { IDC_MX100_SET_PWM, ControlKind::PushButton, "PWM設定", Cell(5, 2) },
        { IDOK, ControlKind::PushButton, "閉じる", Cell(5, 5), BS_DEFPUSHBUTTON },
    };
    UnitDialogLayout::AddUnitRows(dialog.items, kCardGroup);
    UnitDialogLayout::AddModuleControls(dialog.items, kModuleGroup, 2);
    return dialog;
}

int ShortestPeriod()
{
    CDriverHost* host = GetDriverHost();
    return host != nullptr ? host->ShortestInterval() : 10;
}

} // namespace

CMx100SetDlg::CMx100SetDlg(CMx100& unit, int index, win::CWnd* parent)
    : CUnitSettingsDlg(SetTemplate(), kMx100UnitBitmap, parent)
    , m_unit(unit)
    , m_copy(NewWorkingCopy<CMx100>(kMx100Kind))
    , m_index(index)
{
    RegisterMx100Images();
    m_copy->CopySettings(unit);
}

CMx100SetDlg::~CMx100SetDlg() = default;

void CMx100SetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CUnitSettingsDlg::DoDataExchange(pDX);
    for (int slot = 0; slot < kSlots; ++slot)
        win::DDX_Radio(pDX, SlotPeriodId(slot, 0), m_slotPeriods[static_cast<std::size_t>(slot)]);
}

BOOL CMx100SetDlg::OnInitDialog()
{
    CUnitSettingsDlg::OnInitDialog();
    FillPeriodLists();
    ShowNetworkSettings();
    ShowModules();
    ShowPeriods(true);
    ShowCardInfo();
    if ((CAllLogger::GetBuildOptions() & CAllLogger::kSingleLoggerOption) != 0) {
        GetDlgItem(IDC_MX100_SET_DETACH)->ShowWindow(SW_HIDE);
        CheckDlgButton(IDC_MX100_SET_DETACH, BST_UNCHECKED);
    } else {
        CheckDlgButton(IDC_MX100_SET_DETACH, m_copy->IsEnabled() ? BST_UNCHECKED : BST_CHECKED);
    }
    if (IsMeasuring())
        DisableAllButClosing();
    return TRUE;
}

win::CIPAddressCtrl& CMx100SetDlg::AddressControl()
{
    return *static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_MX100_SET_IP_ADDRESS));
}

void CMx100SetDlg::FillPeriodLists()
{
    for (int period = 0; period < kPeriods; ++period) {
        PeriodList(period).ResetContent();
        for (const Period& row : kPeriodRows) {
            if (row.Milliseconds < ShortestPeriod())
                continue;
            const int item = PeriodList(period).AddString(row.Text);
            PeriodList(period).SetItemData(item, static_cast<DWORD_PTR>(row.Milliseconds));
        }
    }
}

void CMx100SetDlg::ShowNetworkSettings()
{
    ShowAddressText(AddressControl(), m_copy->GetConnectionText());
}

void CMx100SetDlg::TakeNetworkSettings()
{
    UpdateData(TRUE);
    m_copy->SetIPAddress(AddressTextOf(AddressControl()));
    m_copy->SetEnabled(IsDlgButtonChecked(IDC_MX100_SET_DETACH) != BST_CHECKED);
}

void CMx100SetDlg::ShowModules()
{
    int total = 0;
    bool outputs[3] = {};
    for (int slot = 0; slot < kSlots; ++slot) {
        const int code = m_copy->GetModuleType(slot);
        const UnitModuleViews::ModuleView& view = UnitModuleViews::ViewOf(code);
        GetDlgItem(SlotButtonId(slot))->SetWindowText(view.ButtonText);
        total += view.Channels;
        const bool choosesPeriod
            = view.ChoosesPeriod && (code != Mx100Models::kVtd || m_copy->CanSelectModuleSlot(slot));
        for (int period = 0; period < kPeriods; ++period)
            GetDlgItem(SlotPeriodId(slot, period))->EnableWindow(choosesPeriod && !IsMeasuring());
        outputs[0] = outputs[0] || code == Mx100Models::kDoModule;
        outputs[1] = outputs[1] || code == Mx100Models::kAoModule;
        outputs[2] = outputs[2] || code == Mx100Models::kPwmModule;
    }
    const Mx100Context& c = m_copy->Context();
    SetDlgItemText(IDC_MX100_SET_SERIAL, c.Serial);
    const auto& mac = c.MacAddress;
    SetDlgItemText(IDC_MX100_SET_MAC,
        FormatText("%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]));
    m_totalChannels = total;
    SetDlgItemText(IDC_MX100_SET_TOTAL, FormatText("%d", total));
    const int buttons[] = { IDC_MX100_SET_DO, IDC_MX100_SET_AO, IDC_MX100_SET_PWM };
    for (int n = 0; n < 3; ++n)
        GetDlgItem(buttons[n])->ShowWindow(outputs[n] ? SW_SHOW : SW_HIDE);
}

int CMx100SetDlg::SelectedPeriod(int period)
{
    return CUnitSettingsDlg::SelectedPeriod(period, kDefaultRow);
}

void CMx100SetDlg::ShowPeriods(bool adjust)
{
    Mx100Context& c = m_copy->Context();
    for (int period = 0; period < kPeriods; ++period)
        SelectPeriod(period, c.SelInterval[static_cast<std::size_t>(period)]);
    if (adjust) {
        int chosen[kPeriods] = { SelectedPeriod(0), SelectedPeriod(1), SelectedPeriod(2) };
        for (int later = 1; later < kPeriods; ++later) {
            if (chosen[later] != 0 && chosen[later - 1] >= chosen[later]) {
                const int row = PeriodList(later - 1).GetCurSel();
                const bool hasNext = row >= 0 && row + 1 < PeriodList(later).GetCount();
                chosen[later] = hasNext ? static_cast<int>(PeriodList(later).GetItemData(row + 1)) : kFallbackPeriod;
            }
            SelectPeriod(later, chosen[later]);
        }
        for (int period = 0; period < kPeriods; ++period)
            c.SelInterval[static_cast<std::size_t>(period)] = chosen[period];
        m_copy->NormalizeIntervals();
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int period = 0; period < kPeriods; ++period) {
            if (c.SelInterval[static_cast<std::size_t>(period)] == m_copy->GetModuleIntervalOf(slot)) {
                m_slotPeriods[static_cast<std::size_t>(slot)] = period;
                break;
            }
        }
    }
    UpdateData(FALSE);
}

bool CMx100SetDlg::TakePeriods(bool adjust)
{
    if (!UpdateData(TRUE))
        return false;
    int p[kPeriods] = { SelectedPeriod(0), SelectedPeriod(1), SelectedPeriod(2) };
    if (adjust) {
        if (p[1] != 0 && p[0] > p[1])
            p[1] = p[0];
        if (p[2] != 0 && p[1] > p[2])
            p[2] = p[1];
        for (int period = 0; period < kPeriods; ++period)
            SelectPeriod(period, p[period]);
    } else if ((p[1] != 0 && p[0] >= p[1]) || (p[2] != 0 && p[0] >= p[2]) || (p[2] != 0 && p[1] >= p[2])
        || p[0] + p[1] + p[2] == 0) {
        win::MessageBox(GetSafeHwnd(), UnitDialogLayout::kPeriodOrderWarning, "警告", MB_OK | MB_ICONWARNING);
        GetDlgItem(PeriodListId(0))->SetFocus();
        return false;
    }
    Mx100Context& c = m_copy->Context();
    for (int period = 0; period < kPeriods; ++period)
        c.SelInterval[static_cast<std::size_t>(period)] = p[period];
    bool mixed = false;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int choice = m_slotPeriods[static_cast<std::size_t>(slot)];
        m_copy->SetModuleIntervalOf(slot, p[choice >= 0 && choice < kPeriods ? choice : 0]);
        mixed = mixed || choice != m_slotPeriods[0];
    }
    if (!adjust && mixed)
        win::MessageBox(GetSafeHwnd(), kMixedPeriods, "警告", MB_OK | MB_ICONWARNING);
    return true;
}

void CMx100SetDlg::ShowCardInfo()
{
    const Mx100Context& c = m_copy->Context();
    CheckDlgButton(IDC_MX100_SET_REPEAT, c.CFInfoWriteMode != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_MX100_SET_CARD_STATE, UnitDialogLayout::CardStateText(c.CFInfoOk, c.CFInfoEnable));
    SetDlgItemText(IDC_MX100_SET_CARD_SIZE, UnitDialogLayout::CardSizeText(c.CFInfoMaxSize));
    SetDlgItemText(IDC_MX100_SET_CARD_FREE, UnitDialogLayout::CardSizeText(c.CFInfoFreeSize));
}

void CMx100SetDlg::TakeCardMode()
{
    m_copy->Context().CFInfoWriteMode = IsDlgButtonChecked(IDC_MX100_SET_REPEAT) == BST_CHECKED ? 1 : 0;
}

void CMx100SetDlg::Close()
{
    if (IsMeasuring()) {
        EndDialog(IDCANCEL);
        return;
    }
    TakeNetworkSettings();
    TakeCardMode();
    if (m_index == 0 && m_totalChannels == 0)
        win::MessageBox(GetSafeHwnd(), "１台目のMX100には、入力モジュールの登録が必要です。", "警告",
            MB_OK | MB_ICONWARNING);
    if (!TakePeriods(false))
        return;
    m_unit.CopySettings(*m_copy);
    EndDialog(IDOK);
}

bool CMx100SetDlg::IsCopyEnabled()
{
    return m_copy->IsEnabled();
}

bool CMx100SetDlg::OnButton(int id)
{
    switch (id) {
    case IDC_MX100_SET_READ_CONFIG:
        ReadConfiguration();
        return true;
    case IDC_MX100_SET_INITIALIZE:
        Initialize(2);
        return true;
    case IDC_MX100_SET_REBUILD:
        Initialize(1);
        return true;
    case IDC_MX100_SET_CARD_FORMAT:
        FormatCard();
        return true;
    case IDC_MX100_SET_CARD_UPDATE:
        UpdateCard();
        return true;
    case IDC_MX100_SET_SEARCH:
        Search();
        return true;
    case IDC_MX100_SET_DO:
    case IDC_MX100_SET_AO:
    case IDC_MX100_SET_PWM:
        OpenOutputList(id);
        return true;
    default:
        return false;
    }
}
