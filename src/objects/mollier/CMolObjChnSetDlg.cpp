#include "objects/mollier/CMolObjChnSetDlg.h"

#include "core/ControlUtility.h"
#include "core/MessageBoxes.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolChannelChoice.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr int kSetDlgPressureUnits = 4;
constexpr int kTemperatureUnits = 2;
constexpr DWORD kSetDlgListStyle = CBS_DROPDOWNLIST | WS_VSCROLL;

win::DialogTemplate ChannelPointTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MOL_CHANNEL_POINT;
    dialog.caption = "チャネルデータ設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 300;
    dialog.cy = 88;
    dialog.items = {
        { IDC_MOL_POINT_THROTTLING, ControlKind::CheckBox, kMolThrottlingLabel, Units(7, 8, 200, 10) },
        { 0, ControlKind::Static, "圧力チャネル", Units(7, 28, 50, 8) },
        { IDC_MOL_POINT_PRESSURE, ControlKind::ComboBox, "", Units(60, 26, 170, 150), kSetDlgListStyle },
        { IDC_MOL_POINT_PRESSURE_UNIT, ControlKind::ComboBox, "", Units(236, 26, 57, 60), kSetDlgListStyle },
        { 0, ControlKind::Static, "温度チャネル", Units(7, 46, 50, 8) },
        { IDC_MOL_POINT_TEMPERATURE, ControlKind::ComboBox, "", Units(60, 44, 170, 150), kSetDlgListStyle },
        { IDC_MOL_POINT_TEMPERATURE_UNIT, ControlKind::ComboBox, "", Units(236, 44, 57, 60), kSetDlgListStyle },
        { IDOK, ControlKind::PushButton, "OK", Units(186, 67, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(241, 67, 52, 14) },
    };
    return dialog;
}

} // namespace

CMolObjChnSetDlg::CMolObjChnSetDlg(int index, const std::vector<MolChannelInfo>& points, win::CWnd* parent)
    : MolPointDlg(
        ChannelPointTemplate(), index, points, { IDC_MOL_POINT_TEMPERATURE, IDC_MOL_POINT_TEMPERATURE_UNIT }, parent)
    , m_typeAhead(
          { &m_pressure, &m_temperature }, ChannelTypeAhead::kPauseMs, ChannelTypeAhead::ItemOf::kChannelPosition)
{
}

void CMolObjChnSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_MOL_POINT_PRESSURE, m_pressure);
    win::DDX_Control(pDX, IDC_MOL_POINT_TEMPERATURE, m_temperature);
    win::DDX_Control(pDX, IDC_MOL_POINT_PRESSURE_UNIT, m_pressureUnit);
    win::DDX_Control(pDX, IDC_MOL_POINT_TEMPERATURE_UNIT, m_temperatureUnit);
}

void CMolObjChnSetDlg::FillChannelCombo(win::CComboBox& combo)
{
    FillMolChannelCombo(combo);
}

BOOL CMolObjChnSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillChannelCombo(m_pressure);
    FillChannelCombo(m_temperature);
    for (int unit = 0; unit < kSetDlgPressureUnits; ++unit)
        m_pressureUnit.AddString(CMolObj::GetPressureUnitText(unit));
    for (int unit = 0; unit < kTemperatureUnits; ++unit)
        m_temperatureUnit.AddString(CMolObj::GetTemperatureUnitText(unit));
    CheckDlgButton(IDC_MOL_POINT_THROTTLING, m_point.RefH != 0 ? BST_CHECKED : BST_UNCHECKED);
    SelectMolChannel(m_pressure, m_point.ChnIdxP);
    SelectMolChannel(m_temperature, m_point.ChnIdxT);
    m_pressureUnit.SetCurSel(m_point.UntIdxP);
    m_temperatureUnit.SetCurSel(m_point.UntIdxT);
    m_typeAhead.Reset();
    ApplyThrottlingRule();
    return TRUE;
}

BOOL CMolObjChnSetDlg::PreTranslateMessage(win::MSG* msg)
{
    if (m_typeAhead.OnMessage(*msg, MolCurrentCondition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CMolObjChnSetDlg::Warn(const std::string& text)
{
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
}

void CMolObjChnSetDlg::OnOK()
{
    const bool throttling = IsThrottlingChecked();
    MolChannelInfo point;
    point.RefH = throttling ? 1 : 0;
    DWORD_PTR pressure = 0;
    if (GetComboSelectedData(&m_pressure, &pressure) < 0) {
        Warn("圧力チャネルを選択してください。\n");
        return;
    }
    const int pressureUnit = m_pressureUnit.GetCurSel();
    if (pressureUnit < 0) {
        Warn("圧力チャネルの単位を選択してください。\n");
        return;
    }
    DWORD_PTR temperature = 0;
    if (GetComboSelectedData(&m_temperature, &temperature) < 0 && !throttling) {
        Warn("温度チャネルを選択してください。\n");
        return;
    }
    const int temperatureUnit = m_temperatureUnit.GetCurSel();
    if (temperatureUnit < 0 && !throttling) {
        Warn("温度チャネルの単位を選択してください。\n");
        return;
    }
    point.ChnIdxP = static_cast<int>(pressure);
    point.UntIdxP = pressureUnit;
    point.ChnIdxT = static_cast<int>(temperature);
    point.UntIdxT = temperatureUnit < 0 ? 0 : temperatureUnit;
    m_point = point;
    EndDialog(IDOK);
}
