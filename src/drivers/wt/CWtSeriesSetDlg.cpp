/*
 * Runs the settings dialog of a WT unit: fills its lists, shows the stored settings, takes changes
 * and stores them when it closes. Everything is read from and written to m_copy, and Close hands
 * that copy to the driver once StoreSettings has accepted it. OnInitDialog fills the fixed lists,
 * then the connection, then the settings, since each step relies on the controls the one before
 * has prepared. While settings are shown, the list handlers run as if the user had made the
 * choice, so that dependent lists and the copy follow. OnCommand sends later notifications to the
 * same handlers.
 */
#include "drivers/wt/CWtSeriesSetDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtDialogSupport.h"
#include "drivers/wt/WtUnitDialogRules.h"
#include "drivers/wt/WtUnitDialogTemplate.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdlib>

namespace {

// In tenths of a point, as CreatePointFont takes it, so 90 is 9 points.
constexpr int kListFontPoints = 90;
// Stands in when there is no host; at 10 ms it lets the whole interval table through.
constexpr int kDefaultShortestInterval = 10;

struct IntervalChoice {
    const char* Text;
    int Milliseconds;
};

// Shortest first. The milliseconds travel as item data, so the text is for display and is not
// parsed back.
const IntervalChoice kIntervals[] = { { "100ms", 100 }, { "200ms", 200 }, { "500ms", 500 }, { "1s", 1000 },
    { "2s", 2000 }, { "5s", 5000 }, { "10s", 10000 }, { "20s", 20000 }, { "30s", 30000 }, { "60s", 60000 } };

// The first id of each row, in the order of WtElementRow.
constexpr int kFirstElementIds[WtUnitDialogRule::kRows]
    = { 3607, 3614, 3620, 3679, 3626, 3632, 3638, 3644, 3650, 3656, 3662, 3668 };

int ShortestInterval()
{
    // Without a host the dialog still opens, with the default limit.
    CDriverHost* host = GetDriverHost();
    return host != nullptr ? host->ShortestInterval() : kDefaultShortestInterval;
}

// A meter's "ON" counts as on, as any non-zero number does.
bool IsScalingOn(const std::string& stored)
{
    // "1" and "-1" are on through atoi and "on" through the comparison, while "0", "OFF" and an
    // empty text are off.
    return std::atoi(stored.c_str()) != 0 || win::CompareMultibyteNoCase(stored, "ON") == 0;
}

// The first entry beginning with the text, ignoring case; none for an empty text.
int SelectByPrefix(win::CComboBox& combo, const std::string& text)
{
    // A search without a match gives -1, and SetCurSel then clears the selection instead of
    // leaving the previous one. The first matching prefix wins, so a short text can select a
    // longer entry.
    return combo.SetCurSel(text.empty() ? -1 : combo.FindString(-1, text));
}

std::string SelectedText(const win::CComboBox& combo)
{
    // A negative index means nothing is selected, and callers see that as an empty text.
    const int selected = combo.GetCurSel();
    return selected < 0 ? std::string() : combo.GetLBText(selected);
}

} // namespace

// The copy is made before any control exists, and the driver stays untouched until Close assigns
// to it. An index of 0 marks the first unit, which StoreSettings checks more strictly.
CWtSeriesSetDlg::CWtSeriesSetDlg(CWtSeries& driver, int index, win::CWnd* parent)
    : CDialog(WtUnitDialogTemplate(), parent)
    , m_driver(driver)
    , m_copy(NewWtWorkingCopy(driver))
    , m_index(index)
{
    // Kept as a member because a control uses the font without owning it, so the font has to live
    // as long as the window.
    m_listFont.CreatePointFont(kListFontPoints, DriverListFontFace().c_str());
}

// Defined here, where CWtSeries is complete; the header only declares it, and the unique_ptr needs
// the full type to delete the copy.
CWtSeriesSetDlg::~CWtSeriesSetDlg() = default;

// The six controls of a row have consecutive ids. For row value 1 and element 2 the id is 3614 + 2
// = 3616. Neither argument is checked, so the element must be 0 to 5. OnListChanged does the
// reverse calculation.
int CWtSeriesSetDlg::ElementControlId(WtElementRow row, int element)
{
    return kFirstElementIds[static_cast<int>(row)] + element;
}

// Just these two fields go through members; the other controls are read and written directly by
// the Show and Store methods.
void CWtSeriesSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, IDC_WT_SET_BOARD_NO, m_boardNo);
    win::DDX_Text(pDX, IDC_WT_SET_LOGGER_ID, m_loggerId);
}

// Looked up anew on each call from the model in the copy, so SetEquipment has to come before any
// decision that rests on the rule. A reference fetched before a model change still describes the
// old model.
const WtUnitDialogRule& CWtSeriesSetDlg::Rule() const
{
    return WtUnitDialogRule::Of(m_copy->GetEquipment());
}

// The id must belong to a combo box of the template: the result of GetDlgItem is dereferenced and
// cast without a check.
win::CComboBox& CWtSeriesSetDlg::Combo(int id) const
{
    return static_cast<win::CComboBox&>(*GetDlgItem(id));
}

win::CComboBox& CWtSeriesSetDlg::ElementCombo(WtElementRow row, int element) const
{
    return Combo(ElementControlId(row, element));
}

// Empty when the list has no selection, and the setters then receive that empty text.
std::string CWtSeriesSetDlg::ElementText(WtElementRow row, int element) const
{
    return SelectedText(ElementCombo(row, element));
}

void CWtSeriesSetDlg::FillCombo(int id, const std::vector<std::string>& texts)
{
    win::CComboBox& combo = Combo(id);
    // This drops the selection along with the entries, so a caller has to select again afterwards.
    combo.ResetContent();
    for (const std::string& text : texts)
        combo.AddString(text);
}

// Selecting from code sends no CBN_SELCHANGE. A caller that needs the handler's work has to call
// the handler itself, as OnSelchangeModel does.
void CWtSeriesSetDlg::FillFirst(int id, const std::vector<std::string>& texts)
{
    FillCombo(id, texts);
    SelectFirst(id);
}

void CWtSeriesSetDlg::SelectFirst(int id)
{
    win::CComboBox& combo = Combo(id);
    // An empty list gets -1, no selection, as it has no entry 0.
    combo.SetCurSel(combo.GetCount() > 0 ? 0 : -1);
}

std::string CWtSeriesSetDlg::SelectedTextOf(int id) const
{
    return SelectedText(Combo(id));
}

void CWtSeriesSetDlg::SelectElementText(WtElementRow row, int element, const std::string& text)
{
    SelectByPrefix(ElementCombo(row, element), text);
}

// The copy supplies the texts for its current model, so the settings a list depends on must
// already be in the copy. Only the current ranges are asked for per element, because they vary
// with the element model.
void CWtSeriesSetDlg::FillElementCombo(WtElementRow row, int element)
{
    std::vector<std::string> texts;
    switch (row) {
    case WtElementRow::ElementModel:
        m_copy->GetElementModelTexts(texts);
        break;
    case WtElementRow::VoltageRange:
        m_copy->GetVoltageRangeTexts(texts);
        break;
    case WtElementRow::CurrentRange:
        m_copy->GetCurrentRangeTexts(element, texts);
        break;
    case WtElementRow::LineFilter:
        m_copy->GetLineFilterTexts(texts);
        break;
    case WtElementRow::FreqFilter:
        m_copy->GetFreqFilterTexts(texts);
        break;
    case WtElementRow::VoltMode:
        m_copy->GetVoltModeTexts(texts);
        break;
    case WtElementRow::CurrMode:
        m_copy->GetCurrModeTexts(texts);
        break;
    case WtElementRow::IntegCurrMode:
        m_copy->GetIntegCurrModeTexts(texts);
        break;
    default:
        // The scaling switch and the ratio fields are not lists, so there is nothing to fill.
        return;
    }
    FillCombo(ElementControlId(row, element), texts);
}

BOOL CWtSeriesSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // While the host is measuring, the dialog can still be edited, but its buttons for talking to
    // the meter are off.
    if (IsDriverHostMeasuring()) {
        GetDlgItem(IDC_WT_SET_SEND)->EnableWindow(FALSE);
        GetDlgItem(IDC_WT_SET_READ)->EnableWindow(FALSE);
    }
    // The model list has to be filled before ShowSettings looks the stored model up in it.
    FillLists();
    ShowConnection();
    ShowSettings();
    // Comes after ShowSettings, which loads the board number and logger id into the members that
    // this call puts on screen.
    UpdateData(FALSE);
    return TRUE;
}

void CWtSeriesSetDlg::FillLists()
{
    GetDlgItem(IDC_WT_SET_WIRING)->SetFont(&m_listFont);
    std::vector<std::string> models;
    m_copy->GetModelNames(models);
    FillFirst(IDC_WT_SET_MODEL, models);
    win::CComboBox& intervals = Combo(IDC_WT_SET_INTERVAL);
    intervals.ResetContent();
    const int shortest = ShortestInterval();
    for (const IntervalChoice& choice : kIntervals) {
        // Intervals below the host's limit are left out: with a limit of 500 the list starts at
        // "500ms".
        if (choice.Milliseconds < shortest)
            continue;
        // AddString returns the position the entry really got, so text and milliseconds stay
        // paired even if the list sorts itself.
        intervals.SetItemData(intervals.AddString(choice.Text), static_cast<DWORD_PTR>(choice.Milliseconds));
    }
    SelectComboByData(&intervals, static_cast<DWORD_PTR>(m_copy->GetMinimumInterval()));
}

// Goes from the settings others depend on to the dependent ones: model, element count, crest
// factor, wiring, then each element. The handlers called on the way write to the copy, so this is
// more than a display step.
void CWtSeriesSetDlg::ShowSettings()
{
    const std::string model = m_copy->GetEquipment();
    win::CComboBox& models = Combo(IDC_WT_SET_MODEL);
    // An empty model is not searched for, because an empty prefix would match the first entry.
    const int listed = model.empty() ? -1 : models.FindString(-1, model);
    if (listed >= 0)
        models.SetCurSel(listed);
    // Set only when a model is stored and the list lacks it. The list then keeps its earlier
    // selection, while StoreSettings prefers this text.
    m_unlistedModel = listed < 0 ? model : std::string();

    std::vector<std::string> texts;
    m_copy->GetNumOfElementChoices(texts);
    FillCombo(IDC_WT_SET_ELEMENT_COUNT, texts);
    SelectByPrefix(Combo(IDC_WT_SET_ELEMENT_COUNT), FormatText("%d", m_copy->GetNumOfElement()));
    // Sets which element controls are enabled and puts the wiring list on its first entry. It does
    // not call SetWiring, so the stored wiring can still be selected further down.
    OnSelchangeElementCount();

    const WtUnitDialogRule& rule = Rule();
    GetDlgItem(IDC_WT_SET_CREST_FACTOR)->EnableWindow(!rule.FixedCrestFactor);
    // With a fixed crest factor the list is neither filled nor read; StoreCrestFactor supplies the
    // value.
    if (!rule.FixedCrestFactor) {
        m_copy->GetCrestFactorTexts(texts);
        FillCombo(IDC_WT_SET_CREST_FACTOR, texts);
        SelectByPrefix(Combo(IDC_WT_SET_CREST_FACTOR), m_copy->GetCrestFactor(true));
        // Refills the range lists at their first entries without storing them, so ShowElement can
        // still fetch the stored ranges from the copy.
        OnSelchangeCrestFactor();
    }
    m_copy->GetWiringTexts(texts);
    FillCombo(IDC_WT_SET_WIRING, texts);
    SelectByPrefix(Combo(IDC_WT_SET_WIRING), m_copy->GetWiring(true));
    OnSelchangeWiring();

    for (int element = 0; element < kElements; ++element)
        ShowElement(element);

    m_copy->GetNumOfItemChoices(texts);
    FillCombo(IDC_WT_SET_ITEM_COUNT, texts);
    // Written as text, not selected, so a count that is not among the list's choices is shown too.
    SetDlgItemText(IDC_WT_SET_ITEM_COUNT, FormatText("%d", m_copy->GetNumOfItem()));
    OnItemCountChanged();

    CheckDlgButton(IDC_WT_SET_CLEAR_INTEGRATOR, m_copy->GetClearIntegrator() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_WT_SET_START_INTEGRATOR, m_copy->GetStartIntegrator() ? BST_CHECKED : BST_UNCHECKED);
    // The box means detached, the opposite of the enabled flag in the copy.
    CheckDlgButton(IDC_WT_SET_DETACH, m_copy->IsEnabled() ? BST_UNCHECKED : BST_CHECKED);
    EnableUnitButtons();
    // These members reach their controls through UpdateData(FALSE), which OnInitDialog calls after
    // this method.
    m_boardNo = m_copy->GetGpibBoardNo();
    m_loggerId = m_copy->GetLoggerID();

    m_copy->GetUpdateRateTexts(texts);
    FillCombo(IDC_WT_SET_UPDATE_RATE, texts);
    win::CComboBox& rates = Combo(IDC_WT_SET_UPDATE_RATE);
    // An exact search, unlike the prefix rule of the other lists, so a longer rate that merely
    // begins with the stored text is not taken. Without a match the first rate is selected.
    const int rate = rates.FindStringExact(-1, m_copy->GetUpdateRate(true));
    rates.SetCurSel(rate >= 0 ? rate : 0);
}

void CWtSeriesSetDlg::ShowElement(int element)
{
    using R = WtElementRow;
    // The handler is left out here: it would refill the current ranges at their first entry, and
    // that list is filled and selected two lines below anyway.
    FillAndSelect(R::ElementModel, element, m_copy->GetElementModel(element, false));
    ShowElementList(R::VoltageRange, element, m_copy->GetVoltageRange(element, true));
    ShowElementList(R::CurrentRange, element, m_copy->GetCurrentRange(element, true));
    CheckDlgButton(ElementControlId(R::ScalingSwitch, element),
        IsScalingOn(m_copy->GetScalingFlag(element, false)) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(ElementControlId(R::VtRatio, element), m_copy->GetScalingVtRatio(element));
    SetDlgItemText(ElementControlId(R::CtRatio, element), m_copy->GetScalingCtRatio(element));
    SetDlgItemText(ElementControlId(R::SfRatio, element), m_copy->GetScalingSfRatio(element));
    // Comes before the line filter, whose handler may switch this list to "ON" and needs its
    // entries in place for that.
    ShowElementList(R::FreqFilter, element, m_copy->GetFreqFilter(element, true));
    // Runs after OnSelchangeElementCount has set the row's enabled state, so for these models the
    // line filter ends up disabled.
    if (Rule().FixedCrestFactor)
        GetDlgItem(ElementControlId(R::LineFilter, element))->EnableWindow(FALSE);
    else
        ShowElementList(R::LineFilter, element, m_copy->GetLineFilter(element, true));
    // On a single-mode model this handler stores the voltage mode as the current mode too, so the
    // next line shows that same mode.
    ShowElementList(R::VoltMode, element, m_copy->GetVoltMode(element, true));
    ShowElementList(R::CurrMode, element, m_copy->GetCurrMode(element, true));
    ShowElementList(R::IntegCurrMode, element, m_copy->GetIntegCurrMode(element, true));
}

void CWtSeriesSetDlg::FillAndSelect(WtElementRow row, int element, const std::string& stored)
{
    FillElementCombo(row, element);
    SelectElementText(row, element, stored);
}

// The handler passes the new selection back to the copy. If the stored text matches no entry, the
// selection is empty and the copy receives an empty text.
void CWtSeriesSetDlg::ShowElementList(WtElementRow row, int element, const std::string& stored)
{
    FillAndSelect(row, element, stored);
    RunElementHandler(row, element);
}

// The item count and function button are greyed when the model lacks them, whereas the motor and
// harmonics buttons disappear.
void CWtSeriesSetDlg::EnableUnitButtons()
{
    const WtUnitDialogRule& rule = Rule();
    GetDlgItem(IDC_WT_SET_ITEM_COUNT)->EnableWindow(rule.ItemCount);
    GetDlgItem(IDC_WT_SET_FUNCTION)->EnableWindow(rule.FunctionButton);
    GetDlgItem(IDC_WT_SET_MOTOR)->ShowWindow(rule.MotorButton ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_WT_SET_HARMONICS)->ShowWindow(rule.HarmonicsButton ? SW_SHOW : SW_HIDE);
}

BOOL CWtSeriesSetDlg::StoreSettings(bool validate)
{
    // The model goes first because StoreCrestFactor and the item limit ask the copy, which answers
    // for its current model. An unlisted model outranks the selection, which would otherwise
    // replace it unnoticed.
    m_copy->SetEquipment(m_unlistedModel.empty() ? SelectedTextOf(IDC_WT_SET_MODEL) : m_unlistedModel);
    m_copy->SetNumOfElement(std::atoi(SelectedTextOf(IDC_WT_SET_ELEMENT_COUNT).c_str()));
    StoreCrestFactor();
    m_copy->SetWiring(SelectedTextOf(IDC_WT_SET_WIRING), true);
    for (int element = 0; element < kElements; ++element)
        StoreElement(element);
    const int count = std::atoi(GetDlgItemText(IDC_WT_SET_ITEM_COUNT).c_str());
    // std::clamp needs a maximum of at least 0.
    m_copy->SetNumOfItem(std::clamp(count, 0, m_copy->GetMaxNumOfItem()));
    m_copy->SetClearIntegrator(IsDlgButtonChecked(IDC_WT_SET_CLEAR_INTEGRATOR) == BST_CHECKED);
    m_copy->SetStartIntegrator(IsDlgButtonChecked(IDC_WT_SET_START_INTEGRATOR) == BST_CHECKED);
    // Only the first unit must have an input channel. The check needs the model, elements and
    // items in the copy, so it stands after them. On failure the copy is already partly updated,
    // but Close then stops before the driver is touched.
    if (validate && m_index == 0 && m_copy->GetChannelMax() == 0) {
        win::MessageBox(GetSafeHwnd(), "１台目の機器には、入力チャネルが必要です", "警告", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    win::CComboBox& intervals = Combo(IDC_WT_SET_INTERVAL);
    // Without a selection the copy keeps its interval; the update rate below is treated the same
    // way.
    if (intervals.GetCurSel() >= 0)
        m_copy->SetModuleIntervals(static_cast<int>(intervals.GetItemData(intervals.GetCurSel())));
    win::CComboBox& rates = Combo(IDC_WT_SET_UPDATE_RATE);
    if (rates.GetCurSel() >= 0)
        m_copy->SetUpdateRate(SelectedText(rates), true);
    // Taken from the members, which Close refreshes through UpdateData before it calls this
    // method.
    m_copy->SetGpibBoardNo(m_boardNo);
    m_copy->SetLoggerID(m_loggerId);
    return TRUE;
}

void CWtSeriesSetDlg::StoreElement(int element)
{
    using R = WtElementRow;
    m_copy->SetElementModel(element, ElementText(R::ElementModel, element), true);
    m_copy->SetVoltageRange(element, ElementText(R::VoltageRange, element), true);
    m_copy->SetCurrentRange(element, ElementText(R::CurrentRange, element), true);
    // Written as "1" or "0", whichever form was stored before; IsScalingOn reads both.
    m_copy->SetScalingFlag(element,
        FormatText("%d", IsDlgButtonChecked(ElementControlId(R::ScalingSwitch, element)) == BST_CHECKED ? 1 : 0),
        false);
    m_copy->SetScalingVtRatio(element, GetDlgItemText(ElementControlId(R::VtRatio, element)));
    m_copy->SetScalingCtRatio(element, GetDlgItemText(ElementControlId(R::CtRatio, element)));
    m_copy->SetScalingSfRatio(element, GetDlgItemText(ElementControlId(R::SfRatio, element)));
    m_copy->SetFreqFilter(element, ElementText(R::FreqFilter, element), true);
    m_copy->SetLineFilter(element, ElementText(R::LineFilter, element), true);
    m_copy->SetVoltMode(element, ElementText(R::VoltMode, element), true);
    m_copy->SetCurrMode(element, ElementText(R::CurrMode, element), true);
    m_copy->SetIntegCurrMode(element, ElementText(R::IntegCurrMode, element), true);
}

// Every way of closing stores, validates and hands the copy over.
void CWtSeriesSetDlg::Close()
{
    // Fails when a field cannot be converted, such as letters in the board number, and the dialog
    // then stays open.
    if (!UpdateData(TRUE))
        return;
    StoreConnection();
    if (!StoreSettings(true))
        return;
    // Up to here the driver has its old settings, so a failed check leaves it as it was.
    m_driver.Assign(*m_copy);
    EndDialog(IDOK);
}

void CWtSeriesSetDlg::OnOK()
{
    Close();
}

// Does not call the base, which would end the dialog without storing anything. Escape and the
// close box therefore keep the changes as well.
void CWtSeriesSetDlg::OnCancel()
{
    Close();
}

BOOL CWtSeriesSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && OnListChanged(id))
        return TRUE;
    // Typing into the box raises no CBN_SELCHANGE, so a typed count is picked up when the focus
    // leaves.
    if (code == CBN_KILLFOCUS && id == IDC_WT_SET_ITEM_COUNT) {
        OnItemCountChanged();
        return TRUE;
    }
    // The radios are tried first, and OnMeterButton sees just the ids they do not claim.
    if (code == BN_CLICKED && (OnInterfaceClicked(id) || OnMeterButton(id)))
        return TRUE;
    // What is left, OK and Cancel included, goes to the base class.
    return CDialog::OnCommand(wParam, lParam);
}
