// The unit dialog's list handlers: each writes its setting into the working
// copy at once and refills the lists that depend on it.

#include "drivers/wt/CWtSeriesSetDlg.h"

#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtUnitDialogRules.h"
#include "win/controls/CComboBox.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Stored for models whose rule fixes the crest factor, in place of the list's text.
constexpr char kFixedCrestFactor[] = "3";
// Compared for equality with the selected entry, so it has to match the list text character for
// character.
constexpr char kFilteredLine[] = "500Hz";
// Selected by prefix without regard to case, so an entry "On" would serve as well.
constexpr char kFilterOn[] = "ON";

// The rows that are combo boxes. OnSelchangeModel works through them in this order, and the
// element model must stay ahead of the current range, whose entries depend on it.
constexpr WtElementRow kListRows[] = { WtElementRow::ElementModel, WtElementRow::VoltageRange,
    WtElementRow::CurrentRange, WtElementRow::LineFilter, WtElementRow::FreqFilter, WtElementRow::VoltMode,
    WtElementRow::CurrMode, WtElementRow::IntegCurrMode };

// Adds the scaling switch and the ratio fields, which have no list but are enabled and disabled
// with their element.
constexpr WtElementRow kAllRows[] = { WtElementRow::ElementModel, WtElementRow::VoltageRange,
    WtElementRow::CurrentRange, WtElementRow::ScalingSwitch, WtElementRow::VtRatio, WtElementRow::CtRatio,
    WtElementRow::SfRatio, WtElementRow::LineFilter, WtElementRow::FreqFilter, WtElementRow::VoltMode,
    WtElementRow::CurrMode, WtElementRow::IntegCurrMode };

} // namespace

// Called for CBN_SELCHANGE. The single lists are matched by id, the element lists by their
// position within a row.
bool CWtSeriesSetDlg::OnListChanged(int id)
{
    switch (id) {
    case IDC_WT_SET_MODEL:
        OnSelchangeModel();
        return true;
    case IDC_WT_SET_ELEMENT_COUNT:
        OnSelchangeElementCount();
        return true;
    case IDC_WT_SET_CREST_FACTOR:
        OnSelchangeCrestFactor();
        return true;
    case IDC_WT_SET_WIRING:
        OnSelchangeWiring();
        return true;
    case IDC_WT_SET_ITEM_COUNT:
        OnItemCountChanged();
        return true;
    default:
        break;
    }
    for (WtElementRow row : kListRows) {
        // For id 3616 the element model row gives 3616 - 3607 = 9, which is out of range; the
        // voltage range row gives 3616 - 3614 = 2, so element 2. This works because the id blocks
        // of the rows do not overlap.
        const int element = id - ElementControlId(row, 0);
        if (element >= 0 && element < kElements) {
            RunElementHandler(row, element);
            return true;
        }
    }
    return false;
}

// Shared by user changes and by the code that fills lists, as selecting from code raises no
// notification.
void CWtSeriesSetDlg::RunElementHandler(WtElementRow row, int element)
{
    switch (row) {
    case WtElementRow::ElementModel:
        OnSelchangeElementModel(element);
        break;
    case WtElementRow::VoltageRange:
        OnSelchangeVoltageRange(element);
        break;
    case WtElementRow::CurrentRange:
        OnSelchangeCurrentRange(element);
        break;
    case WtElementRow::LineFilter:
        OnSelchangeLineFilter(element);
        break;
    case WtElementRow::FreqFilter:
        OnSelchangeFreqFilter(element);
        break;
    case WtElementRow::VoltMode:
        OnSelchangeVoltMode(element);
        break;
    case WtElementRow::CurrMode:
        OnSelchangeCurrMode(element);
        break;
    case WtElementRow::IntegCurrMode:
        OnSelchangeIntegCurrMode(element);
        break;
    default:
        break;
    }
}

// Every list takes the new model's first entry; the update rate keeps its
// text where the new model has it.
void CWtSeriesSetDlg::OnSelchangeModel()
{
    // First of all, because every list below is filled with the texts the copy gives for its
    // current model.
    m_copy->SetEquipment(SelectedTextOf(IDC_WT_SET_MODEL));
    // The user has now picked a listed model. If this text stayed, StoreSettings would put the old
    // model back.
    m_unlistedModel.clear();
    m_copy->ResetUpdateRate();
    std::vector<std::string> texts;
    m_copy->GetNumOfElementChoices(texts);
    FillFirst(IDC_WT_SET_ELEMENT_COUNT, texts);
    OnSelchangeElementCount();
    m_copy->GetCrestFactorTexts(texts);
    FillFirst(IDC_WT_SET_CREST_FACTOR, texts);
    // Runs for fixed models too: StoreCrestFactor then ignores the selection and stores the fixed
    // value.
    OnSelchangeCrestFactor();
    m_copy->GetWiringTexts(texts);
    FillFirst(IDC_WT_SET_WIRING, texts);
    OnSelchangeWiring();
    for (int element = 0; element < kElements; ++element) {
        // Each list is filled, set to its first entry and stored before the next one, so a row
        // that depends on an earlier one sees the new choice.
        for (WtElementRow row : kListRows) {
            FillElementCombo(row, element);
            SelectFirst(ElementControlId(row, element));
            RunElementHandler(row, element);
        }
    }
    m_copy->GetNumOfItemChoices(texts);
    FillFirst(IDC_WT_SET_ITEM_COUNT, texts);
    OnItemCountChanged();
    // No validation, since the user is still editing. The update rate list has not been refilled
    // yet, so its old text is passed to the copy here, and ShowSettings then looks for it among
    // the new model's rates.
    StoreSettings(false);
    // Shows what the copy now holds and applies the new model's rule to the buttons and the crest
    // factor.
    ShowSettings();
}

void CWtSeriesSetDlg::OnSelchangeElementCount()
{
    // No selection gives an empty text and so a count of 0.
    const int count = std::atoi(SelectedTextOf(IDC_WT_SET_ELEMENT_COUNT).c_str());
    m_copy->SetNumOfElement(count);
    std::vector<std::string> texts;
    m_copy->GetWiringTexts(texts);
    // Asked for after the new count is in the copy. The first wiring is selected but not stored
    // here; ShowSettings reselects the stored one, and otherwise StoreSettings takes what is
    // selected.
    FillFirst(IDC_WT_SET_WIRING, texts);
    const WtUnitDialogRule& rule = Rule();
    // Goes through all 12 rows of six elements, 72 controls, since a smaller count must also
    // disable what a larger one had enabled.
    for (WtElementRow row : kAllRows) {
        for (int element = 0; element < kElements; ++element)
            GetDlgItem(ElementControlId(row, element))->EnableWindow(rule.IsEnabled(row, element, count));
    }
    GetDlgItem(IDC_WT_SET_FUNCTION)->EnableWindow(rule.FunctionButton);
    GetDlgItem(IDC_WT_SET_ITEM_COUNT)->EnableWindow(rule.ItemCount);
}

// The ranges depend on the crest factor: every range list starts afresh.
void CWtSeriesSetDlg::OnSelchangeCrestFactor()
{
    // Must come before the refill, as the copy chooses the range texts by the crest factor it
    // holds.
    StoreCrestFactor();
    for (int element = 0; element < kElements; ++element) {
        for (WtElementRow row : { WtElementRow::VoltageRange, WtElementRow::CurrentRange }) {
            FillElementCombo(row, element);
            // The copy's ranges are not overwritten here. ShowSettings relies on that when it
            // selects the stored ranges after this call.
            SelectFirst(ElementControlId(row, element));
        }
    }
}

// Also called by StoreSettings, so a fixed model gets its value even though its list is disabled.
// The rule follows the model in the copy, which must be set beforehand.
void CWtSeriesSetDlg::StoreCrestFactor()
{
    if (Rule().FixedCrestFactor)
        m_copy->SetCrestFactor(kFixedCrestFactor, false);
    else
        m_copy->SetCrestFactor(SelectedTextOf(IDC_WT_SET_CREST_FACTOR), true);
}

void CWtSeriesSetDlg::OnSelchangeWiring()
{
    m_copy->SetWiring(SelectedTextOf(IDC_WT_SET_WIRING), true);
}

// The current ranges depend on the element model.
void CWtSeriesSetDlg::OnSelchangeElementModel(int element)
{
    // Stored first, so that the refill below already gets the ranges of the new element model.
    m_copy->SetElementModel(element, ElementText(WtElementRow::ElementModel, element), true);
    FillElementCombo(WtElementRow::CurrentRange, element);
    // Only the list moves to its first entry; this handler does not call SetCurrentRange.
    SelectFirst(ElementControlId(WtElementRow::CurrentRange, element));
}

void CWtSeriesSetDlg::OnSelchangeVoltageRange(int element)
{
    m_copy->SetVoltageRange(element, ElementText(WtElementRow::VoltageRange, element), true);
}

void CWtSeriesSetDlg::OnSelchangeCurrentRange(int element)
{
    m_copy->SetCurrentRange(element, ElementText(WtElementRow::CurrentRange, element), true);
}

void CWtSeriesSetDlg::OnSelchangeLineFilter(int element)
{
    m_copy->SetLineFilter(element, ElementText(WtElementRow::LineFilter, element), true);
    // The new line filter may force the frequency filter on, so that rule is applied again at
    // once.
    OnSelchangeFreqFilter(element);
}

// A 500 Hz line filter always goes with the frequency filter on.
void CWtSeriesSetDlg::OnSelchangeFreqFilter(int element)
{
    // If the user picks "OFF" while the line filter is "500Hz", the list jumps back to "ON", and
    // the line below stores "ON".
    if (ElementText(WtElementRow::LineFilter, element) == kFilteredLine)
        SelectElementText(WtElementRow::FreqFilter, element, kFilterOn);
    m_copy->SetFreqFilter(element, ElementText(WtElementRow::FreqFilter, element), true);
}

void CWtSeriesSetDlg::OnSelchangeVoltMode(int element)
{
    const std::string mode = ElementText(WtElementRow::VoltMode, element);
    m_copy->SetVoltMode(element, mode, true);
    // On a single-mode model the other list follows this choice; OnSelchangeCurrMode does the same
    // the other way round.
    SyncSingleMode(element, mode);
}

void CWtSeriesSetDlg::OnSelchangeCurrMode(int element)
{
    const std::string mode = ElementText(WtElementRow::CurrMode, element);
    m_copy->SetCurrMode(element, mode, true);
    SyncSingleMode(element, mode);
}

// Where the rule allows a single mode, the latest choice applies to voltage and current alike, in
// both lists and in the copy. Other models keep two independent modes.
void CWtSeriesSetDlg::SyncSingleMode(int element, const std::string& mode)
{
    if (!Rule().SingleMode)
        return;
    // Selecting from code does not trigger the handlers, so the two lists cannot set each other
    // off endlessly.
    SelectElementText(WtElementRow::VoltMode, element, mode);
    SelectElementText(WtElementRow::CurrMode, element, mode);
    m_copy->SetVoltMode(element, mode, true);
    m_copy->SetCurrMode(element, mode, true);
}

void CWtSeriesSetDlg::OnSelchangeIntegCurrMode(int element)
{
    m_copy->SetIntegCurrMode(element, ElementText(WtElementRow::IntegCurrMode, element), true);
}

// The box keeps what was typed; the count stored stays within the model's items.
void CWtSeriesSetDlg::OnItemCountChanged()
{
    // With a maximum of 30, a typed "50" is stored as 30, "-5" as 0, and text without a leading
    // number as 0.
    const int count = std::atoi(GetDlgItemText(IDC_WT_SET_ITEM_COUNT).c_str());
    m_copy->SetNumOfItem(std::clamp(count, 0, m_copy->GetMaxNumOfItem()));
}
