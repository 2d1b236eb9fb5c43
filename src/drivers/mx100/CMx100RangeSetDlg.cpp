#include "drivers/mx100/CMx100RangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/Mx100Models.h"
#include "win/controls/CComboBox.h"

#include <utility>

namespace {

const char kRemoteRjcMode[] = "RRJC(TC)";

bool IsUniversalModule(int type)
{
    return type == Mx100Models::kUniversalH04 || type == Mx100Models::kUniversalM10;
}

bool IsDigitalUnitMode(const std::string& mode)
{
    return mode == "DI" || mode == "A4DI" || mode == "ADI" || mode == "DI24";
}

ChannelPageForm Mx100Form()
{
    ChannelPageForm form;
    form.NoConnection = "MX100に接続出来ません";
    form.Hysteresis = true;
    form.RelayByPrefix = true;
    return form;
}

InputPageForm Mx100InputForm()
{
    InputPageForm form;
    form.RemoteRjcMode = kRemoteRjcMode;
    return form;
}

} // namespace

CMx100RangeSetDlg::CMx100RangeSetDlg()
    : CInputChannelPage(InputPageTemplate(IDD_MX100_RANGE_PAGE, 261, "歪み初期バランス実行", "歪みリセット実行"),
        Mx100Form(), Mx100InputForm())
{
}

std::string CMx100RangeSetDlg::ToUnitDiMode(int moduleType, const std::string& mode)
{
    if (mode != "DI")
        return mode;
    if (moduleType == Mx100Models::kDigital24V)
        return "DI24";
    if (moduleType == Mx100Models::kUniversalH04)
        return "A4DI";
    if (moduleType == Mx100Models::kUniversalM10)
        return "ADI";
    return mode;
}

BOOL CMx100RangeSetDlg::CreateForChannel(win::CWnd* parent, CMx100* driver, int channel, int top)
{
    m_driver = driver;
    return CreateForDriver(parent, driver, channel, top);
}

std::vector<std::string> CMx100RangeSetDlg::InputModes() const
{
    std::vector<std::string> kinds;
    CMx100::GetInputKinds(m_record.ModuleType, kinds);
    return kinds;
}

std::vector<std::string> CMx100RangeSetDlg::RangeNames(const std::string& mode) const
{
    std::vector<std::string> names;
    CMx100::GetRangeNames(m_record.ModuleType, mode, names);
    return names;
}

bool CMx100RangeSetDlg::IsStrainModule() const
{
    const int type = m_record.ModuleType;
    return type == Mx100Models::kStrainNdi || type == Mx100Models::kStrainB35 || type == Mx100Models::kStrainB12;
}

bool CMx100RangeSetDlg::IsDigitalModule() const
{
    return m_record.ModuleType == Mx100Models::kDigital5V || m_record.ModuleType == Mx100Models::kDigital24V;
}

bool CMx100RangeSetDlg::IsDigitalMode(const std::string& mode) const
{
    return IsDigitalUnitMode(mode);
}

// The universal modules list their digital inputs as "DI".
std::string CMx100RangeSetDlg::ShownMode() const
{
    const bool shownAsDi = IsUniversalModule(m_record.ModuleType) && IsDigitalUnitMode(m_record.Mode);
    return shownAsDi ? std::string("DI") : m_record.Mode;
}

std::string CMx100RangeSetDlg::SelectedMode() const
{
    return ToUnitDiMode(m_record.ModuleType, SelectedText(IDC_MX100_MODE));
}

void CMx100RangeSetDlg::ShowOwnFields()
{
    SelectChannel(IDC_MX100_RRJC_CHANNEL, m_record.RRJCFlag != 0, m_record.RRJCChannel);
    for (const auto& [id, row] : { std::pair { IDC_MX100_FILTER, m_record.Filter },
             std::pair { IDC_MX100_BURNOUT, m_record.Burnout }, std::pair { IDC_MX100_RJC_TYPE, m_record.RjcType } })
        Combo(id).SetCurSel(row >= 0 && row < Combo(id).GetCount() ? row : -1);
    SetDlgItemText(IDC_MX100_RJC_VALUE, FormatText("%d", m_record.RjcValue));
}

void CMx100RangeSetDlg::StoreOwnFields()
{
    m_record.RRJCFlag = m_record.Mode == kRemoteRjcMode ? 1 : 0;
    m_record.RRJCChannel = SelectedChannel(IDC_MX100_RRJC_CHANNEL);
    m_record.Filter = Combo(IDC_MX100_FILTER).GetCurSel();
    m_record.Burnout = Combo(IDC_MX100_BURNOUT).GetCurSel();
    m_record.RjcType = Combo(IDC_MX100_RJC_TYPE).GetCurSel();
    m_record.RjcValue = IntegerOf(IDC_MX100_RJC_VALUE);
}

bool CMx100RangeSetDlg::SendChannel()
{
    m_driver->SendRangeInfo(GetPageIndex());
    return m_driver->SendSettings();
}
