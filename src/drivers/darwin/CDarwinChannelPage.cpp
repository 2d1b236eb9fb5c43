/*
 * Moves one channel's settings between the page's controls and WorkInfo, and pulls typed numbers
 * back into bounds when an edit loses the focus. Derived pages supply the table limits through
 * GetSelectedLimits and the alarm clamp through ClampAlarmValue; the helpers here do the showing,
 * clamping and storing around them. Clamps work from what the controls show at that moment, while
 * the Store methods write the record. Driver has to be set before the relay filter or the alarm
 * bounds are used.
 */
#include "drivers/darwin/CDarwinChannelPage.h"

#include "core/TextUtility.h"
#include "drivers/common/PageEditClamps.h"
#include "drivers/darwin/CDarwin.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A relay name without an entry number has this length; longer names are taken to start with a
// two-digit entry number.
constexpr std::size_t kRelayLength = 3;
constexpr double kRawScaleLimit = 30000.0;

ChannelPageForm DarwinPageForm()
{
    ChannelPageForm form;
    form.NoConnection = "DARWINに接続出来ません";
    form.RelayByPrefix = true;
    form.UnitDrops = "'\r\n;";
    return form;
}

} // namespace

CDarwinChannelPage::CDarwinChannelPage(const win::DialogTemplate& pageTemplate, bool filterRelays)
    : CDriverChannelPage(pageTemplate, DarwinPageForm())
    , m_filterRelays(filterRelays)
{
}

BOOL CDarwinChannelPage::CreateForChannel(win::CWnd* parent, CDarwin* driver, int channel, int top)
{
    // Set before the window is made, because RelayNames and the alarm clamp dereference Driver
    // without a check.
    Driver = driver;
    return CreateForDriver(parent, driver, channel, top);
}

BOOL CDarwinChannelPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The alarm value edits have consecutive ids, one per level, so the offset from the first id
    // is the level.
    if (HIWORD(wParam) == EN_KILLFOCUS && id >= IDC_DARWIN_ALARM_VALUE
        && id < IDC_DARWIN_ALARM_VALUE + kDarwinPageLevels) {
        ClampAlarmValue(id - IDC_DARWIN_ALARM_VALUE);
        return TRUE;
    }
    return CDriverChannelPage::OnCommand(wParam, lParam);
}

// The length of the program's first relay name tells whether names carry a
// unit's entry number; it is kept from an earlier opening when there are none.
void CDarwinChannelPage::FillLists()
{
    // The base version is called on purpose: it gives the unfiltered list, while this class's own
    // RelayNames filters by the length being worked out here.
    const std::vector<std::string> names = CDriverChannelPage::RelayNames();
    if (!names.empty())
        RelayNameLength = static_cast<int>(names.front().size());
    FillRelayLists();
}

bool CDarwinChannelPage::RelaysByUnit() const
{
    return m_filterRelays && RelayNameLength > static_cast<int>(kRelayLength);
}

std::vector<std::string> CDarwinChannelPage::RelayNames() const
{
    std::vector<std::string> names = CDriverChannelPage::RelayNames();
    if (RelaysByUnit()) {
        const int entry = Driver->GetEntryNo();
        // Keeps the names whose first two characters read as this unit's entry number. With entry
        // 2, a name starting "02" stays and one starting "05" goes. A prefix that is not a number
        // reads as 0.
        names.erase(std::remove_if(names.begin(), names.end(),
                        [entry](const std::string& name) { return std::atoi(name.substr(0, 2).c_str()) != entry; }),
            names.end());
    }
    return names;
}

void CDarwinChannelPage::SetNumber(int id, double value, int decimals)
{
    PageEditClamps::SetNumber(*this, id, value, decimals);
}

int CDarwinChannelPage::ClampDecimalsIn(int id)
{
    return PageEditClamps::ClampDecimals(*this, id);
}

void CDarwinChannelPage::ClampScaleLimit(int id)
{
    PageEditClamps::ClampScaleLimit(*this, id, IDC_DARWIN_DECIMALS);
}

void CDarwinChannelPage::ClampNumber(int id, double lower, double upper, int decimals)
{
    PageEditClamps::ClampNumber(*this, id, lower, upper, decimals);
}

void CDarwinChannelPage::GetSelectedLimits(double& lower, double& upper, int& decimals)
{
    // A page that does not override this has no table limits and gets 0 to 0 without decimals.
    lower = 0.0;
    upper = 0.0;
    decimals = 0;
}

void CDarwinChannelPage::ShowSelectedLimits()
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    GetSelectedLimits(lower, upper, decimals);
    SetNumber(IDC_DARWIN_RANGE_MAX, upper, decimals);
    SetNumber(IDC_DARWIN_RANGE_MIN, lower, decimals);
}

bool CDarwinChannelPage::ShowRangeLimits(double lower, double upper, int decimals)
{
    WorkInfo.RangeFlp = decimals;
    // Both raw limits at zero mean that the record has no range of its own, so the limits passed
    // in stay in use. One non-zero limit is enough to count as its own.
    const bool own = WorkInfo.RangeMin != 0 || WorkInfo.RangeMax != 0;
    if (own) {
        lower = WorkInfo.GetRangeMin();
        upper = WorkInfo.GetRangeMax();
    }
    // A negative count is kept in RangeFlp but written to the edits as 0 decimals.
    SetNumber(IDC_DARWIN_RANGE_MAX, upper, std::max(decimals, 0));
    SetNumber(IDC_DARWIN_RANGE_MIN, lower, std::max(decimals, 0));
    return own;
}

bool CDarwinChannelPage::OnLimitFocusLoss(int id)
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    switch (id) {
    case IDC_DARWIN_RANGE_MAX:
    case IDC_DARWIN_RANGE_MIN:
        // The limits are fetched anew each time, since they depend on what the page has selected
        // now.
        GetSelectedLimits(lower, upper, decimals);
        ClampNumber(id, lower, upper, decimals);
        return true;
    case IDC_DARWIN_DECIMALS:
        ClampDecimalsIn(id);
        return true;
    case IDC_DARWIN_SCALE_MAX:
    case IDC_DARWIN_SCALE_MIN:
        ClampScaleLimit(id);
        return true;
    case IDC_DARWIN_UNIT:
        SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
        return true;
    default:
        return false;
    }
}

// Builds a temporary record from the controls, so that alarm bounds follow edits not yet stored in
// WorkInfo. The range limits come from the selected table entry, not from the range edits, and the
// scale fields are filled only while scaling is ticked.
CDarwinRangeInfo CDarwinChannelPage::ShownRecord(const std::string& range)
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    GetSelectedLimits(lower, upper, decimals);
    CDarwinRangeInfo shown;
    shown.Mode = SelectedText(IDC_DARWIN_MODE);
    shown.Range = range;
    shown.RangeFlp = decimals;
    shown.SetRangeMin(lower);
    shown.SetRangeMax(upper);
    shown.Scale = IsChecked(IDC_DARWIN_SCALE) ? 1 : 0;
    if (shown.Scale != 0) {
        shown.ScalePoint = IntegerOf(IDC_DARWIN_DECIMALS);
        shown.SetScaleMax(NumberOf(IDC_DARWIN_SCALE_MAX));
        shown.SetScaleMin(NumberOf(IDC_DARWIN_SCALE_MIN));
    }
    return shown;
}

void CDarwinChannelPage::ClampAlarmToDriverBounds(int level, const CDarwinRangeInfo& shown)
{
    // The bounds depend on the alarm kind selected for this level as well as on the shown range
    // and scaling.
    const int kind = SelectedAlarmType(level);
    ClampNumber(IDC_DARWIN_ALARM_VALUE + level, Driver->GetDisplayMin(kind, shown), Driver->GetDisplayMax(kind, shown),
        shown.GetEffectiveDecimals());
}

bool CDarwinChannelPage::IsChecked(int id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

void CDarwinChannelPage::ShowScaling()
{
    CheckDlgButton(IDC_DARWIN_SCALE, WorkInfo.Scale != 0 ? BST_CHECKED : BST_UNCHECKED);
    const int decimals = std::max(WorkInfo.ScalePoint, 0);
    SetNumber(IDC_DARWIN_SCALE_MAX, WorkInfo.GetScaleMax(), decimals);
    SetNumber(IDC_DARWIN_SCALE_MIN, WorkInfo.GetScaleMin(), decimals);
    SetDlgItemText(IDC_DARWIN_DECIMALS, FormatText("%d", decimals));
    SetDlgItemText(IDC_DARWIN_UNIT, WorkInfo.Unit);
}

void CDarwinChannelPage::StoreScaling(int rangeDecimals, const std::string& rangeUnit)
{
    WorkInfo.Scale = IsChecked(IDC_DARWIN_SCALE) ? 1 : 0;
    if (WorkInfo.Scale != 0) {
        WorkInfo.Unit = CleanUnit(GetDlgItemText(IDC_DARWIN_UNIT));
        // The decimals are stored ahead of the scale limits, which are kept at that count.
        WorkInfo.ScalePoint = IntegerOf(IDC_DARWIN_DECIMALS);
        WorkInfo.SetScaleMax(NumberOf(IDC_DARWIN_SCALE_MAX));
        WorkInfo.SetScaleMin(NumberOf(IDC_DARWIN_SCALE_MIN));
        return;
    }
    WorkInfo.Unit = rangeUnit;
    WorkInfo.ScalePoint = rangeDecimals;
    // Written to the raw fields directly, not through SetScaleMax and SetScaleMin, so the stored
    // numbers are 30000 and -30000 whatever rangeDecimals is.
    WorkInfo.ScaleMax = static_cast<int>(kRawScaleLimit);
    WorkInfo.ScaleMin = -static_cast<int>(kRawScaleLimit);
}

void CDarwinChannelPage::StoreRangeLimits(int decimals)
{
    WorkInfo.RangeFlp = decimals;
    WorkInfo.SetRangeMin(NumberOf(IDC_DARWIN_RANGE_MIN));
    WorkInfo.SetRangeMax(NumberOf(IDC_DARWIN_RANGE_MAX));
}

void CDarwinChannelPage::SelectByText(int id, const std::string& text)
{
    win::CComboBox& box = Combo(id);
    // Starting at -1 searches from the first entry. An empty text or a failed search selects entry
    // 0.
    if (text.empty() || box.SelectString(-1, text) < 0)
        box.SetCurSel(0);
}

void CDarwinChannelPage::FillAlarmTypeLists(int deltaFlag)
{
    // The flag is changed on a copy, so listing the kinds for another difference setting leaves
    // WorkInfo as it was.
    CDarwinRangeInfo copy(WorkInfo);
    copy.DeltaFlag = deltaFlag;
    FillAlarmKinds(copy);
}

void CDarwinChannelPage::ResetAlarmTypes()
{
    for (int level = 0; level < kDarwinPageLevels; ++level)
        Combo(IDC_DARWIN_ALARM_TYPE + level).SetCurSel(0);
}

// Names of another unit's relays carry its entry number in front; the unit's
// names match whatever their case.
void CDarwinChannelPage::SelectUnitRelay(int level, const std::string& relay)
{
    win::CComboBox& box = Combo(IDC_DARWIN_ALARM_RELAY + level);
    // The record holds the name without the unit's number, so it is put back for the search: entry
    // 3 and relay "I01" look for "03I01".
    const std::string text = RelaysByUnit() ? FormatText("%02d%s", Driver->GetEntryNo(), relay.c_str()) : relay;
    // The search starts after entry 0 and reaches it last, so a result of 0 or below means that no
    // later entry matched, and the first one is selected.
    if (relay.empty() || box.SelectString(0, text) <= 0)
        box.SetCurSel(0);
}

void CDarwinChannelPage::ShowAlarmLevels()
{
    const int decimals = std::max(WorkInfo.GetEffectiveDecimals(), 0);
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        SelectAlarmType(level);
        SetNumber(IDC_DARWIN_ALARM_VALUE + level, WorkInfo.GetAlarmValue(level), decimals);
        ColorButtons[level].SetColor(WorkInfo.AlarmColor[level]);
        SelectUnitRelay(level, WorkInfo.AlarmRelayNo[level]);
    }
}

void CDarwinChannelPage::StoreAlarmLevels(bool lastThreeOfRelay)
{
    // This has to run before the trimming below, which works on the names in the record.
    StoreAlarmColumns();
    if (!lastThreeOfRelay)
        return;
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        std::string& relay = WorkInfo.AlarmRelayNo[level];
        // Cuts the entry number off again, the reverse of SelectUnitRelay: "03I01" is stored as
        // "I01". Names of three characters or fewer stay whole.
        if (relay.size() > kRelayLength)
            relay = relay.substr(relay.size() - kRelayLength);
    }
}

void CDarwinChannelPage::UpdateAlarmStates(bool typesEnabled)
{
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        GetDlgItem(IDC_DARWIN_ALARM_TYPE + level)->EnableWindow(typesEnabled ? TRUE : FALSE);
        // With types enabled, UpdateAlarmRow settles the rest of the row; otherwise the value,
        // colour and relay are disabled along with the type.
        if (typesEnabled) {
            UpdateAlarmRow(level);
            continue;
        }
        for (int first : { IDC_DARWIN_ALARM_VALUE, IDC_DARWIN_ALARM_COLOR, IDC_DARWIN_ALARM_RELAY })
            GetDlgItem(first + level)->EnableWindow(FALSE);
    }
}
