#include "objects/mollier/CMolObjChnListDlg.h"

#include "core/ControlUtility.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/CMolObjChnSetDlg.h"
#include "objects/mollier/MolChannelChoice.h"
#include "objects/mollier/MollierImages.h"
#include "win/controls/ControlMessages.h"
#include "win/controls/ListViewTypes.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

constexpr int kPressureUnits = 4;
constexpr int kMeasuredMode = 1;
// What an unused unit box stores.
constexpr int kUnusedUnit = 1;
constexpr DWORD kListStyle = CBS_DROPDOWNLIST | WS_VSCROLL;

win::DialogTemplate ChannelListTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MOL_CHANNEL_LIST;
    dialog.caption = "チャネル設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 476;
    dialog.cy = 246;
    CMolObjChnListDlg::AddListControls(dialog.items, 300, 462);
    const std::vector<win::DialogItem> atmosphere {
        { 0, ControlKind::GroupBox, "大気圧", Units(7, 154, 300, 64) },
        { IDC_MOL_ATMO_ADD, ControlKind::CheckBox, "ゲージ圧 → 絶対圧", Units(14, 166, 100, 10) },
        { IDC_MOL_ATMO_MANUAL, ControlKind::RadioButton, "手入力", Units(14, 182, 40, 10), WS_GROUP },
        { IDC_MOL_ATMO_VALUE, ControlKind::Edit, "", Units(58, 180, 60, 12), ES_AUTOHSCROLL },
        { IDC_MOL_ATMO_VALUE_UNIT, ControlKind::ComboBox, "", Units(122, 180, 40, 60), kListStyle },
        { IDC_MOL_ATMO_MEASURED, ControlKind::RadioButton, "実測値", Units(14, 199, 40, 10) },
        { IDC_MOL_ATMO_CHANNEL, ControlKind::ComboBox, "", Units(58, 197, 190, 150), kListStyle },
        { IDC_MOL_ATMO_CHANNEL_UNIT, ControlKind::ComboBox, "", Units(252, 197, 40, 60), kListStyle },

        { IDC_MOL_PLOT_MARK, ControlKind::CheckBox, "プロット点にマークを表示", Units(7, 226, 110, 10), WS_GROUP },
        { IDC_MOL_PLOT_NUMBER, ControlKind::CheckBox, "プロット点に番号を表示", Units(122, 226, 110, 10) },
        { IDOK, ControlKind::PushButton, "OK", Units(362, 224, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(417, 224, 52, 14) },
    };
    dialog.items.insert(dialog.items.end(), atmosphere.begin(), atmosphere.end());
    return dialog;
}

void FillPressureUnits(win::CComboBox& combo)
{
    combo.ResetContent();
    for (int unit = 0; unit < kPressureUnits; ++unit)
        combo.AddString(CMolObj::GetPressureUnitText(unit));
}

int CheckOf(int value)
{
    return value != 0 ? BST_CHECKED : BST_UNCHECKED;
}

} // namespace

CMolObjChnListDlg::CMolObjChnListDlg(MolChannelSet& set, win::CWnd* parent)
    : MolPointListDlg(ChannelListTemplate(), kMolChannelCycleBitmap, parent)
    , m_set(set)
    , m_copy(set)
{
}

void CMolObjChnListDlg::DoDataExchange(win::CDataExchange* pDX)
{
    MolPointListDlg::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_MOL_ATMO_VALUE_UNIT, m_valueUnit);
    win::DDX_Control(pDX, IDC_MOL_ATMO_CHANNEL, m_channel);
    win::DDX_Control(pDX, IDC_MOL_ATMO_CHANNEL_UNIT, m_channelUnit);
    win::DDX_Radio(pDX, IDC_MOL_ATMO_MANUAL, m_mode);
}

BOOL CMolObjChnListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitList();
    FillChannelCombo(m_channel);
    FillPressureUnits(m_valueUnit);
    FillPressureUnits(m_channelUnit);
    LoadControls();
    return TRUE;
}

void CMolObjChnListDlg::InitList()
{
    MakeColumns({
        { "番号", "XXXXX", LVCFMT_CENTER },
        { "圧力チャネル", "XXXXXXXXXXXXXXXX", LVCFMT_LEFT },
        { "単位", "XXXX", LVCFMT_LEFT },
        { "温度チャネル", "XXXXXXXXXXXXXXXX", LVCFMT_LEFT },
        { "単位", "XXXX", LVCFMT_LEFT },
        { "絞り膨張", "絞り膨張", LVCFMT_CENTER },
    });
}

void CMolObjChnListDlg::FillChannelCombo(win::CComboBox& combo)
{
    FillMolChannelCombo(combo);
}

void CMolObjChnListDlg::LoadControls()
{
    AppendRows();
    CheckDlgButton(IDC_MOL_ATMO_ADD, CheckOf(m_copy.AtmoAdd));
    m_mode = m_copy.AtmoMode;
    SetDlgItemText(IDC_MOL_ATMO_VALUE, FormatText("%g", m_copy.AtmoMnlVal));
    m_valueUnit.SetCurSel(m_copy.AtmoMnlUnt);
    SelectMolChannel(m_channel, m_copy.AtmoSmpChn);
    m_channelUnit.SetCurSel(m_copy.AtmoSmpUnt);
    CheckDlgButton(IDC_MOL_PLOT_MARK, CheckOf(m_copy.PlotMark));
    CheckDlgButton(IDC_MOL_PLOT_NUMBER, CheckOf(m_copy.PlotNumb));
    UpdateData(FALSE);
}

std::string CMolObjChnListDlg::GetChannelText(int sequenceNo)
{
    const CConditionInfoAll* condition = MolCurrentCondition();
    if (condition == nullptr)
        return std::string();
    const int found = condition->GetIndexOfSequenceNo(sequenceNo);
    const int position = found >= 0 ? found : 0;
    const std::string title = condition->GetTitle(position);
    const std::string tag = condition->GetTagOrName(position, false);
    std::string text = condition->GetChannelLabel(position);
    if (!title.empty())
        text += " " + title;
    if (!tag.empty())
        text += title.empty() ? " " + tag : "(" + tag + ")";
    return text;
}

std::vector<std::string> CMolObjChnListDlg::PointCells(const MolChannelInfo& point)
{
    const bool throttling = IsThrottlingPoint(point);
    return {
        GetChannelText(point.ChnIdxP),
        CMolObj::GetPressureUnitText(point.UntIdxP),
        throttling ? "-" : GetChannelText(point.ChnIdxT),
        throttling ? "-" : CMolObj::GetTemperatureUnitText(point.UntIdxT),
    };
}

bool CMolObjChnListDlg::EditPoint(int index, MolChannelInfo& point)
{
    CMolObjChnSetDlg dialog(index, m_copy.ChnInfs, this);
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.GetRecord(point);
    return true;
}

BOOL CMolObjChnListDlg::Refuse(const std::string& text, int focusId)
{
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(focusId));
    return FALSE;
}

BOOL CMolObjChnListDlg::StoreControls()
{
    if (!UpdateData(TRUE))
        return FALSE;
    m_copy.AtmoAdd = IsDlgButtonChecked(IDC_MOL_ATMO_ADD) != 0 ? 1 : 0;
    m_copy.AtmoMode = m_mode;
    m_copy.AtmoMnlVal = GetDlgItemNumber(*this, IDC_MOL_ATMO_VALUE);
    const bool measured = m_mode == kMeasuredMode;
    const int valueUnit = m_valueUnit.GetCurSel();
    if (valueUnit < 0 && !measured)
        return Refuse("手入力単位が選択されていません。\n", IDC_MOL_ATMO_VALUE_UNIT);
    m_copy.AtmoMnlUnt = valueUnit < 0 ? kUnusedUnit : valueUnit;
    DWORD_PTR channel = 0;
    if (GetComboSelectedData(&m_channel, &channel) < 0 && measured)
        return Refuse("実測値チャネルが選択されていません。\n", IDC_MOL_ATMO_CHANNEL);
    m_copy.AtmoSmpChn = static_cast<int>(channel);
    const int channelUnit = m_channelUnit.GetCurSel();
    if (channelUnit < 0 && measured)
        return Refuse("大気圧単位が選択されていません。\n", IDC_MOL_ATMO_CHANNEL_UNIT);
    m_copy.AtmoSmpUnt = channelUnit < 0 ? kUnusedUnit : channelUnit;
    m_copy.PlotMark = IsDlgButtonChecked(IDC_MOL_PLOT_MARK) != 0 ? 1 : 0;
    m_copy.PlotNumb = IsDlgButtonChecked(IDC_MOL_PLOT_NUMBER) != 0 ? 1 : 0;
    return CheckFirstPoint();
}

void CMolObjChnListDlg::OnOK()
{
    if (!StoreControls())
        return;
    m_set = m_copy;
    EndDialog(IDOK);
}
