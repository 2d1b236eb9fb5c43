/*
 * Lets the user edit the settings of a one-channel bar graph on a working copy, so the bar on the
 * panel changes only when OK succeeds. Opening the dialog loads the copy into members, and
 * UpdateData carries most of them to and from the controls. Fonts, text colours, button colours
 * and the chosen channel stay outside that exchange and are moved by hand. Picking another channel
 * refreshes the alarm table and the range at once. OK reads the controls, stores everything into
 * the copy and then assigns the copy to the bar.
 */
#include "objects/meters/CBarGraphOneSetDlg.h"

#include "core/ControlUtility.h"
#include "core/FontChoice.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/CBarGraphOneObject.h"
#include "objects/meters/MeterAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

using win::ControlKind;
using win::Units;

// A kind of 0 marks a level that is not set. This value is shown as High, and any other non-zero
// kind as Low.
constexpr int kAlarmKindUpper = 1;
// Enabled and disabled together, since a choice of alarm colouring means something only when the
// channel has an alarm level.
constexpr int kAlarmColouringIds[] = { IDC_BAR_ONE_COLOUR_KEPT, IDC_BAR_ONE_WHOLE_BAR, IDC_BAR_ONE_ALARM_ZONES };

win::DialogTemplate BarGraphOneTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_BAR_GRAPH_ONE;
    dialog.caption = "チャネル単位バーグラフ";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 440;
    dialog.cy = 262;
    // The order of the items matters. The radio group starts at the first WS_GROUP and ends at the
    // next one, on the lamp check box, so a control put between them would join the group. The
    // level, kind and value rows use consecutive ids because RefreshAlarmInfo reaches them as
    // first id plus level. The height of 150 for the channel combo box includes its dropped-down
    // list.
    dialog.items = {
        { 0, ControlKind::Static, "表示チャネル", Units(7, 9, 44, 8) },
        { IDC_BAR_ONE_CHANNEL, ControlKind::ComboBox, "", Units(54, 7, 200, 150), CBS_DROPDOWNLIST | WS_VSCROLL },

        { 0, ControlKind::GroupBox, "チャネル表示", Units(7, 26, 250, 48) },
        { IDC_BAR_ONE_NUMBER, ControlKind::CheckBox, "チャネル番号", Units(14, 38, 58, 10) },
        { IDC_BAR_ONE_TITLE, ControlKind::CheckBox, "チャネル名称", Units(76, 38, 58, 10) },
        { IDC_BAR_ONE_TAG, ControlKind::CheckBox, "TAG No", Units(138, 38, 50, 10) },
        { IDC_BAR_ONE_NAME_FONT, ControlKind::PushButton, "名称フォント", Units(14, 54, 56, 14) },
        { IDC_BAR_ONE_NAME_FACE, ControlKind::Static, "", Units(76, 57, 120, 8) },
        { IDC_BAR_ONE_NAME_SIZE, ControlKind::Static, "", Units(200, 57, 20, 8) },

        { 0, ControlKind::GroupBox, "デジタル値", Units(7, 78, 250, 32) },
        { IDC_BAR_ONE_NO_DIGITAL, ControlKind::CheckBox, "デジタル値無し", Units(14, 92, 62, 10) },
        { IDC_BAR_ONE_DIGITAL_FONT, ControlKind::PushButton, "データフォント", Units(80, 90, 56, 14) },
        { IDC_BAR_ONE_DIGITAL_FACE, ControlKind::Static, "", Units(140, 93, 90, 8) },
        { IDC_BAR_ONE_DIGITAL_SIZE, ControlKind::Static, "", Units(234, 93, 20, 8) },

        { IDC_BAR_ONE_BAR_COLOR, ControlKind::OwnerDrawButton, "バーの色", Units(7, 116, 62, 14) },
        { IDC_BAR_ONE_BACK_COLOR, ControlKind::OwnerDrawButton, "バーの背景色", Units(74, 116, 62, 14) },
        { IDC_BAR_ONE_PANEL_COLOR, ControlKind::OwnerDrawButton, "パネルの色", Units(141, 116, 62, 14) },
        { IDC_BAR_ONE_GRADIENT, ControlKind::CheckBox, "グラデーション", Units(7, 136, 62, 10) },
        { IDC_BAR_ONE_TRANSPARENT, ControlKind::CheckBox, "透過", Units(74, 136, 40, 10) },
        { IDC_BAR_ONE_HORIZONTAL, ControlKind::CheckBox, "横表示", Units(141, 136, 40, 10) },

        { 0, ControlKind::GroupBox, "警報", Units(264, 7, 170, 150) },
        { IDC_BAR_ONE_LEVEL1, ControlKind::Static, "Lv1", Units(272, 20, 20, 8) },
        { IDC_BAR_ONE_LEVEL1 + 1, ControlKind::Static, "Lv2", Units(272, 32, 20, 8) },
        { IDC_BAR_ONE_LEVEL1 + 2, ControlKind::Static, "Lv3", Units(272, 44, 20, 8) },
        { IDC_BAR_ONE_LEVEL1 + 3, ControlKind::Static, "Lv4", Units(272, 56, 20, 8) },
        { IDC_BAR_ONE_KIND1, ControlKind::Static, "", Units(296, 20, 30, 8) },
        { IDC_BAR_ONE_KIND1 + 1, ControlKind::Static, "", Units(296, 32, 30, 8) },
        { IDC_BAR_ONE_KIND1 + 2, ControlKind::Static, "", Units(296, 44, 30, 8) },
        { IDC_BAR_ONE_KIND1 + 3, ControlKind::Static, "", Units(296, 56, 30, 8) },
        { IDC_BAR_ONE_VALUE1, ControlKind::Static, "", Units(330, 20, 96, 8) },
        { IDC_BAR_ONE_VALUE1 + 1, ControlKind::Static, "", Units(330, 32, 96, 8) },
        { IDC_BAR_ONE_VALUE1 + 2, ControlKind::Static, "", Units(330, 44, 96, 8) },
        { IDC_BAR_ONE_VALUE1 + 3, ControlKind::Static, "", Units(330, 56, 96, 8) },
        { 0, ControlKind::GroupBox, "バーの色", Units(270, 70, 158, 48) },
        { IDC_BAR_ONE_COLOUR_KEPT, ControlKind::RadioButton, "変更なし", Units(278, 82, 120, 10), WS_GROUP },
        { IDC_BAR_ONE_WHOLE_BAR, ControlKind::RadioButton, "バー全体の色変化", Units(278, 94, 120, 10) },
        { IDC_BAR_ONE_ALARM_ZONES, ControlKind::RadioButton, "警報部分の色変化", Units(278, 106, 120, 10) },
        { IDC_BAR_ONE_LAMPS, ControlKind::CheckBox, "警報ランプ表示", Units(270, 124, 80, 10), WS_GROUP },
        { 0, ControlKind::Static, "ランプサイズ", Units(270, 140, 48, 8) },
        { IDC_BAR_ONE_LAMP_SIZE, ControlKind::Edit, "", Units(320, 138, 36, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "pixel", Units(360, 140, 30, 8) },

        { 0, ControlKind::GroupBox, "スケール", Units(7, 162, 427, 72) },
        { 0, ControlKind::Static, "最小値", Units(14, 176, 28, 8) },
        { IDC_BAR_ONE_MIN, ControlKind::Edit, "", Units(44, 174, 60, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最大値", Units(112, 176, 28, 8) },
        { IDC_BAR_ONE_MAX, ControlKind::Edit, "", Units(142, 174, 60, 12), ES_AUTOHSCROLL },
        { IDC_BAR_ONE_FIXED_STEP, ControlKind::CheckBox, "任意目盛間隔", Units(14, 194, 66, 10) },
        { 0, ControlKind::Static, "間隔", Units(82, 195, 18, 8) },
        { IDC_BAR_ONE_STEP, ControlKind::Edit, "", Units(102, 192, 50, 12), ES_AUTOHSCROLL },
        { IDC_BAR_ONE_MINOR_TICKS, ControlKind::CheckBox, "補助目盛表示", Units(164, 194, 66, 10) },
        { 0, ControlKind::Static, "間隔", Units(232, 195, 18, 8) },
        { IDC_BAR_ONE_MINOR_STEP, ControlKind::Edit, "", Units(252, 192, 50, 12), ES_AUTOHSCROLL },
        { IDC_BAR_ONE_SCALE_FONT, ControlKind::PushButton, "フォント", Units(14, 212, 40, 14) },
        { IDC_BAR_ONE_SCALE_FACE, ControlKind::Static, "", Units(58, 215, 120, 8) },
        { IDC_BAR_ONE_SCALE_SIZE, ControlKind::Static, "", Units(182, 215, 20, 8) },
        { IDC_BAR_ONE_SCALE_HIDDEN, ControlKind::CheckBox, "スケール非表示", Units(320, 176, 80, 10) },
        { IDOK, ControlKind::PushButton, "OK", Units(326, 242, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(382, 242, 50, 14) },
    };
    return dialog;
}

} // namespace

// Keeps a reference to the bar, which must outlive the dialog because OnOK writes to it.
// Everything before that works on the copy made here.
CBarGraphOneSetDlg::CBarGraphOneSetDlg(CBarGraphOneObject& bar, win::CWnd* parent)
    : CDialog(BarGraphOneTemplate(), parent)
    , m_bar(bar)
    , m_work(MakeObjectWorkingCopy(bar))
    , m_typeAhead(m_channelCombo)
{
}

CBarGraphOneSetDlg::~CBarGraphOneSetDlg() = default;

// Runs in both directions. The combo box and the colour buttons are only attached here: their
// channel and colours are read and set through the controls themselves. A refused number can end
// the exchange early, so members listed after it may keep their old values; OnButton and
// OnChannelChanged allow for this.
void CBarGraphOneSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_BAR_ONE_CHANNEL, m_channelCombo);
    win::DDX_Control(pDX, IDC_BAR_ONE_PANEL_COLOR, m_panelColour);
    win::DDX_Control(pDX, IDC_BAR_ONE_BAR_COLOR, m_barColour);
    win::DDX_Control(pDX, IDC_BAR_ONE_BACK_COLOR, m_backColour);
    win::DDX_Check(pDX, IDC_BAR_ONE_NUMBER, m_number);
    win::DDX_Check(pDX, IDC_BAR_ONE_TITLE, m_title);
    win::DDX_Check(pDX, IDC_BAR_ONE_TAG, m_tag);
    win::DDX_Check(pDX, IDC_BAR_ONE_NO_DIGITAL, m_noDigital);
    win::DDX_Check(pDX, IDC_BAR_ONE_GRADIENT, m_gradient);
    win::DDX_Check(pDX, IDC_BAR_ONE_TRANSPARENT, m_transparent);
    win::DDX_Check(pDX, IDC_BAR_ONE_HORIZONTAL, m_horizontal);
    // The value is the zero-based position in the radio group: 0 keeps the colour, 1 recolours the
    // whole bar, 2 only the alarm zones. It is stored unchanged as BarAlarmColorType, so the order
    // of the buttons must match those values.
    win::DDX_Radio(pDX, IDC_BAR_ONE_COLOUR_KEPT, m_alarmColouring);
    win::DDX_Check(pDX, IDC_BAR_ONE_LAMPS, m_lamps);
    win::DDX_Text(pDX, IDC_BAR_ONE_LAMP_SIZE, m_lampSize);
    win::DDX_Text(pDX, IDC_BAR_ONE_MIN, m_min);
    win::DDX_Text(pDX, IDC_BAR_ONE_MAX, m_max);
    win::DDX_Check(pDX, IDC_BAR_ONE_FIXED_STEP, m_fixedStep);
    win::DDX_Text(pDX, IDC_BAR_ONE_STEP, m_step);
    win::DDX_Check(pDX, IDC_BAR_ONE_MINOR_TICKS, m_minorTicks);
    win::DDX_Text(pDX, IDC_BAR_ONE_MINOR_STEP, m_minorStep);
    win::DDX_Check(pDX, IDC_BAR_ONE_SCALE_HIDDEN, m_scaleHidden);
}

// The base call comes first because the combo box and colour buttons must be attached before they
// are filled or coloured. The list must be filled before a row can be selected in it.
BOOL CBarGraphOneSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillChannels();
    // A negative channel number counts as channel 0.
    m_selected = std::max(m_work->Channel, 0);
    if (SelectComboByData(&m_channelCombo, static_cast<DWORD_PTR>(m_selected)) < 0)
        m_channelCombo.SetCurSel(0);
    LoadSettings();
    ShowFonts();
    RefreshAlarmInfo();
    ApplyEnablingRules();
    m_typeAhead.Reset();
    // Comes last because LoadSettings fills members only; without it the check boxes and edit
    // fields would not show the loaded settings. The font labels, alarm rows and enabling are
    // written straight to their controls.
    UpdateData(FALSE);
    return TRUE;
}

// Without a host the list stays empty, and ApplyToCopy then refuses OK because no channel is
// selected.
void CBarGraphOneSetDlg::FillChannels()
{
    m_channelCombo.ResetContent();
    if (CDisplayObjectHost* host = meter_access::Host())
        host->FillChannelCombo(meter_access::CurrentCondition(), &m_channelCombo, false);
}

// The counterpart of StoreSettings: a new setting needs a line in both, and one in DoDataExchange
// if it has a plain control. The channel is not loaded here, as OnInitDialog selects it in the
// combo box.
void CBarGraphOneSetDlg::LoadSettings()
{
    const CBarGraphOneObject& work = *m_work;
    m_number = work.NoDisp;
    m_title = work.NameDisp;
    m_tag = work.TagDisp;
    m_lampSize = work.LampSize;
    // The check box has the opposite sense of AutoCheck: 0 ticks it, any other value clears it.
    // Storing writes only 0 or 1, so an AutoCheck of 2 would come back as 1.
    m_fixedStep = work.AutoCheck == 0 ? 1 : 0;
    m_step = work.ScaleSpan;
    m_gradient = work.Gradation;
    m_transparent = work.NoneDrawPanel;
    m_noDigital = work.DisableDigitalDisp;
    m_horizontal = work.Horizon;
    m_min = work.Min;
    m_max = work.Max;
    m_scaleFont = work.SclLogFont;
    m_nameFont = work.ChnLogFont;
    m_digitalFont = work.DigitalLogFont;
    m_nameColour = work.ChnColor;
    m_digitalColour = work.DigitalColor;
    m_scaleColour = work.SclColor;
    m_lamps = work.LampOn;
    m_minorTicks = work.HojyoDisp;
    m_minorStep = work.HojyoSpan;
    m_alarmColouring = work.BarAlarmColorType;
    m_scaleHidden = work.ScaleNoneDisp;
    m_barColour.SetColor(work.BarColor);
    m_backColour.SetColor(work.BackColor);
    m_panelColour.SetColor(work.PanelColor);
}

// The face and size labels are not part of the data exchange, so they must be written again
// whenever a font member changes.
void CBarGraphOneSetDlg::ShowFonts()
{
    ShowFontFaceAndSize(*this, m_nameFont, IDC_BAR_ONE_NAME_FACE, IDC_BAR_ONE_NAME_SIZE);
    ShowFontFaceAndSize(*this, m_digitalFont, IDC_BAR_ONE_DIGITAL_FACE, IDC_BAR_ONE_DIGITAL_SIZE);
    ShowFontFaceAndSize(*this, m_scaleFont, IDC_BAR_ONE_SCALE_FACE, IDC_BAR_ONE_SCALE_SIZE);
}

// Judges by the members, not the controls, so callers must bring the four flags up to date first.
// The digital font follows the opposite rule, since its box is ticked to hide the value. A
// disabled field keeps its number, which is still exchanged and stored.
void CBarGraphOneSetDlg::ApplyEnablingRules()
{
    GetDlgItem(IDC_BAR_ONE_LAMP_SIZE)->EnableWindow(m_lamps != 0);
    GetDlgItem(IDC_BAR_ONE_STEP)->EnableWindow(m_fixedStep != 0);
    GetDlgItem(IDC_BAR_ONE_DIGITAL_FONT)->EnableWindow(m_noDigital == 0);
    GetDlgItem(IDC_BAR_ONE_MINOR_STEP)->EnableWindow(m_minorTicks != 0);
}

// Shows the levels of m_selected, which must be set before the call. Without a condition or a
// channel record every row is blank and the colouring choice is disabled.
void CBarGraphOneSetDlg::RefreshAlarmInfo()
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    const CDispChannelInfo* channel = condition != nullptr ? condition->GetChannel(m_selected) : nullptr;
    const int decimals = condition != nullptr ? condition->GetDecimals(m_selected) : 0;
    bool anyLevel = false;
    // The template has four rows, so kShownLevels must not exceed that: the controls are used
    // below without a null check.
    for (int level = 0; level < kShownLevels; ++level) {
        const int kind = channel != nullptr ? channel->AlarmKind[static_cast<std::size_t>(level)] : 0;
        std::string kindText;
        std::string valueText;
        if (kind != 0) {
            anyLevel = true;
            kindText = kind == kAlarmKindUpper ? "High" : "Low";
            // With two decimals, a limit of 12.5 is shown as 12.50.
            valueText = FormatText("%.*f", decimals, channel->AlarmValue[static_cast<std::size_t>(level)]);
        }
        // Blank texts are written too, otherwise a level that is not set would still show the
        // previous channel's kind and limit.
        SetDlgItemText(IDC_BAR_ONE_KIND1 + level, kindText);
        SetDlgItemText(IDC_BAR_ONE_VALUE1 + level, valueText);
    }
    // One set level is enough to enable all the level labels and the colouring buttons, even if
    // the other rows are blank.
    for (int level = 0; level < kShownLevels; ++level)
        GetDlgItem(IDC_BAR_ONE_LEVEL1 + level)->EnableWindow(anyLevel);
    for (const int id : kAlarmColouringIds)
        GetDlgItem(id)->EnableWindow(anyLevel);
}

// Another channel brings its alarm levels and its display range; the same one keeps the range as edited.
void CBarGraphOneSetDlg::OnChannelChanged()
{
    // Takes the user's edits into the members first, because the UpdateData(FALSE) below rewrites
    // the fields from them and would otherwise undo those edits.
    const bool taken = UpdateData(TRUE) != FALSE;
    DWORD_PTR channel = 0;
    // False when nothing is selected or the same channel is picked again: with m_selected at 3,
    // choosing 3 leaves an edited range alone.
    const bool changed
        = GetComboSelectedData(&m_channelCombo, &channel) >= 0 && static_cast<int>(channel) != m_selected;
    if (changed) {
        m_selected = static_cast<int>(channel);
        RefreshAlarmInfo();
        const CConditionInfoAll* condition = meter_access::CurrentCondition();
        // Without a condition both limits become 0.
        m_min = condition != nullptr ? condition->GetMin(m_selected) : 0;
        m_max = condition != nullptr ? condition->GetMax(m_selected) : 0;
    }
    // If a number was refused, the members are partly stale and writing them all back would
    // overwrite what the user typed. Then only the new range is shown, and nothing at all if the
    // channel is unchanged.
    if (taken)
        UpdateData(FALSE);
    else if (changed)
        ShowRange();
}

// The range alone, when a refused number keeps the other members from the controls.
void CBarGraphOneSetDlg::ShowRange()
{
    // An exchange built by hand with FALSE writes from member to control, here for two fields
    // only.
    win::CDataExchange exchange(this, FALSE);
    win::DDX_Text(&exchange, IDC_BAR_ONE_MIN, m_min);
    win::DDX_Text(&exchange, IDC_BAR_ONE_MAX, m_max);
}

// Both checks come before the first write, so a FALSE result leaves the working copy as it was.
BOOL CBarGraphOneSetDlg::ApplyToCopy()
{
    if (!UpdateData(TRUE))
        return FALSE;
    DWORD_PTR channel = 0;
    if (GetComboSelectedData(&m_channelCombo, &channel) < 0) {
        ShowMessageBox(this, "表示チャネルを選択してください。", "警告", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    CBarGraphOneObject& work = *m_work;
    work.Channel = static_cast<int>(channel);
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    // The tag is stored with the number because RebindChannel looks a non-empty TagNo up by name
    // and may replace Channel with what it finds. With an empty tag the bar keeps to the number.
    work.TagNo = condition != nullptr ? condition->GetTagOrName(work.Channel, true) : std::string();
    StoreSettings();
    return TRUE;
}

// Expects members freshly taken by UpdateData, as ApplyToCopy ensures. The bar, background and
// panel colours come from their buttons, which alone hold the user's choice.
void CBarGraphOneSetDlg::StoreSettings()
{
    CBarGraphOneObject& work = *m_work;
    work.NoDisp = m_number;
    work.NameDisp = m_title;
    work.TagDisp = m_tag;
    work.LampSize = m_lampSize;
    work.AutoCheck = m_fixedStep ? 0 : 1;
    work.ScaleSpan = m_step;
    work.Gradation = m_gradient;
    work.NoneDrawPanel = m_transparent;
    work.DisableDigitalDisp = m_noDigital;
    work.Horizon = m_horizontal;
    work.Min = m_min;
    work.Max = m_max;
    work.SclLogFont = m_scaleFont;
    work.ChnLogFont = m_nameFont;
    work.DigitalLogFont = m_digitalFont;
    work.ChnColor = m_nameColour;
    work.DigitalColor = m_digitalColour;
    work.SclColor = m_scaleColour;
    work.LampOn = m_lamps;
    work.BarColor = m_barColour.GetColor();
    work.BackColor = m_backColour.GetColor();
    work.PanelColor = m_panelColour.GetColor();
    work.BarAlarmColorType = m_alarmColouring;
    work.HojyoSpan = m_minorStep;
    work.HojyoDisp = m_minorTicks;
    work.ScaleNoneDisp = m_scaleHidden;
}

// On failure the dialog stays open and the bar is untouched. The bar is assigned before the dialog
// ends, so a caller that receives IDOK already finds the new settings in it.
void CBarGraphOneSetDlg::OnOK()
{
    if (!ApplyToCopy())
        return;
    m_bar.Assign(*m_work);
    EndDialog(IDOK);
}

// The low word of wParam holds the control id and the high word the notification code. Clicks that
// OnButton does not know, such as OK and Cancel, go on to the base class.
BOOL CBarGraphOneSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_BAR_ONE_CHANNEL && code == CBN_SELCHANGE) {
        OnChannelChanged();
        return TRUE;
    }
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// Returns true when the click is handled. Chosen colours and fonts stay in the buttons and members
// until OK stores them, so Cancel drops them.
bool CBarGraphOneSetDlg::OnButton(int id)
{
    switch (id) {
    case IDC_BAR_ONE_BAR_COLOR:
        m_barColour.ChooseColor(this);
        return true;
    case IDC_BAR_ONE_BACK_COLOR:
        m_backColour.ChooseColor(this);
        return true;
    case IDC_BAR_ONE_PANEL_COLOR:
        m_panelColour.ChooseColor(this);
        return true;
    case IDC_BAR_ONE_NAME_FONT:
        ChooseFont(m_nameFont, m_nameColour, IDC_BAR_ONE_NAME_FACE, IDC_BAR_ONE_NAME_SIZE);
        return true;
    case IDC_BAR_ONE_DIGITAL_FONT:
        ChooseFont(m_digitalFont, m_digitalColour, IDC_BAR_ONE_DIGITAL_FACE, IDC_BAR_ONE_DIGITAL_SIZE);
        return true;
    case IDC_BAR_ONE_SCALE_FONT:
        ChooseFont(m_scaleFont, m_scaleColour, IDC_BAR_ONE_SCALE_FACE, IDC_BAR_ONE_SCALE_SIZE);
        return true;
    case IDC_BAR_ONE_LAMPS:
    case IDC_BAR_ONE_FIXED_STEP:
    case IDC_BAR_ONE_NO_DIGITAL:
    case IDC_BAR_ONE_MINOR_TICKS:
        // The members first take the controls, as the other settings do.
        UpdateData(TRUE);
        // The four boxes are read again directly because a refused number can stop the exchange
        // before it reaches them. With unreadable text as lamp size, m_fixedStep comes later in
        // the exchange and would keep its old value, and the step field would then be enabled
        // wrongly.
        m_lamps = IsDlgButtonChecked(IDC_BAR_ONE_LAMPS);
        m_fixedStep = IsDlgButtonChecked(IDC_BAR_ONE_FIXED_STEP);
        m_noDigital = IsDlgButtonChecked(IDC_BAR_ONE_NO_DIGITAL);
        m_minorTicks = IsDlgButtonChecked(IDC_BAR_ONE_MINOR_TICKS);
        ApplyEnablingRules();
        return true;
    default:
        return false;
    }
}

// The font and colour are references to dialog members, so the choice lands there directly. The
// labels are rewritten only when the chooser reports success.
void CBarGraphOneSetDlg::ChooseFont(LOGFONT& font, COLORREF& colour, int faceId, int sizeId)
{
    if (ChooseFontWithColour(font, colour, this))
        ShowFontFaceAndSize(*this, font, faceId, sizeId);
}

// The type-ahead for the channel list sees each message before the normal dialog key handling. A
// message it takes goes no further; the rest reach the base class.
BOOL CBarGraphOneSetDlg::PreTranslateMessage(win::MSG* msg)
{
    if (m_typeAhead.OnMessage(*msg, meter_access::CurrentCondition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
