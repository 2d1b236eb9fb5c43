/*
 * Builds and runs the page on which one channel of a meter is set up: its item, limits, decimals,
 * unit and alarms. CreateForChannel copies the driver's record into m_record, and OnInitDialog
 * fills the lists and shows that copy. Edits stay in the controls until StoreSettings gathers them
 * into m_record and hands it to the driver. Sending stores first and then has the driver write to
 * the meter; receiving has the driver read the meter, then copies and shows the record again. The
 * lists show display texts while the record holds keys, and the driver translates both ways.
 */
#include "drivers/wt/CWtSeriesRangeSetDlg.h"

#include "core/CZmColorDialog.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/wt/CWtSeries.h"
#include "model/CDispChannelInfo.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* const kNoFunction = "None";
const char* const kNoRelay = "なし";
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

// Places a label and its control on one row, with the label two units lower to line up with the
// control's text. A combo box gets a height of 80 because Windows counts the dropped list in it;
// an edit gets 12.
void AddLabelled(win::DialogTemplate& page, const char* label, int id, win::ControlKind kind, int x, int y)
{
    page.items.push_back({ 0, win::ControlKind::Static, label, win::Units(x, y + 2, 44, 10) });
    const bool list = kind == win::ControlKind::ComboBox;
    page.items.push_back({ id, kind, "", win::Units(x + 46, y, 80, list ? 80 : 12), list ? kList : 0 });
}

// Lays out one column for each alarm level and one row for each property. Columns are 58 units
// apart, so level 0 starts at x 54 and level 1 at 112. Control ids are the property's first id
// plus the level, a rule that the rest of the class relies on to get from an id back to its level.
void AddAlarmColumns(win::DialogTemplate& page, int top)
{
    page.items.push_back({ 0, win::ControlKind::GroupBox, "アラーム", win::Units(4, top, 287, 92) });
    const char* const rows[] = { "タイプ", "設定値", "警報色", "出力ﾘﾚｰ" };
    for (int row = 0; row < 4; ++row)
        page.items.push_back({ 0, win::ControlKind::Static, rows[row], win::Units(8, top + 22 + row * 16, 44, 10) });
    for (int level = 0; level < kWtPageLevels; ++level) {
        const int x = 54 + level * 58;
        page.items.push_back(
            { 0, win::ControlKind::Static, FormatText("警報（%d）", level + 1), win::Units(x, top + 10, 56, 10) });
        page.items.push_back(
            { IDC_WT_ALARM_TYPE + level, win::ControlKind::ComboBox, "", win::Units(x, top + 20, 56, 60), kList });
        page.items.push_back(
            { IDC_WT_ALARM_VALUE + level, win::ControlKind::Edit, "", win::Units(x, top + 36, 56, 12) });
        page.items.push_back(
            { IDC_WT_ALARM_COLOR + level, win::ControlKind::OwnerDrawButton, "", win::Units(x, top + 52, 56, 12) });
        page.items.push_back(
            { IDC_WT_ALARM_RELAY + level, win::ControlKind::ComboBox, "", win::Units(x, top + 68, 56, 60), kList });
    }
}

win::DialogTemplate PageTemplate()
{
    win::DialogTemplate page;
    page.id = IDD_WT_RANGE_PAGE;
    page.cx = 295;
    page.cy = 206;
    page.fontName = "ＭＳ ゴシック";
    page.items.push_back({ 0, win::ControlKind::GroupBox, "チャネル", win::Units(4, 4, 287, 84) });
    AddLabelled(page, "Function", IDC_WT_PAGE_FUNCTION, win::ControlKind::ComboBox, 10, 16);
    AddLabelled(page, "Element", IDC_WT_PAGE_ELEMENT, win::ControlKind::ComboBox, 10, 32);
    AddLabelled(page, "Order", IDC_WT_PAGE_ORDER, win::ControlKind::ComboBox, 10, 48);
    AddLabelled(page, "補助単位", IDC_WT_PAGE_PREFIX, win::ControlKind::ComboBox, 10, 64);
    AddLabelled(page, "小数点桁", IDC_WT_PAGE_DECIMALS, win::ControlKind::Edit, 150, 16);
    page.items.push_back({ 2866, win::ControlKind::Static, "最大値", win::Units(150, 34, 44, 10) });
    page.items.push_back({ IDC_WT_PAGE_MAX, win::ControlKind::Edit, "", win::Units(196, 32, 80, 12) });
    page.items.push_back({ 2867, win::ControlKind::Static, "最小値", win::Units(150, 50, 44, 10) });
    page.items.push_back({ IDC_WT_PAGE_MIN, win::ControlKind::Edit, "", win::Units(196, 48, 80, 12) });
    AddLabelled(page, "単　位", IDC_WT_PAGE_UNIT, win::ControlKind::Edit, 150, 64);
    // The alarm group starts at 92 and is 92 high, so it ends at 184 and leaves room for the
    // buttons at 188.
    AddAlarmColumns(page, 92);
    page.items.push_back({ IDC_WT_PAGE_SEND, win::ControlKind::PushButton, "送信", win::Units(180, 188, 50, 14) });
    page.items.push_back({ IDC_WT_PAGE_RECEIVE, win::ControlKind::PushButton, "受信", win::Units(238, 188, 50, 14) });
    return page;
}

// True for the ids of one alarm property, from first up to but not including first +
// kWtPageLevels. The ids of a property must therefore be consecutive and must not overlap with
// another's.
bool InRange(int id, int first)
{
    return id >= first && id < first + kWtPageLevels;
}

} // namespace

CWtSeriesRangeSetDlg::CWtSeriesRangeSetDlg()
    : CChannelSetChildDialog(PageTemplate())
{
}

// One page object is shared by all callers and created at the first call. Its driver pointer and
// record belong to the channel that CreateForChannel was last called for.
CWtSeriesRangeSetDlg& CWtSeriesRangeSetDlg::Instance()
{
    static CWtSeriesRangeSetDlg page;
    return page;
}

// Ties each colour button to its entry in m_colors, through which the colour is shown and read
// back.
void CWtSeriesRangeSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CChannelSetChildDialog::DoDataExchange(pDX);
    for (int level = 0; level < kWtPageLevels; ++level)
        win::DDX_Control(pDX, IDC_WT_ALARM_COLOR + level, m_colors[level]);
}

// Works on a copy, so edits on the page do not reach the driver before StoreSettings. When the
// driver has no record for the channel, m_record keeps its former content and the result is false.
bool CWtSeriesRangeSetDlg::CopyDriverRecord(int channel)
{
    const CRangeInfo* record = m_driver->GetRangeInfo(channel);
    if (record == nullptr)
        return false;
    m_record.CopyFrom(*record);
    return true;
}

// The driver and the record must be in place before the window is created, since OnInitDialog
// reads both. A channel without a record gets no window.
BOOL CWtSeriesRangeSetDlg::CreateForChannel(win::CWnd* parent, CWtSeries* driver, int channel, int top)
{
    m_driver = driver;
    if (!CopyDriverRecord(channel))
        return FALSE;
    return CreatePage(channel, IDD_WT_RANGE_PAGE, parent, top);
}

BOOL CWtSeriesRangeSetDlg::DestroyChild()
{
    return GetSafeHwnd() != nullptr ? DestroyWindow() : FALSE;
}

BOOL CWtSeriesRangeSetDlg::OnInitDialog()
{
    CChannelSetChildDialog::OnInitDialog();
    // The lists come before the record, because showing the record means selecting entries that
    // must already exist.
    FillLists();
    ShowRecord();
    CDriverHost* host = GetDriverHost();
    // During a measurement the two buttons that talk to the meter are disabled, while the fields
    // stay open to editing. Nothing in this class enables the buttons again, so this holds until
    // the page is created anew.
    if (host != nullptr && host->IsMeasuring()) {
        GetDlgItem(IDC_WT_PAGE_SEND)->EnableWindow(FALSE);
        GetDlgItem(IDC_WT_PAGE_RECEIVE)->EnableWindow(FALSE);
    }
    return TRUE;
}

// Routes a notification by its code and control id, and subtracts the first id of a group to get
// the alarm level. Numbers are reformatted when the field loses the focus, so typing is not
// disturbed. Leaving the decimals field reformats all numbers, leaving a number reformats that
// one. What is not handled here goes on to the base class.
BOOL CWtSeriesRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == IDC_WT_PAGE_FUNCTION)
        OnSelchangeFunction();
    else if (code == CBN_SELCHANGE && InRange(id, IDC_WT_ALARM_TYPE))
        UpdateAlarmRow(id - IDC_WT_ALARM_TYPE);
    else if (code == BN_CLICKED && InRange(id, IDC_WT_ALARM_COLOR))
        OnAlarmColor(id - IDC_WT_ALARM_COLOR);
    else if (code == BN_CLICKED && id == IDC_WT_PAGE_SEND)
        OnSend();
    else if (code == BN_CLICKED && id == IDC_WT_PAGE_RECEIVE)
        OnReceive();
    else if (code == EN_KILLFOCUS && id == IDC_WT_PAGE_DECIMALS)
        ReformatAll();
    else if (code == EN_KILLFOCUS
        && (id == IDC_WT_PAGE_MAX || id == IDC_WT_PAGE_MIN || InRange(id, IDC_WT_ALARM_VALUE)))
        Reformat(id);
    else
        return CChannelSetChildDialog::OnCommand(wParam, lParam);
    return TRUE;
}

void CWtSeriesRangeSetDlg::FillList(int id, const std::vector<std::string>& texts)
{
    win::CComboBox& box = Combo(id);
    box.ResetContent();
    for (const std::string& text : texts)
        box.AddString(text);
}

void CWtSeriesRangeSetDlg::FillLists()
{
    // The entry for no relay stands first, at index 0. ShowAlarmRow falls back to that index and
    // StoreSettings treats it as an empty relay name, so it has to stay first.
    std::vector<std::string> relays { kNoRelay };
    CDriverHost* host = GetDriverHost();
    if (host != nullptr) {
        const std::vector<std::string> names = host->RelayNameList();
        relays.insert(relays.end(), names.begin(), names.end());
    }
    for (int level = 0; level < kWtPageLevels; ++level)
        FillList(IDC_WT_ALARM_RELAY + level, relays);
    std::vector<std::string> texts;
    m_driver->GetFunctionTexts(texts);
    FillList(IDC_WT_PAGE_FUNCTION, texts);
    texts.clear();
    m_driver->GetElementTexts(texts);
    FillList(IDC_WT_PAGE_ELEMENT, texts);
    texts.clear();
    m_driver->GetOrderTexts(texts);
    FillList(IDC_WT_PAGE_ORDER, texts);
    texts.clear();
    m_driver->GetUnitPrefixTexts(texts);
    FillList(IDC_WT_PAGE_PREFIX, texts);
    FillAlarmTypes();
    // The rows are shown last because ShowAlarmRow selects entries in both the relay and the type
    // lists.
    for (int level = 0; level < kWtPageLevels; ++level)
        ShowAlarmRow(level);
}

// Stores each alarm kind as item data beside its text, since the position in the list need not
// equal the kind. SelectedAlarmType and ShowAlarmRow depend on that data.
void CWtSeriesRangeSetDlg::FillAlarmTypes()
{
    std::vector<int> kinds;
    const CWtSeriesRangeInfo copy = m_record;
    m_driver->GetValueTypes(kinds, &copy);
    for (int level = 0; level < kWtPageLevels; ++level) {
        win::CComboBox& box = Combo(IDC_WT_ALARM_TYPE + level);
        box.ResetContent();
        for (int kind : kinds)
            box.SetItemData(box.AddString(m_driver->GetAlarmKindText(kind)), static_cast<DWORD_PTR>(kind));
    }
}

void CWtSeriesRangeSetDlg::ShowAlarmRow(int level)
{
    win::CComboBox& types = Combo(IDC_WT_ALARM_TYPE + level);
    int selected = 0;
    // Running from the end to the start lets the lowest matching entry win if a kind occurs twice.
    // A kind that is not in the list leaves the first entry selected.
    for (int n = types.GetCount() - 1; n >= 0; --n) {
        if (static_cast<int>(types.GetItemData(n)) == m_record.AlarmType[level])
            selected = n;
    }
    types.SetCurSel(selected);
    UpdateAlarmRow(level);
    SetDlgItemText(
        IDC_WT_ALARM_VALUE + level, FormatText("%.*f", m_record.GetEffectiveDecimals(), m_record.GetAlarmValue(level)));
    m_colors[level].SetColor(m_record.AlarmColor[level]);
    const std::string& relay = m_record.AlarmRelayNo[level];
    win::CComboBox& relays = Combo(IDC_WT_ALARM_RELAY + level);
    // An empty relay name, or one that the list does not have, shows the entry for no relay.
    if (relay.empty() || relays.SelectString(0, relay) < 0)
        relays.SetCurSel(0);
}

void CWtSeriesRangeSetDlg::ShowRecord()
{
    win::CComboBox& functions = Combo(IDC_WT_PAGE_FUNCTION);
    // Looks for the whole text, so a function whose name merely begins the same way is not taken.
    // If it is not found, the first entry is selected.
    const int function = functions.FindStringExact(-1, m_driver->GetFunctionText(m_record.Function));
    functions.SetCurSel(function < 0 ? 0 : function);
    Combo(IDC_WT_PAGE_ELEMENT).SelectString(-1, m_driver->GetElementText(m_record.Element));
    Combo(IDC_WT_PAGE_ORDER).SelectString(-1, m_driver->GetOrderText(m_record.Order));
    Combo(IDC_WT_PAGE_PREFIX).SelectString(-1, m_driver->GetUnitPrefixText(m_record.UnitPrefix));
    // The limits are shown with the record's own decimals: with 4, a maximum of 100 appears as
    // "100.0000".
    const int decimals = std::max(m_record.GetRangeDecimals(), 0);
    SetDlgItemText(IDC_WT_PAGE_DECIMALS, FormatText("%d", decimals));
    SetDlgItemText(IDC_WT_PAGE_MAX, FormatText("%.*f", decimals, m_record.WtRangeMax));
    SetDlgItemText(IDC_WT_PAGE_MIN, FormatText("%.*f", decimals, m_record.WtRangeMin));
    SetDlgItemText(IDC_WT_PAGE_UNIT, m_record.Unit);
    UpdateEnables();
}

// Works from the general to the particular, and later steps override earlier ones. First the
// function decides for the whole page, then the alarm type for its row, then the function's need
// for an element or order, and last the models with fixed items. Moving an earlier step down would
// enable fields that a later one had closed.
void CWtSeriesRangeSetDlg::UpdateEnables()
{
    const std::string function = SelectedText(IDC_WT_PAGE_FUNCTION);
    const BOOL active = function != kNoFunction ? TRUE : FALSE;
    for (int id : { IDC_WT_PAGE_ELEMENT, IDC_WT_PAGE_ORDER, IDC_WT_PAGE_DECIMALS, IDC_WT_PAGE_MAX, IDC_WT_PAGE_MIN,
             IDC_WT_PAGE_UNIT })
        GetDlgItem(id)->EnableWindow(active);
    for (int level = 0; level < kWtPageLevels; ++level) {
        for (int first : { IDC_WT_ALARM_RELAY, IDC_WT_ALARM_COLOR, IDC_WT_ALARM_VALUE, IDC_WT_ALARM_TYPE })
            GetDlgItem(first + level)->EnableWindow(active);
        if (active)
            UpdateAlarmRow(level);
    }
    GetDlgItem(IDC_WT_PAGE_ELEMENT)->EnableWindow(m_driver->FunctionHasElement(function, true) ? TRUE : FALSE);
    GetDlgItem(IDC_WT_PAGE_ORDER)->EnableWindow(m_driver->FunctionHasOrder(function, true) ? TRUE : FALSE);
    if (IsFixedItemModel()) {
        for (int id :
            { IDC_WT_PAGE_FUNCTION, IDC_WT_PAGE_ELEMENT, IDC_WT_PAGE_ORDER, IDC_WT_PAGE_SEND, IDC_WT_PAGE_RECEIVE })
            GetDlgItem(id)->EnableWindow(FALSE);
    }
}

// Type 0 means no alarm, and the row's value, colour and relay are then disabled. The type list
// itself is left alone so that the alarm can be switched on again.
void CWtSeriesRangeSetDlg::UpdateAlarmRow(int level)
{
    const BOOL on = SelectedAlarmType(level) != 0 ? TRUE : FALSE;
    GetDlgItem(IDC_WT_ALARM_VALUE + level)->EnableWindow(on);
    GetDlgItem(IDC_WT_ALARM_COLOR + level)->EnableWindow(on);
    GetDlgItem(IDC_WT_ALARM_RELAY + level)->EnableWindow(on);
}

void CWtSeriesRangeSetDlg::OnSelchangeFunction()
{
    const std::string function = SelectedText(IDC_WT_PAGE_FUNCTION);
    const bool hasElement = m_driver->FunctionHasElement(function, true);
    GetDlgItem(IDC_WT_PAGE_ELEMENT)->EnableWindow(hasElement ? TRUE : FALSE);
    // With the selection removed SelectedText gives an empty string, so StoreSettings builds an
    // item name without this part. The order below is treated the same way.
    if (!hasElement)
        Combo(IDC_WT_PAGE_ELEMENT).SetCurSel(-1);
    const bool hasOrder = m_driver->FunctionHasOrder(function, true);
    GetDlgItem(IDC_WT_PAGE_ORDER)->EnableWindow(hasOrder ? TRUE : FALSE);
    if (!hasOrder)
        Combo(IDC_WT_PAGE_ORDER).SetCurSel(-1);
    // Choosing a function replaces the unit field with that function's unit, including a text the
    // user had typed.
    SetDlgItemText(IDC_WT_PAGE_UNIT, m_driver->GetRangeUnit(function, std::string()));
    UpdateEnables();
}

void CWtSeriesRangeSetDlg::OnAlarmColor(int level)
{
    CZmColorDialog dialog(m_colors[level].GetColor(), 0, this);
    // The new colour stays with the button until StoreSettings copies it into the record.
    if (dialog.DoModal() == IDOK)
        m_colors[level].SetColor(dialog.GetColor());
}

// Text that is not a number counts as 0 through atoi, a negative number also gives 0, and a large
// one is cut to kMaxDecimals.
int CWtSeriesRangeSetDlg::DecimalsOfEdit() const
{
    const int decimals = std::atoi(GetDlgItemText(IDC_WT_PAGE_DECIMALS).c_str());
    return std::min(std::max(decimals, 0), CDispChannelInfo::kMaxDecimals);
}

// Reads the field's number and writes it back rounded: 12.3456 with two decimals becomes "12.35".
// The digits are gone afterwards, so raising the decimals to four then shows "12.3500".
void CWtSeriesRangeSetDlg::Reformat(int id)
{
    SetDlgItemText(id, FormatText("%.*f", DecimalsOfEdit(), NumberOf(id)));
}

void CWtSeriesRangeSetDlg::ReformatAll()
{
    Reformat(IDC_WT_PAGE_MAX);
    Reformat(IDC_WT_PAGE_MIN);
    for (int level = 0; level < kWtPageLevels; ++level)
        Reformat(IDC_WT_ALARM_VALUE + level);
}

// Gathers the controls into m_record and passes the whole record to the driver at the end. Fields
// of the record that have no control here keep what CopyDriverRecord brought in.
BOOL CWtSeriesRangeSetDlg::StoreSettings()
{
    const std::string function = SelectedText(IDC_WT_PAGE_FUNCTION);
    const std::string element = SelectedText(IDC_WT_PAGE_ELEMENT);
    const std::string order = SelectedText(IDC_WT_PAGE_ORDER);
    m_record.Function = m_driver->GetFunctionKey(function);
    m_record.Element = m_driver->GetElementKey(element);
    m_record.Order = m_driver->GetOrderKey(order);
    // The item name is made from the display texts, whereas Function, Element and Order above hold
    // the driver's keys.
    m_record.SetItemName(function, element, order);
    m_record.UnitPrefix = m_driver->GetUnitPrefixKey(SelectedText(IDC_WT_PAGE_PREFIX));
    // Only the upper limit is applied here; a negative entry is stored as it is and read as 0 by
    // GetRangeDecimals.
    m_record.SetRangeDecimals(
        std::min(std::atoi(GetDlgItemText(IDC_WT_PAGE_DECIMALS).c_str()), CDispChannelInfo::kMaxDecimals));
    m_record.WtRangeMax = NumberOf(IDC_WT_PAGE_MAX);
    m_record.WtRangeMin = NumberOf(IDC_WT_PAGE_MIN);
    m_record.Unit = GetDlgItemText(IDC_WT_PAGE_UNIT);
    for (int level = 0; level < kWtPageLevels; ++level) {
        m_record.AlarmType[level] = SelectedAlarmType(level);
        m_record.SetAlarmValue(level, NumberOf(IDC_WT_ALARM_VALUE + level));
        m_record.AlarmColor[level] = m_colors[level].GetColor();
        // Index 0 is the entry for no relay and a negative index means no selection; both are
        // stored as an empty name.
        const int relay = Combo(IDC_WT_ALARM_RELAY + level).GetCurSel();
        m_record.AlarmRelayNo[level] = relay > 0 ? SelectedText(IDC_WT_ALARM_RELAY + level) : std::string();
    }
    m_driver->SetRangeInfo(GetPageIndex(), m_record);
    return TRUE;
}

void CWtSeriesRangeSetDlg::OnSend()
{
    if (!HostAdmitsAdministrator())
        return;
    win::CWaitCursor wait;
    // The connection is opened before anything is stored, so when it fails the driver's record
    // stays as it was.
    if (!m_driver->Open()) {
        ShowConnectionFailure();
        return;
    }
    // SendRangeInfo gets only the channel index and no record, so the page's values must be handed
    // to the driver first.
    StoreSettings();
    m_driver->SendRangeInfo(GetPageIndex());
    m_driver->Close();
}

void CWtSeriesRangeSetDlg::OnReceive()
{
    win::CWaitCursor wait;
    if (!m_driver->Open()) {
        ShowConnectionFailure();
        return;
    }
    m_driver->ReceiveRangeInfo(GetPageIndex());
    // The driver receives into its own record, so the page has to fetch a fresh copy before
    // showing it. Item, limit and unit entries not yet stored are overwritten by this.
    CopyDriverRecord(GetPageIndex());
    ShowRecord();
    m_driver->Close();
}

// Puts the number from CheckConfiguration in the first line and, if the driver has an error text,
// adds it after a blank line.
void CWtSeriesRangeSetDlg::ShowConnectionFailure()
{
    std::string message = FormatText("接続に失敗しました。Error(%d)\n", m_driver->CheckConfiguration());
    const std::string text = m_driver->GetErrorText();
    if (!text.empty())
        message += "\n" + text + "\n";
    win::MessageBox(GetSafeHwnd(), message, "エラー", MB_OK | MB_ICONERROR);
}

// The cast is unchecked, so the id must belong to a combo box of this page and the window must
// exist.
win::CComboBox& CWtSeriesRangeSetDlg::Combo(int id) const
{
    return *static_cast<win::CComboBox*>(GetDlgItem(id));
}

// Gives an empty string when nothing is selected, so the list is not asked for the text of index
// -1.
std::string CWtSeriesRangeSetDlg::SelectedText(int id) const
{
    const win::CComboBox& box = Combo(id);
    const int selected = box.GetCurSel();
    return selected < 0 ? std::string() : box.GetLBText(selected);
}

// No selection counts as type 0, the same as an alarm that is off.
int CWtSeriesRangeSetDlg::SelectedAlarmType(int level) const
{
    const win::CComboBox& box = Combo(IDC_WT_ALARM_TYPE + level);
    const int selected = box.GetCurSel();
    return selected < 0 ? 0 : static_cast<int>(box.GetItemData(selected));
}

// Empty text or text that does not start with a number gives 0, and reading stops at the first
// character that does not fit: "12abc" gives 12.
double CWtSeriesRangeSetDlg::NumberOf(int id) const
{
    return std::atof(GetDlgItemText(id).c_str());
}

// For these four models UpdateEnables locks the item choice and the send and receive buttons,
// while limits and alarms can still be edited.
bool CWtSeriesRangeSetDlg::IsFixedItemModel() const
{
    const std::string model = m_driver->GetEquipment();
    return model == "WT110" || model == "WT210" || model == "WT130" || model == "WT230";
}
