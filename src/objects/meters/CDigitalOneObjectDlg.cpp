#include "objects/meters/CDigitalOneObjectDlg.h"

#include "core/ControlUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/CDigitalOneObject.h"
#include "objects/meters/MeterAccess.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeLevels.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

using namespace digital_one;

namespace {

using win::ControlKind;
using win::Units;

constexpr UINT kNoLevelOptions = 0;
constexpr int kNoFrame = 0;

constexpr CDigitalOneObjectDlg::PerField<const char*> kFieldLabels { "チャネル番号表示", "チャネル名称表示",
    "タグ名称表示", "データ表示", "単位表示" };
constexpr const char* kLayouts[] = { "１行表示", "２行表示", "３行表示", "４行表示" };
constexpr int kFieldTop = 40;
constexpr int kFieldRowHeight = 17;

using Dialog = CDigitalOneObjectDlg;

void AddFieldRow(win::DialogTemplate& dialog, int field, int y)
{
    dialog.items.push_back(
        { Dialog::kDisplayIds[field], ControlKind::CheckBox, kFieldLabels[field], Units(14, y + 2, 74, 10) });
    dialog.items.push_back({ Dialog::kFontIds[field], ControlKind::PushButton, "ﾌｫﾝﾄ", Units(90, y, 34, 14) });
    dialog.items.push_back({ Dialog::kFaceIds[field], ControlKind::Static, "", Units(128, y + 3, 100, 8) });
    dialog.items.push_back({ Dialog::kSizeIds[field], ControlKind::Static, "", Units(230, y + 3, 18, 8) });
    dialog.items.push_back(
        { Dialog::kLengthIds[field], ControlKind::Edit, "", Units(252, y + 1, 30, 12), ES_AUTOHSCROLL });
    dialog.items.push_back(
        { Dialog::kBackColorIds[field], ControlKind::OwnerDrawButton, "背景色", Units(288, y, 46, 14) });
    dialog.items.push_back({ Dialog::kAlignIds[field], ControlKind::ComboBox, "", Units(340, y, 48, 80),
        CBS_DROPDOWNLIST | WS_VSCROLL });
    dialog.items.push_back(
        { Dialog::kChangeColorIds[field], ControlKind::CheckBox, "条件表示", Units(394, y + 2, 50, 10) });
}

win::DialogTemplate DigitalOneTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DIGITAL_ONE_SET;
    dialog.caption = "デジタル瞬時値";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 452;
    dialog.cy = 250;
    dialog.items = {
        { 0, ControlKind::Static, "表示チャネル", Units(7, 9, 44, 8) },
        { IDC_DIGITAL_ONE_CHANNEL, ControlKind::ComboBox, "", Units(54, 7, 240, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
        { 0, ControlKind::GroupBox, "表示項目", Units(7, 24, 438, 104) },
        { 0, ControlKind::Static, "文字数", Units(252, kFieldTop - 10, 30, 8) },
        { 0, ControlKind::Static, "配置", Units(340, kFieldTop - 10, 30, 8) },

        { IDC_DIGITAL_ONE_EXPONENT, ControlKind::CheckBox, "データ指数表示", Units(7, 136, 72, 10) },
        { IDC_DIGITAL_ONE_DIGITS_LABEL, ControlKind::Static, "仮数部桁数", Units(84, 137, 44, 8) },
        { IDC_DIGITAL_ONE_DIGITS, ControlKind::Edit, "", Units(130, 135, 30, 12), ES_AUTOHSCROLL },

        { 0, ControlKind::GroupBox, "枠", Units(7, 154, 220, 64) },
        { 0, ControlKind::Static, "枠の線種", Units(14, 168, 40, 8) },
        { IDC_DIGITAL_ONE_LINE_TYPE, ControlKind::ComboBox, "", Units(58, 166, 80, 100), kShapeLineComboStyle },
        { IDC_DIGITAL_ONE_FRAME_COLOR, ControlKind::OwnerDrawButton, "枠の色", Units(144, 165, 50, 14) },
        { IDC_DIGITAL_ONE_3D, ControlKind::CheckBox, "3D", Units(198, 167, 24, 10) },
        { IDC_DIGITAL_ONE_INSIDE_LINE, ControlKind::CheckBox, "内線表示", Units(14, 190, 50, 10) },
        { IDC_DIGITAL_ONE_INSIDE_COLOR, ControlKind::OwnerDrawButton, "色", Units(68, 188, 46, 14) },

        { IDC_DIGITAL_ONE_TRANSPARENT, ControlKind::CheckBox, "透過", Units(236, 136, 40, 10) },
        { 0, ControlKind::GroupBox, "表示形式", Units(236, 154, 120, 64) },
        { IDC_DIGITAL_ONE_ONE_ROW, ControlKind::RadioButton, kLayouts[0], Units(244, 166, 50, 10), WS_GROUP },
        { IDC_DIGITAL_ONE_ONE_ROW + 1, ControlKind::RadioButton, kLayouts[1], Units(300, 166, 50, 10) },
        { IDC_DIGITAL_ONE_ONE_ROW + 2, ControlKind::RadioButton, kLayouts[2], Units(244, 184, 50, 10) },
        { IDC_DIGITAL_ONE_ONE_ROW + 3, ControlKind::RadioButton, kLayouts[3], Units(300, 184, 50, 10) },
        { IDC_DIGITAL_ONE_LEVELS, ControlKind::PushButton, "表示条件設定", Units(365, 164, 80, 14), WS_GROUP },

        { IDOK, ControlKind::PushButton, "OK", Units(339, 228, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(395, 228, 50, 14) },
    };
    int y = kFieldTop;
    for (int field = 0; field < kFieldCount; ++field) {
        AddFieldRow(dialog, field, y);
        y += kFieldRowHeight;
    }
    return dialog;
}

} // namespace

CDigitalOneObjectDlg::CDigitalOneObjectDlg(CDigitalOneObject& digital, win::CWnd* parent)
    : CDialog(DigitalOneTemplate(), parent)
    , m_digital(digital)
    , m_work(MakeObjectWorkingCopy(digital))
    , m_typeAhead(m_channelCombo, kTypeAheadPauseMs)
    , m_fields({ kFontIds, kFaceIds, kSizeIds, kBackColorIds, kAlignIds })
{
}

CDigitalOneObjectDlg::~CDigitalOneObjectDlg() = default;

void CDigitalOneObjectDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_DIGITAL_ONE_CHANNEL, m_channelCombo);
    win::DDX_Control(pDX, IDC_DIGITAL_ONE_LINE_TYPE, m_lineType);
    win::DDX_Control(pDX, IDC_DIGITAL_ONE_FRAME_COLOR, m_frameColor);
    win::DDX_Control(pDX, IDC_DIGITAL_ONE_INSIDE_COLOR, m_insideLineColor);
    m_fields.Exchange(pDX);
    for (int f = 0; f < kFieldCount; ++f) {
        win::DDX_Check(pDX, kDisplayIds[f], m_disp[f]);
        win::DDX_Text(pDX, kLengthIds[f], m_lengths[f]);
        win::DDX_Check(pDX, kChangeColorIds[f], m_changeColor[f]);
    }
    win::DDX_Check(pDX, IDC_DIGITAL_ONE_EXPONENT, m_indexDisp);
    win::DDX_Text(pDX, IDC_DIGITAL_ONE_DIGITS, m_indexDispFlp);
    win::DDX_Check(pDX, IDC_DIGITAL_ONE_3D, m_frame3D);
    win::DDX_Check(pDX, IDC_DIGITAL_ONE_INSIDE_LINE, m_insideLine);
    win::DDX_Check(pDX, IDC_DIGITAL_ONE_TRANSPARENT, m_transparent);
    win::DDX_Radio(pDX, IDC_DIGITAL_ONE_ONE_ROW, m_dispType);
}

BOOL CDigitalOneObjectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillChannels();
    m_lineType.FillItems();
    m_lineType.SetCurSel(m_work->WakuType);
    LoadSettings();
    m_typeAhead.Reset();
    UpdateData(FALSE);
    ApplyLineTypeRule();
    ApplyExponentRule();
    return TRUE;
}

void CDigitalOneObjectDlg::FillChannels()
{
    m_channelCombo.ResetContent();
    if (CDisplayObjectHost* host = meter_access::Host())
        host->FillChannelCombo(meter_access::CurrentCondition(), &m_channelCombo, false);
    m_channelCombo.SetCurSel(0);
    SelectComboByData(&m_channelCombo, static_cast<DWORD_PTR>(m_work->DispChannel));
}

void CDigitalOneObjectDlg::LoadSettings()
{
    const CDigitalOneObject& work = *m_work;
    m_disp = work.Disp;
    m_changeColor = work.ChangeColor;
    m_lengths = work.DataLength;
    m_fields.Show(*this, { work.LogFont, work.StrColor, work.BackColor, work.DispFormat });
    m_indexDisp = work.IndexDisp;
    m_indexDispFlp = work.IndexDispFlp;
    m_frame3D = work.Frame3D;
    m_insideLine = work.InsideLine;
    m_dispType = work.DispType;
    m_transparent = work.Touka;
    m_frameColor.SetColor(work.WakuColor);
    m_insideLineColor.SetColor(work.InsideLineColor);
}

// Without a frame there is no frame colour, no 3-D edge and no inner line.
void CDigitalOneObjectDlg::ApplyLineTypeRule()
{
    const bool framed = m_lineType.GetCurSel() != kNoFrame;
    for (const int id : { IDC_DIGITAL_ONE_FRAME_COLOR, IDC_DIGITAL_ONE_3D, IDC_DIGITAL_ONE_INSIDE_LINE })
        shape_dialogs::EnableControl(*this, id, framed);
}

void CDigitalOneObjectDlg::ApplyExponentRule()
{
    const bool exponent = IsDlgButtonChecked(IDC_DIGITAL_ONE_EXPONENT) != 0;
    shape_dialogs::ShowControl(*this, IDC_DIGITAL_ONE_DIGITS_LABEL, exponent);
    shape_dialogs::ShowControl(*this, IDC_DIGITAL_ONE_DIGITS, exponent);
}

// With no channel to choose (an empty table) the object shows none.
BOOL CDigitalOneObjectDlg::ApplyToCopy()
{
    if (!UpdateData(TRUE))
        return FALSE;
    CDigitalOneObject& work = *m_work;
    DWORD_PTR channel = 0;
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (GetComboSelectedData(&m_channelCombo, &channel) >= 0 && condition != nullptr) {
        work.DispChannel = static_cast<int>(channel);
        work.DispTag = condition->GetTagOrName(work.DispChannel, true);
    } else {
        work.DispChannel = -1;
        work.DispTag.clear();
    }
    StoreSettings();
    return TRUE;
}

void CDigitalOneObjectDlg::StoreSettings()
{
    CDigitalOneObject& work = *m_work;
    work.Disp = m_disp;
    work.ChangeColor = m_changeColor;
    work.DataLength = m_lengths;
    DigitalFieldControls::Values fields { work.LogFont, work.StrColor, work.BackColor, work.DispFormat };
    m_fields.Store(fields);
    work.LogFont = fields.fonts;
    work.StrColor = fields.textColors;
    work.BackColor = fields.backColors;
    work.DispFormat = fields.aligns;
    work.IndexDisp = m_indexDisp;
    work.IndexDispFlp = m_indexDispFlp;
    work.Frame3D = m_frame3D;
    work.InsideLine = m_insideLine;
    if (m_dispType >= 0)
        work.DispType = m_dispType;
    work.Touka = m_transparent;
    work.WakuColor = m_frameColor.GetColor();
    work.InsideLineColor = m_insideLineColor.GetColor();
    if (m_lineType.GetCurSel() >= 0)
        work.WakuType = m_lineType.GetCurSel();
}

void CDigitalOneObjectDlg::OnOK()
{
    if (!ApplyToCopy())
        return;
    m_digital.Assign(*m_work);
    EndDialog(IDOK);
}

BOOL CDigitalOneObjectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_DIGITAL_ONE_LINE_TYPE && code == CBN_SELCHANGE) {
        ApplyLineTypeRule();
        return TRUE;
    }
    if (code == BN_CLICKED && (OnButton(id) || m_fields.OnButton(*this, id)))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

bool CDigitalOneObjectDlg::OnButton(int id)
{
    switch (id) {
    case IDC_DIGITAL_ONE_FRAME_COLOR:
        m_frameColor.ChooseColor(this);
        return true;
    case IDC_DIGITAL_ONE_INSIDE_COLOR:
        m_insideLineColor.ChooseColor(this);
        return true;
    case IDC_DIGITAL_ONE_LEVELS:
        shape_levels::EditList(m_work->LevelInfo, kNoLevelOptions, this);
        return true;
    case IDC_DIGITAL_ONE_EXPONENT:
        // The members first take the controls, as the other settings do.
        UpdateData(TRUE);
        ApplyExponentRule();
        return true;
    default:
        return false;
    }
}

BOOL CDigitalOneObjectDlg::PreTranslateMessage(win::MSG* msg)
{
    if (m_typeAhead.OnMessage(*msg, meter_access::CurrentCondition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
