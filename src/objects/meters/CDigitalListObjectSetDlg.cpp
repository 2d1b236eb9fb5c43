/*
 * Runs the modal editor for a digital list: it builds the dialog template in memory, moves
 * settings between a working copy, the members and the controls, and routes button and edit
 * notifications. On opening, LoadEntries and LoadSettings fill the members from the copy,
 * UpdateData sends them to the controls, and ApplyEnablingRules then reads the check boxes. On OK
 * the path runs the other way: ApplyToCopy pulls the controls into the members, StoreEntries and
 * StoreSettings write the copy, and the copy is assigned to the real list. Frame colour and line
 * type skip the members and pass directly between copy and control.
 */
#include "objects/meters/CDigitalListObjectSetDlg.h"

#include "model/CConditionInfoAll.h"
#include "objects/meters/CDigitalListObject.h"
#include "objects/meters/MeterAccess.h"
#include "objects/shapes/CDigitalListAlmSetDlg.h"
#include "objects/shapes/ShapeDialogs.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowStyles.h"

using namespace digital_list;

namespace {

using win::ControlKind;
using win::Units;

// The SortFlag code of an ascending list; 0 keeps the list's own order.
constexpr int kAscending = 1;
// Shared by both channel lists. Without LBS_SORT the rows stay in the order they were added, which
// the shown list needs because its row numbers serve as indices into m_entries.
constexpr DWORD kChannelListStyle = LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_BORDER;

// The rows of the field table, top to bottom, and the label of a row without a display check box.
constexpr Field kFieldRows[] = { kValue, kNumber, kName, kTag, kUnit };
// Indexed by Field, so in the order value, number, name, tag, unit, and not in the order of
// kFieldRows.
constexpr CDigitalListObjectSetDlg::PerField<const char*> kFieldLabels { "データ", "チャネル番号表示",
    "チャネル名表示", "タグNo.表示", "単位表示" };
// Dialog units. Five rows of 17 from 238 start at 238, 255, 272, 289 and 306; the last ends at
// 320, inside the group box that ends at 226 + 98 = 324. A further row needs a taller box and
// lower OK and Cancel buttons.
constexpr int kFieldTop = 238;
constexpr int kFieldRowHeight = 17;

using Dialog = CDigitalListObjectSetDlg;

// Appends the seven controls of one field at height y. The ids come from the dialog's per-field
// tables, so a row's position has no bearing on which setting it edits.
void AddFieldRow(win::DialogTemplate& dialog, Field field, int y)
{
    const DWORD comboStyle = CBS_DROPDOWNLIST | WS_VSCROLL;
    // Id 0 marks the field without a display check box; it gets a plain label instead, and the
    // data exchange skips it by the same test.
    const int display = Dialog::kDisplayIds[field];
    dialog.items.push_back({ display, display != 0 ? ControlKind::CheckBox : ControlKind::Static, kFieldLabels[field],
        Units(14, y + 2, 74, 10) });
    dialog.items.push_back({ Dialog::kFontIds[field], ControlKind::PushButton, "ﾌｫﾝﾄ", Units(90, y, 34, 14) });
    dialog.items.push_back({ Dialog::kFaceIds[field], ControlKind::Static, "", Units(128, y + 3, 110, 8) });
    dialog.items.push_back({ Dialog::kSizeIds[field], ControlKind::Static, "", Units(240, y + 3, 18, 8) });
    dialog.items.push_back(
        { Dialog::kBackColorIds[field], ControlKind::OwnerDrawButton, "背景色", Units(262, y, 50, 14) });
    dialog.items.push_back(
        { Dialog::kWidthIds[field], ControlKind::Edit, "", Units(318, y + 1, 30, 12), ES_AUTOHSCROLL });
    dialog.items.push_back({ Dialog::kAlignIds[field], ControlKind::ComboBox, "", Units(354, y, 48, 80), comboStyle });
}

// Builds the fixed controls first and then one row per entry of kFieldRows. Both parts end up in
// the same item list, so the field rows follow OK and Cancel in the item order.
win::DialogTemplate DigitalListTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DIGITAL_LIST_SET;
    dialog.caption = "デジタル値一覧";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 470;
    dialog.cy = 350;
    // WS_GROUP on the ascending button opens the radio group and WS_GROUP on the alarm colour
    // button closes it. The group therefore holds just the two directions, and DDX_Radio yields 0
    // for ascending and 1 for descending.
    dialog.items = {
        { 0, ControlKind::Static, "登録可能チャネル一覧", Units(7, 7, 130, 8) },
        { 0, ControlKind::Static, "検索", Units(7, 20, 20, 8) },
        { IDC_DIGITAL_LIST_CHANNEL_SEARCH, ControlKind::Edit, "", Units(30, 18, 117, 12), ES_AUTOHSCROLL },
        { IDC_DIGITAL_LIST_CHANNELS, ControlKind::ListBox, "", Units(7, 34, 140, 172), kChannelListStyle },
        { IDC_DIGITAL_LIST_ADD, ControlKind::PushButton, "選択\n>>", Units(153, 80, 36, 24) },
        { IDC_DIGITAL_LIST_REMOVE, ControlKind::PushButton, "解除\n<<", Units(153, 112, 36, 24) },
        { 0, ControlKind::Static, "表示チャネル一覧", Units(195, 7, 130, 8) },
        { 0, ControlKind::Static, "検索", Units(195, 20, 20, 8) },
        { IDC_DIGITAL_LIST_SHOWN_SEARCH, ControlKind::Edit, "", Units(218, 18, 117, 12), ES_AUTOHSCROLL },
        { IDC_DIGITAL_LIST_SHOWN, ControlKind::ListBox, "", Units(195, 34, 140, 172), kChannelListStyle },
        { IDC_DIGITAL_LIST_UP, ControlKind::PushButton, "上へ", Units(195, 210, 34, 14) },
        { IDC_DIGITAL_LIST_DOWN, ControlKind::PushButton, "下へ", Units(233, 210, 34, 14) },
        { IDC_DIGITAL_LIST_UNDERLINE, ControlKind::PushButton, "下線", Units(271, 210, 34, 14) },
        { 0, ControlKind::Static, "登録数", Units(7, 213, 28, 8) },
        { IDC_DIGITAL_LIST_COUNT, ControlKind::Static, "", Units(38, 213, 30, 8) },

        { 0, ControlKind::Static, "縦の行数", Units(345, 9, 40, 8) },
        { IDC_DIGITAL_LIST_LINES, ControlKind::Edit, "", Units(390, 7, 36, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "横の列数", Units(345, 25, 40, 8) },
        { IDC_DIGITAL_LIST_COLUMNS, ControlKind::Edit, "", Units(390, 23, 36, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "枠の線種", Units(345, 43, 40, 8) },
        { IDC_DIGITAL_LIST_LINE_TYPE, ControlKind::ComboBox, "", Units(390, 41, 72, 100), kShapeLineComboStyle },
        { IDC_DIGITAL_LIST_FRAME_COLOR, ControlKind::OwnerDrawButton, "枠の色", Units(345, 59, 50, 14) },
        { IDC_DIGITAL_LIST_3D, ControlKind::CheckBox, "3D", Units(402, 61, 30, 10) },
        { IDC_DIGITAL_LIST_EXPONENT, ControlKind::CheckBox, "指数表示", Units(345, 82, 60, 10) },
        { IDC_DIGITAL_LIST_DIGITS_LABEL, ControlKind::Static, "仮数部桁数", Units(355, 98, 44, 8) },
        { IDC_DIGITAL_LIST_DIGITS, ControlKind::Edit, "", Units(402, 96, 30, 12), ES_AUTOHSCROLL },
        { IDC_DIGITAL_LIST_SORT, ControlKind::CheckBox, "データの値でソートする", Units(345, 118, 110, 10) },
        { IDC_DIGITAL_LIST_ASCENDING, ControlKind::RadioButton, "昇順", Units(355, 132, 40, 10), WS_GROUP },
        { IDC_DIGITAL_LIST_DESCENDING, ControlKind::RadioButton, "降順", Units(400, 132, 40, 10) },
        { IDC_DIGITAL_LIST_ALARM_COLORS, ControlKind::PushButton, "警報時の色設定", Units(345, 152, 80, 14),
            WS_GROUP },

        { 0, ControlKind::GroupBox, "表示項目", Units(7, 226, 402, 98) },
        { 0, ControlKind::Static, "文字数", Units(318, kFieldTop - 10, 30, 8) },
        { 0, ControlKind::Static, "配置", Units(354, kFieldTop - 10, 30, 8) },
        { IDOK, ControlKind::PushButton, "OK", Units(356, 330, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(412, 330, 50, 14) },
    };
    int y = kFieldTop;
    for (const Field field : kFieldRows) {
        AddFieldRow(dialog, field, y);
        y += kFieldRowHeight;
    }
    return dialog;
}

} // namespace

// The controls edit m_work, while m_list is held by reference and must outlive the dialog.
// m_search is built from the two list boxes, so they have to stay declared before it.
CDigitalListObjectSetDlg::CDigitalListObjectSetDlg(CDigitalListObject& list, win::CWnd* parent)
    : CDialog(DigitalListTemplate(), parent)
    , m_list(list)
    , m_work(MakeObjectWorkingCopy(list))
    , m_search(m_channels, m_shown)
    , m_fields({ kFontIds, kFaceIds, kSizeIds, kBackColorIds, kAlignIds })
{
}

// Defined here and not in the header because m_work owns a type that the header only
// forward-declares; deleting it needs the complete class.
CDigitalListObjectSetDlg::~CDigitalListObjectSetDlg() = default;

// Binds the control objects and moves the plain values in both directions. A value that belongs to
// UpdateData needs a line here as well as one in LoadSettings and one in StoreSettings.
void CDigitalListObjectSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_DIGITAL_LIST_CHANNELS, m_channels);
    win::DDX_Control(pDX, IDC_DIGITAL_LIST_SHOWN, m_shown);
    win::DDX_Control(pDX, IDC_DIGITAL_LIST_LINE_TYPE, m_lineType);
    win::DDX_Control(pDX, IDC_DIGITAL_LIST_FRAME_COLOR, m_frameColor);
    m_fields.Exchange(pDX);
    for (int f = 0; f < kFieldCount; ++f) {
        // The value field has no box, so m_disp[kValue] keeps what LoadSettings put there.
        if (kDisplayIds[f] != 0)
            win::DDX_Check(pDX, kDisplayIds[f], m_disp[f]);
        win::DDX_Text(pDX, kWidthIds[f], m_widths[f]);
    }
    win::DDX_Text(pDX, IDC_DIGITAL_LIST_LINES, m_lineCount);
    win::DDX_Text(pDX, IDC_DIGITAL_LIST_COLUMNS, m_columnCount);
    win::DDX_Check(pDX, IDC_DIGITAL_LIST_3D, m_frame3D);
    win::DDX_Check(pDX, IDC_DIGITAL_LIST_EXPONENT, m_indexDisp);
    win::DDX_Text(pDX, IDC_DIGITAL_LIST_DIGITS, m_indexDispFlp);
    win::DDX_Check(pDX, IDC_DIGITAL_LIST_SORT, m_sort);
    // Names the first button of the group only; the second is found through the group.
    win::DDX_Radio(pDX, IDC_DIGITAL_LIST_ASCENDING, m_sortDirection);
}

BOOL CDigitalListObjectSetDlg::OnInitDialog()
{
    // Comes first because the code below already works on the list boxes and the combo box, which
    // are bound to their windows through DoDataExchange.
    CDialog::OnInitDialog();
    if (CDisplayObjectHost* host = meter_access::Host())
        host->FillChannelListBox(meter_access::CurrentCondition(), &m_channels, false);
    LoadEntries();
    LoadSettings();
    RefreshDisplayedList();
    // Has to follow LoadSettings, or the controls would show the members' initial zeros, and
    // precede the enabling rules, which read the check boxes and not the members.
    UpdateData(FALSE);
    ApplyEnablingRules();
    return TRUE;
}

// Joins the copy's three parallel vectors into one vector of entries, so that adding, moving and
// removing cannot pull them apart. SelectChannel sets the length.
void CDigitalListObjectSetDlg::LoadEntries()
{
    const CDigitalListObject& work = *m_work;
    m_entries.clear();
    for (std::size_t i = 0; i < work.SelectChannel.size(); ++i) {
        Entry entry;
        entry.entry = work.SelectChannel[i];
        // The other vectors may be shorter. An entry beyond their end keeps the defaults of Entry:
        // underlined, with an empty tag.
        if (i < work.UnderLine.size())
            entry.underline = work.UnderLine[i];
        if (i < work.SelectTag.size())
            entry.tag = work.SelectTag[i];
        m_entries.push_back(entry);
    }
}

// Fills members and controls from the working copy. Values held in members become visible only
// with the UpdateData(FALSE) that OnInitDialog issues afterwards.
void CDigitalListObjectSetDlg::LoadSettings()
{
    const CDigitalListObject& work = *m_work;
    m_fields.Show(*this, { work.Font, work.StrColor, work.BackColor, work.CenterDisp });
    m_disp = work.Disp;
    m_columnCount = work.ColumnCount;
    m_lineCount = work.LineCount;
    m_frameColor.SetColor(work.WakuColor);
    m_indexDisp = work.IndexDisp;
    m_indexDispFlp = work.IndexDispFlp;
    m_frame3D = work.Frame3D;
    m_widths = work.DataDispWidth;
    // Positional initialisation: the order here must follow the member order of
    // DigitalListAlarmColors, which differs from the field order of AlarmApply. StoreSettings goes
    // back by member name.
    m_alarmColors = DigitalListAlarmColors { work.AlarmApply[kNumber], work.AlarmApply[kName], work.AlarmApply[kTag],
        work.AlarmApply[kValue], work.AlarmApply[kUnit], work.ColorNormal_1, work.ColorNormal_2,
        work.NowAlmStrColorEnable, work.NowAlmBackColorEnable, work.BeforAlmStrColorEnable,
        work.BeforAlmBackColorEnable, work.NowAlmStrColor, work.NowAlmBackColor, work.BeforAlmStrColor,
        work.BeforAlmBackColor };
    // The items must exist before one can be selected.
    m_lineType.FillItems();
    m_lineType.SetCurSel(work.WakuLineType);
    // Any order but the list's own is one of the two directions; every code but 1 sorts descending.
    m_sort = work.SortFlag != 0 ? 1 : 0;
    // Codes 0 and 1 give 0, code 2 gives 1. With sorting off, ascending is thus preselected for
    // when the user turns sorting on.
    m_sortDirection = work.SortFlag == 0 || work.SortFlag == kAscending ? 0 : 1;
}

// Hides the digits edit and its label without exponent display, and greys the two directions
// without sorting. It looks at the boxes themselves, so it is right even when the members are
// stale.
void CDigitalListObjectSetDlg::ApplyEnablingRules()
{
    const bool exponent = IsDlgButtonChecked(IDC_DIGITAL_LIST_EXPONENT) != 0;
    shape_dialogs::ShowControl(*this, IDC_DIGITAL_LIST_DIGITS_LABEL, exponent);
    shape_dialogs::ShowControl(*this, IDC_DIGITAL_LIST_DIGITS, exponent);
    const bool sorted = IsDlgButtonChecked(IDC_DIGITAL_LIST_SORT) != 0;
    shape_dialogs::EnableControl(*this, IDC_DIGITAL_LIST_ASCENDING, sorted);
    shape_dialogs::EnableControl(*this, IDC_DIGITAL_LIST_DESCENDING, sorted);
}

// Writes the copy only after the whole exchange succeeded, so a refused number leaves the copy as
// it was. It may run repeatedly, since StoreEntries rebuilds its vectors from empty.
BOOL CDigitalListObjectSetDlg::ApplyToCopy()
{
    if (!UpdateData(TRUE))
        return FALSE;
    StoreEntries();
    StoreSettings();
    return TRUE;
}

// An entry is remembered by its channel's tag, or its channel name without one, so the list follows its
// channels through a reordered table; an entry whose channel is gone keeps the tag it had, and finds its channel
// again when the table holds it once more.
void CDigitalListObjectSetDlg::StoreEntries()
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    // Without a condition set the count is 0, so no entry passes the range test below, each keeps
    // its tag, and the null pointer is not used.
    const int channels = condition != nullptr ? condition->GetChannelCount(0) : 0;
    CDigitalListObject& work = *m_work;
    work.SelectChannel.clear();
    work.UnderLine.clear();
    work.SelectTag.clear();
    for (const Entry& entry : m_entries) {
        const int channel = entry.entry - 1;
        // Entries are stored as index + 1. With 4 channels, entry 4 is index 3 and in the table;
        // entry 5 is index 4 and outside it; entry 0 gives -1 and is outside too.
        const bool inTable = channel >= 0 && channel < channels;
        work.SelectChannel.push_back(entry.entry);
        work.UnderLine.push_back(entry.underline);
        work.SelectTag.push_back(inTable ? condition->GetTagOrName(channel, true) : entry.tag);
    }
}

// The counterpart of LoadSettings; it relies on a preceding UpdateData(TRUE), since it takes most
// values from the members.
void CDigitalListObjectSetDlg::StoreSettings()
{
    CDigitalListObject& work = *m_work;
    // Starts from the copy's present values, lets the field controls write into them, and then
    // puts the four groups back.
    DigitalFieldControls::Values fields { work.Font, work.StrColor, work.BackColor, work.CenterDisp };
    m_fields.Store(fields);
    work.Font = fields.fonts;
    work.StrColor = fields.textColors;
    work.BackColor = fields.backColors;
    work.CenterDisp = fields.aligns;
    for (int f = 0; f < kFieldCount; ++f) {
        // The value field's flag in the copy is left alone, as no control can change it.
        if (kDisplayIds[f] != 0)
            work.Disp[f] = m_disp[f];
    }
    work.ColumnCount = m_columnCount;
    work.LineCount = m_lineCount;
    work.WakuColor = m_frameColor.GetColor();
    work.IndexDisp = m_indexDisp;
    work.IndexDispFlp = m_indexDispFlp;
    work.Frame3D = m_frame3D;
    // No selection reads as a negative index; the copy then keeps its line type.
    if (m_lineType.GetCurSel() >= 0)
        work.WakuLineType = m_lineType.GetCurSel();
    // Direction 0 becomes code 1 and direction 1 becomes code 2. Another nonzero code, such as 3,
    // was loaded as descending and is therefore written back as 2.
    work.SortFlag = m_sort != 0 ? m_sortDirection + 1 : 0;
    work.DataDispWidth = m_widths;
    const DigitalListAlarmColors& alarm = m_alarmColors;
    // Follows the field order value, number, name, tag, unit.
    work.AlarmApply = { alarm.DataEnable, alarm.ChannelNoEnable, alarm.ChannelNameEnable, alarm.TagNoEnable,
        alarm.UnitEnable };
    work.ColorNormal_1 = alarm.ColorNormal_1;
    work.ColorNormal_2 = alarm.ColorNormal_2;
    work.NowAlmStrColorEnable = alarm.NowAlmStrColorEnable;
    work.NowAlmBackColorEnable = alarm.NowAlmBackColorEnable;
    work.BeforAlmStrColorEnable = alarm.BeforAlmStrColorEnable;
    work.BeforAlmBackColorEnable = alarm.BeforAlmBackColorEnable;
    work.NowAlmStrColor = alarm.NowAlmStrColor;
    work.NowAlmBackColor = alarm.NowAlmBackColor;
    work.BeforAlmStrColor = alarm.BeforAlmStrColor;
    work.BeforAlmBackColor = alarm.BeforAlmBackColor;
}

// A refusal leaves the dialog open and the real list untouched. It ends the dialog itself, because
// ApplyToCopy has already done the data exchange.
void CDigitalListObjectSetDlg::OnOK()
{
    if (!ApplyToCopy())
        return;
    m_list.Assign(*m_work);
    EndDialog(IDOK);
}

// The low word of wParam is the control and the high word its notification code. Codes are tested
// together with ids because they are only meaningful per control class.
BOOL CDigitalListObjectSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_DIGITAL_LIST_CHANNEL_SEARCH && code == EN_CHANGE) {
        m_search.SearchChannels(GetDlgItemText(id), meter_access::CurrentCondition());
        return TRUE;
    }
    if (id == IDC_DIGITAL_LIST_SHOWN_SEARCH && code == EN_CHANGE) {
        // Takes the channels from the entries, whose order is that of the shown rows.
        m_search.SearchRows(GetDlgItemText(id), EntryChannels(), meter_access::CurrentCondition());
        return TRUE;
    }
    if (id == IDC_DIGITAL_LIST_CHANNELS && code == LBN_DBLCLK) {
        AddChannels();
        return TRUE;
    }
    // The field controls are asked only when OnButton does not know the id. Buttons known to
    // neither, such as OK and Cancel, go on to the base class.
    if (code == BN_CLICKED && (OnButton(id) || m_fields.OnButton(*this, id)))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// Returns whether the id was handled; false lets OnCommand try the field buttons.
bool CDigitalListObjectSetDlg::OnButton(int id)
{
    switch (id) {
    case IDC_DIGITAL_LIST_ADD:
        AddChannels();
        return true;
    case IDC_DIGITAL_LIST_REMOVE:
        RemoveEntries();
        return true;
    case IDC_DIGITAL_LIST_UP:
        MoveUp();
        return true;
    case IDC_DIGITAL_LIST_DOWN:
        MoveDown();
        return true;
    case IDC_DIGITAL_LIST_UNDERLINE:
        Underline();
        return true;
    case IDC_DIGITAL_LIST_FRAME_COLOR:
        m_frameColor.ChooseColor(this);
        return true;
    case IDC_DIGITAL_LIST_ALARM_COLORS:
        EditAlarmColors();
        return true;
    case IDC_DIGITAL_LIST_EXPONENT:
    case IDC_DIGITAL_LIST_SORT:
        OnRuleCheck();
        return true;
    default:
        return false;
    }
}

// The members first take the controls, as the other settings do; the rules follow the boxes even when a number
// is refused.
void CDigitalListObjectSetDlg::OnRuleCheck()
{
    UpdateData(TRUE);
    ApplyEnablingRules();
}

// The alarm-colour dialog writes the block only on its OK.
void CDigitalListObjectSetDlg::EditAlarmColors()
{
    // The edited block stays in m_alarmColors until StoreSettings, so cancelling this dialog drops
    // it as well.
    CDigitalListAlmSetDlg dialog(m_alarmColors, this);
    dialog.DoModal();
}

BOOL CDigitalListObjectSetDlg::PreTranslateMessage(win::MSG* msg)
{
    // The search runs only if the key test passes, and the message is swallowed only if the search
    // reports success. A negative key state means Shift is down.
    if (ChannelListSearch::IsFindAgainKey(*msg, GetDlgItem(IDC_DIGITAL_LIST_CHANNEL_SEARCH))
        && m_search.SearchChannelsAgain(GetDlgItemText(IDC_DIGITAL_LIST_CHANNEL_SEARCH),
            win::GetKeyState(VK_SHIFT) < 0, meter_access::CurrentCondition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
