#include "drivers/mw100/CMw100RangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Models.h"
#include "win/controls/CComboBox.h"

#include <algorithm>

namespace {

constexpr int kRjcLimit = 20000;
const char kRemoteRjcMode[] = "RRJC";

InputPageForm Mw100InputForm()
{
    InputPageForm form;
    form.RemoteRjcMode = kRemoteRjcMode;
    form.CleansUnit = true;
    form.ChatFilter = true;
    return form;
}

} // namespace

CMw100RangeSetDlg::CMw100RangeSetDlg()
    : CInputChannelPage(InputPageTemplate(IDD_MW100_RANGE_PAGE, 262, "歪み初期ﾊﾞﾗﾝｽ実行", "歪みﾘｾｯﾄ実行"),
        Mw100PageForm(true), Mw100InputForm())
{
}

BOOL CMw100RangeSetDlg::CreateForChannel(win::CWnd* parent, CMw100* driver, int channel, int top)
{
    m_driver = driver;
    return CreateForDriver(parent, driver, channel, top);
}

std::vector<std::string> CMw100RangeSetDlg::InputModes() const
{
    std::vector<std::string> kinds;
    m_driver->GetInputKinds(m_record.ModuleType, kinds);
    return kinds;
}

std::vector<std::string> CMw100RangeSetDlg::RangeNames(const std::string& mode) const
{
    std::vector<std::string> names;
    m_driver->GetRangeList(m_record.ModuleType, mode, names);
    return names;
}

bool CMw100RangeSetDlg::IsStrainModule() const
{
    const int type = m_record.ModuleType;
    return type == Mw100Models::kStrainNdi || type == Mw100Models::kStrainB35 || type == Mw100Models::kStrainB12;
}

bool CMw100RangeSetDlg::IsDigitalModule() const
{
    return m_record.ModuleType == Mw100Models::kDigital || m_record.ModuleType == Mw100Models::kDigitalLevel;
}

bool CMw100RangeSetDlg::IsDigitalMode(const std::string& mode) const
{
    return mode == "DI";
}

void CMw100RangeSetDlg::ShowOwnFields()
{
    SelectChannel(IDC_MW100_RRJC_CHANNEL, m_record.RRJCFlag != 0, m_record.RRJCChannel);
    SelectData(IDC_MW100_FILTER, m_record.Filter);
    SelectData(IDC_MW100_BURNOUT, m_record.Burnout);
    SelectData(IDC_MW100_RJC_TYPE, m_record.RjcType);
    SetDlgItemText(IDC_MW100_RJC_VALUE, FormatText("%d", m_record.RjcValue));
    SetChecked(IDC_MW100_CHAT_FILTER, m_record.ChatFilter != 0);
}

void CMw100RangeSetDlg::StoreOwnFields()
{
    m_record.RRJCFlag = m_record.Mode == kRemoteRjcMode ? 1 : 0;
    m_record.RRJCChannel = SelectedChannel(IDC_MW100_RRJC_CHANNEL);
    m_record.Filter = SelectedData(IDC_MW100_FILTER);
    m_record.Burnout = SelectedData(IDC_MW100_BURNOUT);
    m_record.RjcType = SelectedData(IDC_MW100_RJC_TYPE);
    m_record.RjcValue = std::clamp(IntegerOf(IDC_MW100_RJC_VALUE), -kRjcLimit, kRjcLimit);
    m_record.ChatFilter = m_record.Mode == "PULSE" && IsChecked(IDC_MW100_CHAT_FILTER) ? 1 : 0;
}

// The unit bounds an alarm value by its kind: the span, the range or the difference.
void CMw100RangeSetDlg::CheckAlarmValue(int level)
{
    CMw100RangeInfo probe;
    probe.Mode = SelectedText(IDC_MW100_MODE);
    probe.Range = SelectedText(IDC_MW100_RANGE);
    const Limits range = SelectedRangeLimits();
    probe.SetRangeDecimals(range.Decimals);
    probe.SetRangeMin(range.Min);
    probe.SetRangeMax(range.Max);
    int decimals = range.Decimals;
    if (IsChecked(IDC_MW100_SCALE)) {
        decimals = std::max(IntegerOf(IDC_MW100_DECIMALS), 0);
        probe.Scale = 1;
        probe.SetScaleDecimals(decimals);
        probe.SetScaleMax(NumberOf(IDC_MW100_SCALE_MAX));
        probe.SetScaleMin(NumberOf(IDC_MW100_SCALE_MIN));
    }
    probe.DeltaFlag = IsChecked(IDC_MW100_DELTA) ? 1 : 0;
    probe.DeltaChannel = SelectedChannel(IDC_MW100_DELTA_CHANNEL);
    const int kind = SelectedAlarmType(level);
    const int id = IDC_MW100_ALARM_VALUE + level;
    const double value
        = std::clamp(NumberOf(id), m_driver->GetDisplayMin(kind, probe), m_driver->GetDisplayMax(kind, probe));
    SetDlgItemText(id, FormatText("%.*f", decimals, FittingValue(value, decimals)));
}

int CMw100RangeSetDlg::SelectedData(int id) const
{
    const win::CComboBox& box = Combo(id);
    const int selected = box.GetCurSel();
    return selected < 0 ? 0 : static_cast<int>(box.GetItemData(selected));
}

void CMw100RangeSetDlg::SelectData(int id, int data)
{
    win::CComboBox& box = Combo(id);
    for (int n = 0; n < box.GetCount(); ++n) {
        if (static_cast<int>(box.GetItemData(n)) == data) {
            box.SetCurSel(n);
            return;
        }
    }
    box.SetCurSel(0);
}
