/*
 * Edits one colour level in a dialog built from an in-memory template. The constructor copies the
 * caller's entry into a working entry; opening the dialog trims that copy to the host's options
 * and loads it into members and controls. While the dialog is open the tick boxes hold the alarm
 * state: clicks read it with GetAlarmState and hand it to ShowAlarmState. OK runs StoreSettings,
 * which checks the input and fills the working entry, and GetResult copies that out. Colours take
 * a shorter way, since the swatch buttons are given the entry's own colour fields.
 */
#include "objects/shapes/CLevelSetDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "core/BitMask.h"
#include "objects/shapes/LEVEL_INFO.h"
#include "objects/shapes/LevelDialogFlags.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "objects/shapes/ShapeDialogs.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <new>

namespace {

// Indexed by the zero-based alarm level, which is also the bit number in the alarm mask. The ids
// are not consecutive, 2447 being followed by 2451, so a box id cannot be computed from its level.
constexpr int kAlarmBoxIds[CLevelSetDlg::kAlarmBoxes] = { IDC_LEVEL_SET_ALARM1, IDC_LEVEL_SET_ALARM2,
    IDC_LEVEL_SET_ALARM3, IDC_LEVEL_SET_ALARM4, IDC_LEVEL_SET_ALARM5, IDC_LEVEL_SET_ALARM6 };
// Build option bits that offer alarm levels 5 and 6.
constexpr UINT kAlarmLevel5Option = 0x1000;
constexpr UINT kAlarmLevel6Option = 0x2000;
// The window ends this far below the top of a hidden text field.
constexpr int kTextFieldMargin = 2;

win::DialogTemplate LevelSetTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_LEVEL_SET;
    dialog.caption = "表示条件";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 250;
    dialog.cy = 212;
    dialog.items = {
        { 0, ControlKind::Static, "チャネル", Units(7, 9, 40, 8) },
        { IDC_LEVEL_SET_CHANNEL, ControlKind::ComboBox, "", Units(50, 7, 193, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
        { 0, ControlKind::Static, "表示上限", Units(7, 27, 40, 8) },
        { IDC_LEVEL_SET_UPPER, ControlKind::Edit, "", Units(50, 25, 70, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "表示下限", Units(130, 27, 40, 8) },
        { IDC_LEVEL_SET_LOWER, ControlKind::Edit, "", Units(173, 25, 70, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::GroupBox, "警報", Units(7, 43, 236, 42) },
        { IDC_LEVEL_SET_ALARM1, ControlKind::CheckBox, "警報値(1)", Units(14, 55, 52, 10) },
        { IDC_LEVEL_SET_ALARM2, ControlKind::CheckBox, "警報値(2)", Units(70, 55, 52, 10) },
        { IDC_LEVEL_SET_ALARM3, ControlKind::CheckBox, "警報値(3)", Units(126, 55, 52, 10) },
        { IDC_LEVEL_SET_ALARM4, ControlKind::CheckBox, "警報値(4)", Units(182, 55, 52, 10) },
        { IDC_LEVEL_SET_ALARM5, ControlKind::CheckBox, "警報値(5)", Units(14, 69, 52, 10) },
        { IDC_LEVEL_SET_ALARM6, ControlKind::CheckBox, "警報値(6)", Units(70, 69, 52, 10) },
        { IDC_LEVEL_SET_ALL_ALARM, ControlKind::CheckBox, "全体警報", Units(126, 69, 60, 10) },
        { IDC_LEVEL_SET_CH_ALARM_COLOR, ControlKind::CheckBox, "CH警報色参照", Units(7, 92, 80, 10) },
        { IDC_LEVEL_SET_GRADATION, ControlKind::CheckBox, "RGBグラデーション", Units(95, 92, 90, 10) },
        { IDC_LEVEL_SET_BLINK, ControlKind::CheckBox, "点滅表示", Units(7, 106, 80, 10) },
        { IDC_LEVEL_SET_DISABLE, ControlKind::CheckBox, "無効表示", Units(95, 106, 80, 10) },
        { IDC_LEVEL_SET_COLOR, ControlKind::OwnerDrawButton, "背景または内部", Units(7, 121, 115, 16) },
        { IDC_LEVEL_SET_COLOR2, ControlKind::OwnerDrawButton, "文字または境界", Units(128, 121, 115, 16) },
        { IDOK, ControlKind::PushButton, "OK", Units(133, 144, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(191, 144, 52, 14) },
        { IDC_LEVEL_SET_TEXT_LABEL, ControlKind::Static, "文字列", Units(7, 166, 40, 8) },
        { IDC_LEVEL_SET_TEXT, ControlKind::Edit, "", Units(50, 164, 193, 42),
            ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL },
    };
    return dialog;
}

std::unique_ptr<LEVEL_INFO> MakeWorkingEntry(const LEVEL_INFO& entry)
{
    auto working = MakeLevelEntry();
    if (!working)
        throw std::bad_alloc();
    working->CopyFrom(entry);
    return working;
}

CConditionInfoAll* SetDlgCurrentCondition()
{
    CDisplayObjectHost* app = GetDisplayObjectHost();
    return app != nullptr ? app->GetCurrentCondition() : nullptr;
}

} // namespace

CLevelSetDlg::CLevelSetDlg(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent)
    : CDialog(LevelSetTemplate(), parent)
    , m_entry(MakeWorkingEntry(entry))
    , m_flags(flags)
{
}

// Defined here because the header only forward-declares LEVEL_INFO, and unique_ptr needs the
// complete type to delete it.
CLevelSetDlg::~CLevelSetDlg() = default;

// The alarm boxes and colours do not pass through this exchange: ShowAlarmBoxes and ShowAlarmState
// set the boxes, GetAlarmState reads them, and StoreSettings gives up when UpdateData rejects a
// field.
void CLevelSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_LEVEL_SET_CHANNEL, m_channelCombo);
    win::DDX_Control(pDX, IDC_LEVEL_SET_COLOR, m_colourButton);
    win::DDX_Control(pDX, IDC_LEVEL_SET_COLOR2, m_colourButton2);
    win::DDX_Text(pDX, IDC_LEVEL_SET_UPPER, m_upper);
    win::DDX_Text(pDX, IDC_LEVEL_SET_LOWER, m_lower);
    win::DDX_Check(pDX, IDC_LEVEL_SET_GRADATION, m_autoColor);
    win::DDX_Check(pDX, IDC_LEVEL_SET_BLINK, m_blink);
    win::DDX_Check(pDX, IDC_LEVEL_SET_DISABLE, m_disable);
    win::DDX_Check(pDX, IDC_LEVEL_SET_CH_ALARM_COLOR, m_chAlmColor);
    win::DDX_Text(pDX, IDC_LEVEL_SET_TEXT, m_text);
}

// The order matters. The combo must be filled before RebindChannel can select in it, and the
// levels the host does not offer must be cleared before ShowEntry ticks boxes from the entry.
BOOL CLevelSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillChannels();
    ApplyOptionFlags();
    ApplyBuildAlarmLevels();
    RebindChannel();
    ShowEntry();
    m_typeAhead.Reset();
    return TRUE;
}

void CLevelSetDlg::FillChannels()
{
    m_channelCombo.ResetContent();
    if (CDisplayObjectHost* app = GetDisplayObjectHost())
        app->FillChannelCombo(SetDlgCurrentCondition(), &m_channelCombo, false);
    m_channelCombo.SetCurSel(0);
}

void CLevelSetDlg::ApplyOptionFlags()
{
    if (m_flags & kLevelStartEndColours) {
        m_colourButton.SetWindowText("開始色");
        m_colourButton2.SetWindowText("最終色");
    }
    if (!(m_flags & kLevelText))
        HideTextField();
    const struct {
        UINT flag;
        int id;
    } optional[] = { { kLevelGradation, IDC_LEVEL_SET_GRADATION }, { kLevelBlink, IDC_LEVEL_SET_BLINK },
        { kLevelDisable, IDC_LEVEL_SET_DISABLE } };
    for (const auto& box : optional) {
        if (!(m_flags & box.flag))
            GetDlgItem(box.id)->ShowWindow(SW_HIDE);
    }
}

void CLevelSetDlg::HideTextField()
{
    win::CWnd* field = GetDlgItem(IDC_LEVEL_SET_TEXT);
    RECT fieldRect {};
    RECT windowRect {};
    field->GetWindowRect(&fieldRect);
    GetWindowRect(&windowRect);
    GetDlgItem(IDC_LEVEL_SET_TEXT_LABEL)->ShowWindow(SW_HIDE);
    field->ShowWindow(SW_HIDE);
    // Both rectangles are in screen coordinates, so their difference is a window height that
    // includes the caption. With the window top at 100 and the field top at 420 the new height is
    // 420 + 2 - 100 = 322; position and width stay as they were.
    MoveWindow(windowRect.left, windowRect.top, windowRect.right - windowRect.left,
        fieldRect.top + kTextFieldMargin - windowRect.top);
}

// Levels 5 and 6 exist only in builds that offer them; elsewhere an entry
// loses them.
void CLevelSetDlg::ApplyBuildAlarmLevels()
{
    CDisplayObjectHost* app = GetDisplayObjectHost();
    // Without a host no option bit is set, so both extra levels are hidden and cleared.
    const UINT options = app != nullptr ? app->GetOptionBits() : 0;
    const struct {
        UINT option;
        int level;
    } extra[] = { { kAlarmLevel5Option, 4 }, { kAlarmLevel6Option, 5 } };
    for (const auto& level : extra) {
        if (options & level.option)
            continue;
        GetDlgItem(kAlarmBoxIds[level.level])->ShowWindow(SW_HIDE);
        m_entry->SetAlarmLevel(level.level, FALSE);
    }
}

void CLevelSetDlg::RebindChannel()
{
    if (const CConditionInfoAll* condition = SetDlgCurrentCondition())
        m_entry->RebindChannel(*condition);
    SelectComboByData(&m_channelCombo, static_cast<DWORD_PTR>(m_entry->Channel));
}

void CLevelSetDlg::ShowEntry()
{
    m_upper = m_entry->Max;
    m_lower = m_entry->Min;
    m_autoColor = m_entry->AutoColor;
    m_text = m_entry->String;
    m_blink = m_entry->Blink;
    m_disable = m_entry->Disable;
    m_chAlmColor = m_entry->ChAlmColor;
    // Has to come before UpdateData, since it may zero m_autoColor, which the exchange turns into
    // the gradation box.
    ShowAlarmBoxes();
    m_colourButton.SetColor(m_entry->Color);
    m_colourButton2.SetColor(m_entry->Color2);
    UpdateData(FALSE);
    // Reads back the boxes just ticked and sets what is enabled. It follows the exchange because
    // it also unticks whichever of the gradation and channel alarm colour boxes does not fit the
    // state.
    ShowAlarmState(GetAlarmState());
}

void CLevelSetDlg::ShowAlarmBoxes()
{
    if (m_entry->IsAllAlarmEntry()) {
        CheckDlgButton(IDC_LEVEL_SET_ALL_ALARM, BST_CHECKED);
        m_autoColor = 0;
        return;
    }
    for (int level = 0; level < kAlarmBoxes; ++level) {
        if (!m_entry->IsAlarmLevelSet(level))
            continue;
        CheckDlgButton(kAlarmBoxIds[level], BST_CHECKED);
        m_autoColor = 0;
    }
}

void CLevelSetDlg::ShowAlarmState(int state)
{
    // kAllAlarmState is no mask: 10000 has bit 4 set, so without this test box 5 would be ticked.
    // Real masks stay within 0 to 63 for the six boxes. State 5, bits 0 and 2, ticks boxes 1 and
    // 3.
    const bool mask = state != 0 && state != kAllAlarmState;
    for (int level = 0; level < kAlarmBoxes; ++level) {
        const bool on = mask && IsBitSet(static_cast<DWORD>(state), static_cast<BYTE>(level));
        CheckDlgButton(kAlarmBoxIds[level], on ? BST_CHECKED : BST_UNCHECKED);
    }
    CheckDlgButton(IDC_LEVEL_SET_ALL_ALARM, state == kAllAlarmState ? BST_CHECKED : BST_UNCHECKED);
    m_channelCombo.EnableWindow(state != kAllAlarmState);
    GetDlgItem(IDC_LEVEL_SET_UPPER)->EnableWindow(state == 0);
    GetDlgItem(IDC_LEVEL_SET_LOWER)->EnableWindow(state == 0);
    // Gradation belongs to a value range and the channel alarm colour to an alarm state, so the
    // box that does not apply is unticked as well as disabled; otherwise the next UpdateData would
    // take it over.
    if (state != 0)
        CheckDlgButton(IDC_LEVEL_SET_GRADATION, BST_UNCHECKED);
    else
        CheckDlgButton(IDC_LEVEL_SET_CH_ALARM_COLOR, BST_UNCHECKED);
    GetDlgItem(IDC_LEVEL_SET_GRADATION)->EnableWindow(state == 0);
    GetDlgItem(IDC_LEVEL_SET_CH_ALARM_COLOR)->EnableWindow(state != 0);
    UpdateColourButton();
}

int CLevelSetDlg::GetAlarmState() const
{
    // The all-alarm box outranks the single ones. Without it, each ticked box adds its bit: boxes
    // 2 and 4 give 2 + 8 = 10, and no box gives 0, a range entry.
    if (IsDlgButtonChecked(IDC_LEVEL_SET_ALL_ALARM))
        return kAllAlarmState;
    DWORD mask = 0;
    for (int level = 0; level < kAlarmBoxes; ++level)
        mask = SetBit(mask, static_cast<BYTE>(level), IsDlgButtonChecked(kAlarmBoxIds[level]) ? TRUE : FALSE);
    return static_cast<int>(mask);
}

void CLevelSetDlg::UpdateColourButton()
{
    const bool followsValue = IsDlgButtonChecked(IDC_LEVEL_SET_GRADATION) != 0;
    const bool followsAlarm = IsDlgButtonChecked(IDC_LEVEL_SET_CH_ALARM_COLOR) != 0;
    m_colourButton.EnableWindow(!followsValue && !followsAlarm);
}

void CLevelSetDlg::OnAlarmLevelClicked()
{
    // GetAlarmState would otherwise still report the all-alarm state, and ShowAlarmState would
    // untick the box just clicked.
    CheckDlgButton(IDC_LEVEL_SET_ALL_ALARM, BST_UNCHECKED);
    ShowAlarmState(GetAlarmState());
}

BOOL CLevelSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_LEVEL_SET_CHANNEL && code == CBN_SELCHANGE) {
        OnChannelChanged();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_LEVEL_SET_ALARM1:
    case IDC_LEVEL_SET_ALARM2:
    case IDC_LEVEL_SET_ALARM3:
    case IDC_LEVEL_SET_ALARM4:
    case IDC_LEVEL_SET_ALARM5:
    case IDC_LEVEL_SET_ALARM6:
        OnAlarmLevelClicked();
        return TRUE;
    case IDC_LEVEL_SET_ALL_ALARM:
        // The box has already toggled by now. Ticking it clears the single levels; unticking it
        // finds them clear, so the state falls to 0 and the range fields open again.
        ShowAlarmState(GetAlarmState());
        return TRUE;
    case IDC_LEVEL_SET_GRADATION:
    case IDC_LEVEL_SET_CH_ALARM_COLOR:
        UpdateColourButton();
        return TRUE;
    case IDC_LEVEL_SET_COLOR:
        shape_dialogs::ChooseSwatchColour(*this, m_colourButton, m_entry->Color);
        return TRUE;
    case IDC_LEVEL_SET_COLOR2:
        shape_dialogs::ChooseSwatchColour(*this, m_colourButton2, m_entry->Color2);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// Replaces both limits with the new channel's range, including values typed by hand. Only the
// controls change; the members follow at the next UpdateData(TRUE). Without a condition the old
// limits stay.
void CLevelSetDlg::OnChannelChanged()
{
    if (m_channelCombo.GetCurSel() < 0)
        m_channelCombo.SetCurSel(0);
    const int item = m_channelCombo.GetCurSel();
    const CConditionInfoAll* condition = SetDlgCurrentCondition();
    if (item < 0 || condition == nullptr)
        return;
    const int channel = static_cast<int>(m_channelCombo.GetItemData(item));
    SetDlgItemText(IDC_LEVEL_SET_LOWER, FormatText("%g", condition->GetMin(channel)));
    SetDlgItemText(IDC_LEVEL_SET_UPPER, FormatText("%g", condition->GetMax(channel)));
}

BOOL CLevelSetDlg::PreTranslateMessage(win::MSG* msg)
{
    if (m_typeAhead.OnMessage(*msg, SetDlgCurrentCondition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CLevelSetDlg::Warn(const std::string& text)
{
    win::MessageBox(GetSafeHwnd(), text, "警告", MB_OK | MB_ICONWARNING);
}

// Nothing is written to the working entry until the checks have passed, so a refused OK leaves the
// entry as it was and the dialog open for correction.
BOOL CLevelSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return FALSE;
    const int state = GetAlarmState();
    int item = m_channelCombo.GetCurSel();
    // An all-alarm entry needs no channel, so a missing selection is let through as item 0;
    // hasItem below keeps the entry's channel when the list is empty.
    if (item < 0 && state == kAllAlarmState)
        item = 0;
    if (item < 0) {
        Warn("チャネル選択の取得に失敗しました。");
        return FALSE;
    }
    if (m_upper <= m_lower) {
        if (state == 0) {
            Warn("最大値と最小値の設定が正しくありません。");
            return FALSE;
        }
        // The limits are locked in an alarm state and the user could not correct them, so the
        // upper one is raised instead: 10 and 10 become 10 and 11.
        m_upper = m_lower + 1;
    }
    const bool hasItem = item < m_channelCombo.GetCount();
    if (hasItem)
        m_entry->Channel = static_cast<int>(m_channelCombo.GetItemData(item));
    if (const CConditionInfoAll* condition = SetDlgCurrentCondition(); condition != nullptr && hasItem)
        m_entry->RefreshTagStr(*condition);
    // The two fields exclude each other: all-alarm is stored as flag 1 with mask 0, and 10000
    // itself is not stored.
    m_entry->AlarmLevel = state == kAllAlarmState ? 0 : state;
    m_entry->AllAlarmSet = state == kAllAlarmState ? 1 : 0;
    m_entry->Max = m_upper;
    m_entry->Min = m_lower;
    m_entry->AutoColor = m_autoColor;
    m_entry->Blink = m_blink == 1 ? 1 : 0;
    m_entry->Disable = m_disable;
    m_entry->ChAlmColor = m_chAlmColor;
    m_entry->String = m_text;
    return TRUE;
}

void CLevelSetDlg::OnOK()
{
    if (StoreSettings())
        EndDialog(IDOK);
}

// For use after OK only. The working copy can differ from the input even when nothing was edited,
// since opening the dialog may clear alarm levels and rebind the channel.
void CLevelSetDlg::GetResult(LEVEL_INFO& entry) const
{
    entry.CopyFrom(*m_entry);
}
