/*
 * Lets the user edit a bar graph's channels, colours, scale and labels on a working copy of the
 * graph. OnInitDialog turns the copy into one row per shown channel and into members, and data
 * exchange carries the members to the controls and back. On OK, ApplyToCopy reads the controls and
 * writes rows and settings into the copy, and the graph then takes over the copy in one
 * assignment; a refused entry keeps the dialog open. Commands and list notifications are routed to
 * their handlers by control id.
 */
#include "objects/meters/CBarGraphDlg.h"

#include "core/FontChoice.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/CBarObject.h"
#include "objects/meters/MeterAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cctype>

namespace {

using win::ControlKind;
using win::Units;

win::DialogTemplate BarGraphTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_BAR_GRAPH;
    dialog.caption = "バーグラフ";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 440;
    dialog.cy = 330;
    // Items with id 0 are captions and frames that no handler looks up. The four label radio
    // buttons must stay together and in this order: the first opens the group with WS_GROUP, the
    // font button behind them closes it, and the place within the group is the stored label type.
    dialog.items = {
        { 0, ControlKind::Static, "登録可能チャネル一覧", Units(7, 7, 120, 8) },
        { 0, ControlKind::Static, "検索", Units(7, 19, 20, 8) },
        { IDC_BAR_GRAPH_CHANNEL_SEARCH, ControlKind::Edit, "", Units(30, 17, 107, 12), ES_AUTOHSCROLL },
        { IDC_BAR_GRAPH_CHANNELS, ControlKind::ListBox, "", Units(7, 32, 130, 140),
            LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_BORDER },
        { IDC_BAR_GRAPH_ADD, ControlKind::PushButton, "選択\r\n>>", Units(142, 70, 36, 24) },
        { IDC_BAR_GRAPH_REMOVE, ControlKind::PushButton, "解除\r\n<<", Units(142, 100, 36, 24) },
        { 0, ControlKind::Static, "表示チャネル一覧", Units(183, 7, 120, 8) },
        { 0, ControlKind::Static, "検索", Units(183, 19, 20, 8) },
        { IDC_BAR_GRAPH_SHOWN_SEARCH, ControlKind::Edit, "", Units(206, 17, 107, 12), ES_AUTOHSCROLL },
        { IDC_BAR_GRAPH_SHOWN, ControlKind::ListCtrl, "", Units(183, 32, 190, 140),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS },
        { IDC_BAR_GRAPH_UP, ControlKind::PushButton, "上へ移動", Units(378, 140, 55, 14) },
        { IDC_BAR_GRAPH_DOWN, ControlKind::PushButton, "下へ移動", Units(378, 158, 55, 14) },

        { 0, ControlKind::GroupBox, "スケール", Units(7, 178, 160, 124) },
        { 0, ControlKind::Static, "最  大", Units(14, 192, 30, 8) },
        { IDC_BAR_GRAPH_MAX, ControlKind::Edit, "", Units(46, 190, 60, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最  小", Units(14, 208, 30, 8) },
        { IDC_BAR_GRAPH_MIN, ControlKind::Edit, "", Units(46, 206, 60, 12), ES_AUTOHSCROLL },
        { IDC_BAR_GRAPH_FIXED_STEP, ControlKind::CheckBox, "任意目盛間隔", Units(14, 224, 70, 10) },
        { 0, ControlKind::Static, "間隔", Units(88, 225, 18, 8) },
        { IDC_BAR_GRAPH_STEP, ControlKind::Edit, "", Units(108, 222, 50, 12), ES_AUTOHSCROLL },
        { IDC_BAR_GRAPH_MINOR_TICKS, ControlKind::CheckBox, "補助目盛表示", Units(14, 240, 70, 10) },
        { 0, ControlKind::Static, "間隔", Units(88, 241, 18, 8) },
        { IDC_BAR_GRAPH_MINOR_STEP, ControlKind::Edit, "", Units(108, 238, 50, 12), ES_AUTOHSCROLL },
        { IDC_BAR_GRAPH_SCALE_FONT, ControlKind::PushButton, "ﾌｫﾝﾄ", Units(14, 258, 40, 14) },
        { IDC_BAR_GRAPH_SCALE_HIDDEN, ControlKind::CheckBox, "スケール非表示", Units(14, 280, 80, 10) },

        { 0, ControlKind::GroupBox, "名称表示", Units(173, 178, 120, 82) },
        { IDC_BAR_GRAPH_LABEL_NUMBER, ControlKind::RadioButton, "チャネル番号", Units(180, 190, 60, 10), WS_GROUP },
        { IDC_BAR_GRAPH_LABEL_TAG, ControlKind::RadioButton, "タグNo.", Units(180, 202, 60, 10) },
        { IDC_BAR_GRAPH_LABEL_TITLE, ControlKind::RadioButton, "チャネル名称", Units(180, 214, 60, 10) },
        { IDC_BAR_GRAPH_LABEL_NONE, ControlKind::RadioButton, "なし", Units(180, 226, 60, 10) },
        { IDC_BAR_GRAPH_LABEL_FONT, ControlKind::PushButton, "ﾌｫﾝﾄ", Units(246, 190, 40, 14), WS_GROUP },
        { 0, ControlKind::Static, "バーの余白", Units(180, 243, 40, 8) },
        { IDC_BAR_GRAPH_BAR_GAP, ControlKind::Edit, "", Units(222, 241, 30, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "Pixels", Units(256, 243, 30, 8) },

        { IDC_BAR_GRAPH_BAR_COLOR, ControlKind::OwnerDrawButton, "バーの色", Units(300, 182, 60, 14) },
        { IDC_BAR_GRAPH_REFERENCE_COLOR, ControlKind::OwnerDrawButton, "前回バーの色", Units(366, 182, 66, 14) },
        { IDC_BAR_GRAPH_BACK_COLOR, ControlKind::OwnerDrawButton, "背景色", Units(300, 200, 60, 14) },
        { IDC_BAR_GRAPH_FRAME, ControlKind::CheckBox, "枠表示あり", Units(300, 220, 60, 10) },
        { IDC_BAR_GRAPH_GRID, ControlKind::CheckBox, "グリッド", Units(300, 234, 45, 10) },
        { IDC_BAR_GRAPH_GRID_COLOR, ControlKind::OwnerDrawButton, "線色", Units(348, 232, 40, 14) },
        { IDC_BAR_GRAPH_HORIZONTAL, ControlKind::CheckBox, "横表示", Units(300, 250, 60, 10) },
        { IDC_BAR_GRAPH_GRADIENT, ControlKind::CheckBox, "グラデーション", Units(300, 264, 70, 10) },
        { IDC_BAR_GRAPH_ALARMS, ControlKind::CheckBox, "警報表示", Units(300, 278, 60, 10) },
        { IDC_BAR_GRAPH_REFERENCE, ControlKind::CheckBox, "前回値表示", Units(366, 278, 66, 10) },
        { IDOK, ControlKind::PushButton, "OK", Units(326, 308, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(382, 308, 50, 14) },
    };
    return dialog;
}

// An empty text counts as blank, because all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes of Japanese text can be
// as plain char.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

// The graph passed in must live until the dialog closes, since OnOK assigns the edited copy to it.
CBarGraphDlg::CBarGraphDlg(CBarObject& bar, win::CWnd* parent)
    : CDialog(BarGraphTemplate(), parent)
    , m_bar(bar)
    , m_work(MakeObjectWorkingCopy(bar))
    , m_search(m_channels, m_shown)
{
}

CBarGraphDlg::~CBarGraphDlg() = default;

// Works in both directions: UpdateData(FALSE) shows the members in the controls and
// UpdateData(TRUE) reads them back. The DDX_Control lines tie the lists and colour buttons to
// their controls, which OnInitDialog needs before it can fill them.
void CBarGraphDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_BAR_GRAPH_CHANNELS, m_channels);
    win::DDX_Control(pDX, IDC_BAR_GRAPH_SHOWN, m_shown);
    win::DDX_Control(pDX, IDC_BAR_GRAPH_GRID_COLOR, m_gridColour);
    win::DDX_Control(pDX, IDC_BAR_GRAPH_BACK_COLOR, m_backColour);
    win::DDX_Control(pDX, IDC_BAR_GRAPH_BAR_COLOR, m_barColour);
    win::DDX_Control(pDX, IDC_BAR_GRAPH_REFERENCE_COLOR, m_referenceColour);
    win::DDX_Text(pDX, IDC_BAR_GRAPH_MAX, m_max);
    win::DDX_Text(pDX, IDC_BAR_GRAPH_MIN, m_min);
    win::DDX_Check(pDX, IDC_BAR_GRAPH_FIXED_STEP, m_fixedStep);
    ExchangeStep(pDX);
    win::DDX_Check(pDX, IDC_BAR_GRAPH_MINOR_TICKS, m_minorTicks);
    win::DDX_Text(pDX, IDC_BAR_GRAPH_MINOR_STEP, m_minorStep);
    win::DDX_Check(pDX, IDC_BAR_GRAPH_SCALE_HIDDEN, m_scaleHidden);
    // The member is the position in the radio group: 0 number, 1 tag, 2 title, 3 none. It is
    // stored as ChannelNameType without conversion, so a new order of the buttons would change the
    // meaning of saved graphs.
    win::DDX_Radio(pDX, IDC_BAR_GRAPH_LABEL_NUMBER, m_nameType);
    win::DDX_Text(pDX, IDC_BAR_GRAPH_BAR_GAP, m_barGap);
    win::DDX_Check(pDX, IDC_BAR_GRAPH_FRAME, m_frame);
    win::DDX_Check(pDX, IDC_BAR_GRAPH_GRID, m_grid);
    win::DDX_Check(pDX, IDC_BAR_GRAPH_HORIZONTAL, m_horizontal);
    win::DDX_Check(pDX, IDC_BAR_GRAPH_GRADIENT, m_gradient);
    win::DDX_Check(pDX, IDC_BAR_GRAPH_ALARMS, m_alarms);
    win::DDX_Check(pDX, IDC_BAR_GRAPH_REFERENCE, m_reference);
}

// An empty step is no step; any other text must be a number, as in the other numeric fields.
void CBarGraphDlg::ExchangeStep(win::CDataExchange* pDX)
{
    // The control is exchanged as text first, because a numeric member could not show an empty
    // field. On reading, a second exchange of the same control checks the text as a number.
    win::DDX_Text(pDX, IDC_BAR_GRAPH_STEP, m_stepText);
    if (!pDX->m_bSaveAndValidate)
        return;
    // A blank field leaves 0, which StoreSettings writes to ScaleSpan.
    m_step = 0;
    if (!IsBlank(m_stepText))
        win::DDX_Text(pDX, IDC_BAR_GRAPH_STEP, m_step);
}

// The order matters. The base class runs first so that the controls are attached, the rows are
// loaded before the lists are refreshed, and the settings are loaded before UpdateData shows them.
BOOL CBarGraphDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddColumns();
    LoadRows();
    LoadSettings();
    // The members decide here, since the check boxes receive their state only from UpdateData
    // below.
    GetDlgItem(IDC_BAR_GRAPH_STEP)->EnableWindow(m_fixedStep != 0);
    GetDlgItem(IDC_BAR_GRAPH_MINOR_STEP)->EnableWindow(m_minorTicks != 0);
    m_backColour.SetColor(m_work->BackColor);
    m_gridColour.SetColor(m_work->GlidColor);
    RefreshLists();
    m_shown.SelectItem(0);
    // The colour buttons show the first row, matching the selection just made. With no rows they
    // keep the colours they had.
    if (!m_rows.empty()) {
        m_barColour.SetColor(m_rows.front().bar);
        m_referenceColour.SetColor(m_rows.front().reference);
    }
    UpdateData(FALSE);
    // Must follow UpdateData, as it looks at the check box and not at m_reference.
    ApplyReferenceRule();
    return TRUE;
}

// Column 0 holds the channel, and OnNotify sorts when the header of that column is clicked. Moving
// the column means changing the test there too.
void CBarGraphDlg::AddColumns()
{
    m_shown.AddColumn("ﾁｬﾈﾙ", -1, 0, LVCFMT_CENTER);
    m_shown.AddColumn("          名        称          ", -1, 1, LVCFMT_LEFT);
    m_shown.AddColumn(" 色 ", -1, 2, CListCtrlEx::kColorColumn);
    m_shown.AddColumn("    タグ     ", -1, 3, LVCFMT_LEFT);
}

// Joins the parallel lists of the copy into rows. Channel sets the number of rows; where a colour
// or tag list is shorter, the row keeps its default. Three channels with two bar colours give a
// third row in the default colour.
void CBarGraphDlg::LoadRows()
{
    const CBarObject& work = *m_work;
    m_rows.clear();
    for (std::size_t i = 0; i < work.Channel.size(); ++i) {
        Row row;
        row.channel = work.Channel[i];
        if (i < work.BarColor.size())
            row.bar = work.BarColor[i];
        if (i < work.BarColor2.size())
            row.reference = work.BarColor2[i];
        if (i < work.TagNo.size())
            row.tag = work.TagNo[i];
        m_rows.push_back(row);
    }
}

// Fills members only; the controls follow with UpdateData(FALSE). The background and grid colours
// are not taken here, because their buttons hold them and OnInitDialog sets those directly.
void CBarGraphDlg::LoadSettings()
{
    const CBarObject& work = *m_work;
    m_max = work.Max;
    m_min = work.Min;
    // The check box has the opposite sense of the setting: AutoCheck 0 means a fixed step, so the
    // box is checked.
    m_fixedStep = work.AutoCheck == 0 ? 1 : 0;
    // With automatic divisions the field stays empty whatever ScaleSpan holds, and pressing OK
    // then stores a step of 0.
    m_stepText = m_fixedStep ? FormatText("%g", work.ScaleSpan) : std::string();
    m_nameType = work.ChannelNameType;
    m_barGap = work.BarSpan;
    m_scaleColour = work.SclColor;
    m_labelColour = work.ChnColor;
    m_frame = work.WakuDisp;
    m_grid = work.GlidDisp;
    m_horizontal = work.Horizon;
    m_gradient = work.Gradation;
    m_scaleHidden = work.ScaleNoneDisp;
    m_alarms = work.AlarmEnable;
    m_minorTicks = work.HojyoDisp;
    m_minorStep = work.HojyoSpan;
    m_scaleFont = work.SclLogFont;
    m_labelFont = work.ChnLogFont;
    // Without the option the check box is hidden and its value held at 0, so the reference colour
    // button stays hidden as well.
    m_reference = ReferenceOffered() ? work.BasicDataDisp : 0;
    if (!ReferenceOffered())
        GetDlgItem(IDC_BAR_GRAPH_REFERENCE)->ShowWindow(SW_HIDE);
}

// A missing host counts as the option being off. Loading and storing both ask here, so they follow
// the same rule.
bool CBarGraphDlg::ReferenceOffered() const
{
    const CDisplayObjectHost* host = meter_access::Host();
    return host != nullptr && (host->GetOptionBits() & kReferenceOption) != 0;
}

// The copy is touched only after the exchange has succeeded, so a refused number leaves it as it
// was. FALSE tells the caller to keep the dialog open.
BOOL CBarGraphDlg::ApplyToCopy()
{
    if (!UpdateData(TRUE))
        return FALSE;
    StoreRows();
    StoreSettings();
    return TRUE;
}

// A channel of the table is remembered by its tag, or its channel name without one; a row whose channel is gone
// keeps the tag it had.
void CBarGraphDlg::StoreRows()
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    CBarObject& work = *m_work;
    // The four lists are emptied and refilled together, so that one index means the same channel
    // in each and all end with one entry per row.
    work.Channel.clear();
    work.TagNo.clear();
    work.BarColor.clear();
    work.BarColor2.clear();
    for (const Row& row : m_rows) {
        // Channel numbers count from 1 and table indexes from 0: channel 1 is index 0. Channel 0
        // gives -1 and counts as not in the table, as does every channel when there is no current
        // condition.
        const int index = row.channel - 1;
        const bool inTable = condition != nullptr && index >= 0 && index < condition->GetChannelCount(0);
        work.Channel.push_back(row.channel);
        work.TagNo.push_back(inTable ? condition->GetTagOrName(index, true) : row.tag);
        work.BarColor.push_back(row.bar);
        work.BarColor2.push_back(row.reference);
    }
}

// The counterpart of LoadSettings: a setting added to one belongs in the other too. The background
// and grid colours come from their buttons, where the user's choice is kept.
void CBarGraphDlg::StoreSettings()
{
    CBarObject& work = *m_work;
    work.Max = m_max;
    work.Min = m_min;
    work.AutoCheck = m_fixedStep ? 0 : 1;
    work.ScaleSpan = m_step;
    work.ChannelNameType = m_nameType;
    work.BarSpan = m_barGap;
    work.WakuDisp = m_frame;
    work.GlidDisp = m_grid;
    work.GlidColor = m_gridColour.GetColor();
    work.Horizon = m_horizontal;
    work.Gradation = m_gradient;
    work.ScaleNoneDisp = m_scaleHidden;
    work.AlarmEnable = m_alarms;
    work.HojyoSpan = m_minorStep;
    work.HojyoDisp = m_minorTicks;
    work.BackColor = m_backColour.GetColor();
    work.SclColor = m_scaleColour;
    work.ChnColor = m_labelColour;
    // Without the option 0 is stored, even if the graph had the reference display switched on
    // before.
    work.BasicDataDisp = ReferenceOffered() ? m_reference : 0;
    work.SclLogFont = m_scaleFont;
    work.ChnLogFont = m_labelFont;
}

void CBarGraphDlg::OnOK()
{
    if (!ApplyToCopy())
        return;
    // The graph changes in this one step, after the entries have been accepted, so it is not left
    // with part of an edit.
    m_bar.Assign(*m_work);
    EndDialog(IDOK);
}

// The low word of wParam is the control id and the high word the notification code. The search
// fields react to each change of their text, and a double click on an available channel does the
// same as the add button.
BOOL CBarGraphDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_BAR_GRAPH_CHANNEL_SEARCH && code == EN_CHANGE) {
        m_search.SearchChannels(GetDlgItemText(id), meter_access::CurrentCondition());
        return TRUE;
    }
    if (id == IDC_BAR_GRAPH_SHOWN_SEARCH && code == EN_CHANGE) {
        m_search.SearchRows(GetDlgItemText(id), RowChannels(), meter_access::CurrentCondition());
        return TRUE;
    }
    if (id == IDC_BAR_GRAPH_CHANNELS && code == LBN_DBLCLK) {
        AddChannels();
        return TRUE;
    }
    // OnButton answers false for ids it does not know, so OK and Cancel go on to the base class.
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

bool CBarGraphDlg::OnButton(int id)
{
    switch (id) {
    case IDC_BAR_GRAPH_ADD:
        AddChannels();
        return true;
    case IDC_BAR_GRAPH_REMOVE:
        RemoveRows();
        return true;
    case IDC_BAR_GRAPH_UP:
        MoveUp();
        return true;
    case IDC_BAR_GRAPH_DOWN:
        MoveDown();
        return true;
    case IDC_BAR_GRAPH_BAR_COLOR:
        ChooseBarColour();
        return true;
    case IDC_BAR_GRAPH_REFERENCE_COLOR:
        ChooseReferenceColour();
        return true;
    case IDC_BAR_GRAPH_BACK_COLOR:
        m_backColour.ChooseColor(this);
        return true;
    case IDC_BAR_GRAPH_GRID_COLOR:
        m_gridColour.ChooseColor(this);
        return true;
    // A font and its text colour are chosen together. Both stay in members until StoreSettings, as
    // data exchange does not cover them.
    case IDC_BAR_GRAPH_SCALE_FONT:
        ChooseFontWithColour(m_scaleFont, m_scaleColour, this);
        return true;
    case IDC_BAR_GRAPH_LABEL_FONT:
        ChooseFontWithColour(m_labelFont, m_labelColour, this);
        return true;
    // These check boxes affect other controls at once. The remaining ones need no case here, since
    // the exchange reads them on OK.
    case IDC_BAR_GRAPH_FIXED_STEP:
    case IDC_BAR_GRAPH_MINOR_TICKS:
    case IDC_BAR_GRAPH_REFERENCE:
        OnRuleCheck(id);
        return true;
    default:
        return false;
    }
}

BOOL CBarGraphDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    // Notifications from other controls go to the base class; those below concern the list of
    // shown channels.
    if (header == nullptr || header->idFrom != IDC_BAR_GRAPH_SHOWN)
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case NM_DBLCLK:
        ChooseBarColour();
        return TRUE;
    case NM_CLICK:
        ShowFirstSelectedColour();
        return TRUE;
    case LVN_COLUMNCLICK:
        // The cast is valid for this code only: a column click comes with an NMLISTVIEW, which
        // begins with the plain header. Clicks on other columns are taken without effect.
        if (reinterpret_cast<const win::NMLISTVIEW*>(lParam)->iSubItem == 0)
            SortByChannel();
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}

// Sees the key before the focused control does. Shift is passed as a flag to the repeated search;
// GetKeyState is negative while the key is down. When the search reports false, the key takes its
// normal way.
BOOL CBarGraphDlg::PreTranslateMessage(win::MSG* msg)
{
    if (ChannelListSearch::IsFindAgainKey(*msg, GetDlgItem(IDC_BAR_GRAPH_CHANNEL_SEARCH))
        && m_search.SearchChannelsAgain(GetDlgItemText(IDC_BAR_GRAPH_CHANNEL_SEARCH),
            win::GetKeyState(VK_SHIFT) < 0, meter_access::CurrentCondition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// The members first take the controls, as the other settings do.
void CBarGraphDlg::OnRuleCheck(int id)
{
    UpdateData(TRUE);
    if (id == IDC_BAR_GRAPH_FIXED_STEP)
        ApplyFixedStepRule();
    else if (id == IDC_BAR_GRAPH_MINOR_TICKS)
        GetDlgItem(IDC_BAR_GRAPH_MINOR_STEP)->EnableWindow(IsDlgButtonChecked(id) != 0);
    else
        ApplyReferenceRule();
}

// A fixed step proposes one; without it the step is empty.
void CBarGraphDlg::ApplyFixedStepRule()
{
    const bool fixed = IsDlgButtonChecked(IDC_BAR_GRAPH_FIXED_STEP) != 0;
    // Each switch replaces the step that was typed: turning the box off and on again gives the
    // proposed step, not the earlier entry.
    m_stepText = fixed ? kProposedStep : "";
    // The text is set directly, since UpdateData(FALSE) would rewrite the other fields too.
    SetDlgItemText(IDC_BAR_GRAPH_STEP, m_stepText);
    GetDlgItem(IDC_BAR_GRAPH_STEP)->EnableWindow(fixed);
}

// Shows the reference colour button only while the reference display is checked. It runs once at
// the start and again at each click on the box.
void CBarGraphDlg::ApplyReferenceRule()
{
    const bool shown = IsDlgButtonChecked(IDC_BAR_GRAPH_REFERENCE) != 0;
    GetDlgItem(IDC_BAR_GRAPH_REFERENCE_COLOR)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}
