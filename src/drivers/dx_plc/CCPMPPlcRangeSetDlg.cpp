#include "drivers/dx_plc/CCPMPPlcRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/PageEditClamps.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr int kValueEdits[] = { IDC_CPMPPLC_DECIMALS, IDC_CPMPPLC_RANGE_MAX, IDC_CPMPPLC_RANGE_MIN,
    IDC_CPMPPLC_SCALE_MAX, IDC_CPMPPLC_SCALE_MIN, IDC_CPMPPLC_UNIT };

void AddAlarmLevel(win::DialogTemplate& page, int level, int x)
{
    const int top = 66;
    page.items.push_back(
        { 0, ControlKind::GroupBox, level == 0 ? "アラーム（１）" : "アラーム（２）", Units(x, top, 116, 62) });
    page.items.push_back({ 0, ControlKind::Static, "タイプ", Units(x + 6, top + 14, 44, 10) });
    page.items.push_back(
        { IDC_CHANNEL_ALARM_TYPE + level, ControlKind::ComboBox, "", Units(x + 52, top + 12, 58, 60), kList });
    page.items.push_back({ 0, ControlKind::Static, "設定値", Units(x + 6, top + 30, 44, 10) });
    page.items.push_back({ IDC_CHANNEL_ALARM_VALUE + level, ControlKind::Edit, "", Units(x + 52, top + 28, 58, 12),
        ES_AUTOHSCROLL });
    page.items.push_back({ 0, ControlKind::Static, "警報時の色", Units(x + 6, top + 46, 44, 10) });
    page.items.push_back(
        { IDC_CHANNEL_ALARM_COLOR + level, ControlKind::OwnerDrawButton, "", Units(x + 52, top + 44, 58, 12) });
}

win::DialogTemplate PageTemplate()
{
    win::DialogTemplate page;
    page.id = IDD_CPMPPLC_RANGE_SET;
    page.cx = 248;
    page.cy = 134;
    page.fontName = "ＭＳ ゴシック";
    const struct {
        int id;
        const char* label;
        int x;
        int y;
    } edits[] = {
        { IDC_CPMPPLC_RANGE_MAX, "入力最大値", 6, 8 },
        { IDC_CPMPPLC_RANGE_MIN, "入力最小値", 126, 8 },
        { IDC_CPMPPLC_SCALE_MAX, "出力最大値", 6, 26 },
        { IDC_CPMPPLC_SCALE_MIN, "出力最小値", 126, 26 },
        { IDC_CPMPPLC_DECIMALS, "小数点位置", 6, 44 },
        { IDC_CPMPPLC_UNIT, "単位", 126, 44 },
    };
    for (const auto& edit : edits) {
        page.items.push_back({ 0, ControlKind::Static, edit.label, Units(edit.x, edit.y + 2, 50, 10) });
        page.items.push_back({ edit.id, ControlKind::Edit, "", Units(edit.x + 52, edit.y, 62, 12), ES_AUTOHSCROLL });
    }
    AddAlarmLevel(page, 0, 4);
    AddAlarmLevel(page, 1, 126);
    return page;
}

} // namespace

CCPMPPlcRangeSetDlg::CCPMPPlcRangeSetDlg()
    : CPlcChannelPage(PageTemplate())
{
}

BOOL CCPMPPlcRangeSetDlg::CreateForChannel(win::CWnd* parent, CCPMPPlc* driver, int channel, int top)
{
    m_driver = driver;
    return CreateForDriver(parent, driver, channel, top);
}

bool CCPMPPlcRangeSetDlg::IsBitChannel() const
{
    return GetPageIndex() >= m_driver->Context().GetWordNum;
}

void CCPMPPlcRangeSetDlg::ShowValues(bool bitChannel)
{
    const int rangeDecimals = bitChannel ? 0 : m_work.GetRangeDecimals();
    const int scaleDecimals = bitChannel ? 0 : m_work.GetScaleDecimals();
    SetDlgItemText(IDC_CPMPPLC_DECIMALS, FormatText("%d", scaleDecimals));
    PageEditClamps::SetNumber(*this, IDC_CPMPPLC_RANGE_MAX, bitChannel ? 1.0 : m_work.GetRangeMax(), rangeDecimals);
    PageEditClamps::SetNumber(*this, IDC_CPMPPLC_RANGE_MIN, bitChannel ? 0.0 : m_work.GetRangeMin(), rangeDecimals);
    PageEditClamps::SetNumber(*this, IDC_CPMPPLC_SCALE_MAX, bitChannel ? 1.0 : m_work.GetScaleMax(), scaleDecimals);
    PageEditClamps::SetNumber(*this, IDC_CPMPPLC_SCALE_MIN, bitChannel ? 0.0 : m_work.GetScaleMin(), scaleDecimals);
    SetDlgItemText(IDC_CPMPPLC_UNIT, bitChannel ? std::string() : m_work.Unit);
    for (int id : kValueEdits)
        GetDlgItem(id)->EnableWindow(bitChannel ? FALSE : TRUE);
}

void CCPMPPlcRangeSetDlg::ShowPage()
{
    ShowValues(IsBitChannel());
    ShowAlarmColumns();
}

// The decimals first: the limits and alarm values are stored at them.
bool CCPMPPlcRangeSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    m_work.SetScaleDecimals(IntegerOf(IDC_CPMPPLC_DECIMALS));
    m_work.SetRangeMax(NumberOf(IDC_CPMPPLC_RANGE_MAX));
    m_work.SetRangeMin(NumberOf(IDC_CPMPPLC_RANGE_MIN));
    m_work.SetScaleMax(NumberOf(IDC_CPMPPLC_SCALE_MAX));
    m_work.SetScaleMin(NumberOf(IDC_CPMPPLC_SCALE_MIN));
    m_work.Unit = GetDlgItemText(IDC_CPMPPLC_UNIT);
    StoreAlarmColumns();
    m_driver->SetRangeInfo(GetPageIndex(), m_work);
    return true;
}
