/*
 * Edits the output settings of one channel in a working record and hands them to the driver when
 * they are stored. LoadControls carries the record to the boxes and StoreSettings carries the
 * boxes back. The output type governs the rest: changing it updates the record's type, mode and
 * range, enables the boxes that apply and loads the page again. Current and channel entries are
 * corrected when their box loses the focus.
 */
#include "drivers/smartdac/CSmartdacAoRangeDlg.h"

#include "core/TextUtility.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWinApp.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// The boxes that OnOutputTypeChanged enables or disables. The type box is left out, so that a
// skipped output can be switched on again.
constexpr int kSettingBoxes[] = { IDC_SMARTDAQ_AO_RANGE, IDC_SMARTDAQ_AO_UPPER, IDC_SMARTDAQ_AO_LOWER,
    IDC_SMARTDAQ_AO_PRESET, IDC_SMARTDAQ_AO_REF_KIND, IDC_SMARTDAQ_AO_REF_CHANNEL, IDC_SMARTDAQ_AO_PRESET_BOOT,
    IDC_SMARTDAQ_AO_PRESET_ERROR, IDC_SMARTDAQ_AO_PRESET_STOP };
// Both the position of Trans in the type list and the AOType value stored for it; 0 is Skip and 2
// is Manual.
constexpr int kTrans = 1;
constexpr double kMaximumCurrent = 20.0;

win::DialogTemplate AoTemplate()
{
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    win::DialogTemplate page;
    page.id = IDD_SMARTDAQ_AO_PAGE;
    page.cx = 260;
    page.cy = 225;
    page.fontName = "ＭＳ ゴシック";
    page.items = {
        { 0, win::ControlKind::Static, "出力種類", win::Units(10, 10, 70, 10) },
        { IDC_SMARTDAQ_AO_TYPE, win::ControlKind::ComboBox, "", win::Units(90, 8, 80, 60), kList },
        { 0, win::ControlKind::Static, "レンジ", win::Units(10, 28, 70, 10) },
        { IDC_SMARTDAQ_AO_RANGE, win::ControlKind::ComboBox, "", win::Units(90, 26, 80, 60), kList },
        { 0, win::ControlKind::Static, "上限値", win::Units(10, 46, 70, 10) },
        { IDC_SMARTDAQ_AO_UPPER, win::ControlKind::Edit, "", win::Units(90, 44, 60, 12) },
        { 0, win::ControlKind::Static, "下限値", win::Units(10, 62, 70, 10) },
        { IDC_SMARTDAQ_AO_LOWER, win::ControlKind::Edit, "", win::Units(90, 60, 60, 12) },
        { 0, win::ControlKind::Static, "プリセット値", win::Units(10, 78, 70, 10) },
        { IDC_SMARTDAQ_AO_PRESET, win::ControlKind::Edit, "", win::Units(90, 76, 60, 12) },
        { 0, win::ControlKind::Static, "参照チャネル種類", win::Units(10, 96, 70, 10) },
        { IDC_SMARTDAQ_AO_REF_KIND, win::ControlKind::ComboBox, "", win::Units(90, 94, 80, 60), kList },
        { 0, win::ControlKind::Static, "参照チャネル", win::Units(10, 114, 70, 10) },
        { IDC_SMARTDAQ_AO_REF_CHANNEL, win::ControlKind::Edit, "", win::Units(90, 112, 60, 12) },
        { 0, win::ControlKind::GroupBox, "プリセット動作", win::Units(6, 130, 248, 66) },
        { 0, win::ControlKind::Static, "電源投入時", win::Units(14, 144, 70, 10) },
        { IDC_SMARTDAQ_AO_PRESET_BOOT, win::ControlKind::ComboBox, "", win::Units(90, 142, 80, 60), kList },
        { 0, win::ControlKind::Static, "エラー時", win::Units(14, 160, 70, 10) },
        { IDC_SMARTDAQ_AO_PRESET_ERROR, win::ControlKind::ComboBox, "", win::Units(90, 158, 80, 60), kList },
        { 0, win::ControlKind::Static, "ストップ時", win::Units(14, 176, 70, 10) },
        { IDC_SMARTDAQ_AO_PRESET_STOP, win::ControlKind::ComboBox, "", win::Units(90, 174, 80, 60), kList },
        { IDC_SMARTDAQ_PAGE_SEND, win::ControlKind::PushButton, "送信", win::Units(140, 204, 50, 14) },
        { IDC_SMARTDAQ_PAGE_RECEIVE, win::ControlKind::PushButton, "受信", win::Units(200, 204, 50, 14) },
    };
    return page;
}

// Must follow the order of the type list in FillLists. Any type other than 0 and 1 gives Manual.
const char* ModeOf(int type)
{
    return type == 0 ? "Skip" : type == kTrans ? "Trans" : "Manual";
}

std::string ProgramTitle()
{
    win::CWinApp* app = win::AfxGetApp();
    return app != nullptr ? app->GetAppName() : std::string();
}

} // namespace

CSmartdacAoRangeDlg::CSmartdacAoRangeDlg()
    : CSmartDacChannelPage(AoTemplate(), false)
{
}

BOOL CSmartdacAoRangeDlg::CreateForChannel(win::CWnd* parent, CSmartDaq* driver, int channel, int top)
{
    // StoreSettings writes the record back under this channel.
    m_channel = channel;
    return CSmartDacChannelPage::CreateForChannel(parent, driver, channel, top);
}

BOOL CSmartdacAoRangeDlg::OnInitDialog()
{
    CSmartDacChannelPage::OnInitDialog();
    OnOutputTypeChanged();
    return TRUE;
}

// The records keep list positions, not texts, for everything but the range. Reordering the items,
// or inserting one before the end, would change the meaning of settings already stored.
void CSmartdacAoRangeDlg::FillLists()
{
    for (int id : { IDC_SMARTDAQ_AO_PRESET_BOOT, IDC_SMARTDAQ_AO_PRESET_ERROR, IDC_SMARTDAQ_AO_PRESET_STOP })
        FillAndSelect(id, { "プリセット値", "前回値" }, std::string());
    FillAndSelect(IDC_SMARTDAQ_AO_TYPE, { "Skip", "Trans", "Manual" }, std::string());
    FillAndSelect(IDC_SMARTDAQ_AO_RANGE, { "4-20mA", "0-20mA" }, std::string());
    FillAndSelect(IDC_SMARTDAQ_AO_REF_KIND, { "Input", "Math", "Com" }, std::string());
}

BOOL CSmartdacAoRangeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_SMARTDAQ_AO_TYPE) {
        OnOutputTypeChanged();
        return TRUE;
    }
    // Checked on leaving the box rather than while typing; otherwise the 1 of a 12 would be turned
    // into 4 at once.
    if (HIWORD(wParam) == EN_KILLFOCUS
        && (id == IDC_SMARTDAQ_AO_UPPER || id == IDC_SMARTDAQ_AO_LOWER || id == IDC_SMARTDAQ_AO_PRESET)) {
        LimitCurrent(id);
        return TRUE;
    }
    if (HIWORD(wParam) == EN_KILLFOCUS && id == IDC_SMARTDAQ_AO_REF_CHANNEL) {
        KeepDigits();
        return TRUE;
    }
    return CSmartDacChannelPage::OnCommand(wParam, lParam);
}

// Shows the working record in the boxes, replacing whatever they held. It also fills in an empty
// mode and sets the record's decimals from the range table.
void CSmartdacAoRangeDlg::LoadControls()
{
    if (WorkRecord.Mode.empty())
        WorkRecord.Mode = "Manual";
    Combo(IDC_SMARTDAQ_AO_TYPE).SetCurSel(WorkRecord.AOType);
    win::CComboBox& range = Combo(IDC_SMARTDAQ_AO_RANGE);
    const int found = range.FindStringExact(-1, WorkRecord.Range);
    // A range that is not in the list is shown as the first one, 4-20mA.
    range.SetCurSel(found < 0 ? 0 : found);
    Combo(IDC_SMARTDAQ_AO_REF_KIND).SetCurSel(WorkRecord.AORefChannelType);
    double lower = 0;
    double upper = 0;
    int decimals = 0;
    // The result needs no check: an unknown range yields limits and decimals of 0.
    Driver->GetRangeLimits(WorkRecord.Mode, WorkRecord.Range, lower, upper, decimals);
    WorkRecord.RangeFlp = decimals;
    // Both limits at 0 mean that no span has been set, so the limits of the range are shown
    // instead. A span from 0 to 20 has one limit that is not 0 and is therefore kept.
    if (WorkRecord.RangeMin != 0 || WorkRecord.RangeMax != 0) {
        lower = WorkRecord.GetRangeMin();
        upper = WorkRecord.GetRangeMax();
    }
    const int shown = WorkRecord.GetRangeDecimals();
    SetDlgItemText(IDC_SMARTDAQ_AO_UPPER, FormatText("%.*f", shown, upper));
    SetDlgItemText(IDC_SMARTDAQ_AO_LOWER, FormatText("%.*f", shown, lower));
    // The preset is kept in thousandths of a milliampere: 12000 is shown as 12, with the record's
    // number of decimals.
    SetDlgItemText(IDC_SMARTDAQ_AO_PRESET, FormatText("%.*f", shown, WorkRecord.AOPreset / 1000.0));
    // The 0001 is only proposed in the box; the record stays empty until StoreSettings reads the
    // box back.
    const bool defaultReference = WorkRecord.AOType == kTrans && WorkRecord.AORefChannel.empty();
    SetDlgItemText(IDC_SMARTDAQ_AO_REF_CHANNEL, defaultReference ? "0001" : WorkRecord.AORefChannel);
    Combo(IDC_SMARTDAQ_AO_PRESET_BOOT).SetCurSel(WorkRecord.AOPresetBoot);
    Combo(IDC_SMARTDAQ_AO_PRESET_ERROR).SetCurSel(WorkRecord.AOPresetError);
    Combo(IDC_SMARTDAQ_AO_PRESET_STOP).SetCurSel(WorkRecord.AOPresetStop);
}

void CSmartdacAoRangeDlg::ReloadAfterReceive()
{
    // Loaded first so that the type box shows the received type. In the other order
    // OnOutputTypeChanged would read the old selection and overwrite the received type with it.
    LoadControls();
    OnOutputTypeChanged();
}

// Takes type and range from their boxes into the record, then reloads the page because the limits
// depend on the mode. Numbers typed but not yet stored are replaced by those of the record.
void CSmartdacAoRangeDlg::OnOutputTypeChanged()
{
    const int type = Combo(IDC_SMARTDAQ_AO_TYPE).GetCurSel();
    for (int id : kSettingBoxes) {
        const bool reference = id == IDC_SMARTDAQ_AO_REF_KIND || id == IDC_SMARTDAQ_AO_REF_CHANNEL;
        // Trans enables every box, Manual all but the two for the reference channel, and Skip or
        // no selection none.
        GetDlgItem(id)->EnableWindow(type == kTrans || (type == 2 && !reference));
    }
    // Without a selection GetCurSel returns -1, which is stored as 0, Skip.
    WorkRecord.AOType = std::max(type, 0);
    WorkRecord.Mode = ModeOf(WorkRecord.AOType);
    if (Combo(IDC_SMARTDAQ_AO_RANGE).GetCurSel() >= 0)
        WorkRecord.Range = SelectedText(IDC_SMARTDAQ_AO_RANGE);
    LoadControls();
}

// Brings the entry into the selected range and rewrites it with the record's decimals. In 4-20mA
// an entry of 2.5 becomes 4 and 25 becomes 20; in 0-20mA the 2.5 stays.
void CSmartdacAoRangeDlg::LimitCurrent(int id)
{
    const double lowest = SelectedText(IDC_SMARTDAQ_AO_RANGE) == "0-20mA" ? 0.0 : 4.0;
    const double value = std::clamp(NumberOf(id), lowest, kMaximumCurrent);
    SetDlgItemText(id, FormatText("%.*f", WorkRecord.GetRangeDecimals(), value));
}

void CSmartdacAoRangeDlg::KeepDigits()
{
    std::string text = GetDlgItemText(IDC_SMARTDAQ_AO_REF_CHANNEL);
    // Leading zeros stay, as the reference is kept as text: "A-012" becomes "012". The cast is
    // needed because isdigit is undefined for negative values, which the bytes of Japanese text
    // have where char is signed.
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); }),
        text.end());
    SetDlgItemText(IDC_SMARTDAQ_AO_REF_CHANNEL, text);
}

// Returns false when the entries are refused; the driver's record is then left as it was, since
// SetRangeInfo is the last step.
bool CSmartdacAoRangeDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    ResetKeepingHidden(false);
    WorkRecord.AOType = std::max(Combo(IDC_SMARTDAQ_AO_TYPE).GetCurSel(), 0);
    WorkRecord.Mode = ModeOf(WorkRecord.AOType);
    WorkRecord.Unit = "mA";
    if (Combo(IDC_SMARTDAQ_AO_RANGE).GetCurSel() >= 0)
        WorkRecord.Range = SelectedText(IDC_SMARTDAQ_AO_RANGE);
    WorkRecord.AORefChannelType = std::max(Combo(IDC_SMARTDAQ_AO_REF_KIND).GetCurSel(), 0);
    WorkRecord.SetRangeMin(NumberOf(IDC_SMARTDAQ_AO_LOWER));
    WorkRecord.SetRangeMax(NumberOf(IDC_SMARTDAQ_AO_UPPER));
    // The inverse of the division in LoadControls: 12.345 is stored as 12345. Rounding keeps a
    // product slightly below a whole number from losing one.
    WorkRecord.AOPreset = static_cast<int>(std::lround(NumberOf(IDC_SMARTDAQ_AO_PRESET) * 1000.0));
    WorkRecord.AORefChannel = GetDlgItemText(IDC_SMARTDAQ_AO_REF_CHANNEL);
    WorkRecord.AOPresetBoot = std::max(Combo(IDC_SMARTDAQ_AO_PRESET_BOOT).GetCurSel(), 0);
    WorkRecord.AOPresetError = std::max(Combo(IDC_SMARTDAQ_AO_PRESET_ERROR).GetCurSel(), 0);
    WorkRecord.AOPresetStop = std::max(Combo(IDC_SMARTDAQ_AO_PRESET_STOP).GetCurSel(), 0);
    // Only a retransmitting output needs a reference channel. The test comes after the record is
    // filled, so on refusal the working record already holds the new entries.
    if (WorkRecord.AOType == kTrans && WorkRecord.AORefChannel.empty()) {
        win::MessageBox(GetSafeHwnd(), "参照チャネルを入力してください", ProgramTitle(), MB_OK);
        return false;
    }
    Driver->SetRangeInfo(m_channel, WorkRecord);
    return true;
}
