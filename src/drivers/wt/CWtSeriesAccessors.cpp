// The settings accessors: stored and display forms, the model's choice lists
// and the look-ups between key and display text.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "win/text/Cp932.h"

#include <cstdlib>

namespace {

// Absolute margin for matching a value against the number in a key, in the key's own unit. With
// 0.001, a key "0.5" is found for values from about 0.499 to 0.501. Where the margins of two keys
// overlap, the earlier list entry wins.
constexpr double kTolerance = 0.001;
// Display text that FindVoltageRangeText falls back to when no range of the list matches.
constexpr char kAuto[] = "Auto";
// This has to be a key, not a display text, because ResetUpdateRate puts it straight into the
// context.
constexpr char kDefaultUpdateRate[] = "100MS";

// Scans in list order for an exact, case-sensitive match, and the first hit wins. An unknown key
// gives an empty string, which a caller cannot tell from an entry whose display text is empty.
std::string DisplayOf(const WtTableList& list, const std::string& key)
{
    for (const WtTableEntry& entry : list) {
        if (entry.Command == key)
            return entry.Display;
    }
    return std::string();
}

// The display-form setters store this result as it comes, so a text that is not in the current
// list replaces the stored key with an empty string instead of leaving the old one. If two entries
// share a display text, the key of the earlier one is returned.
std::string KeyOf(const WtTableList& list, const std::string& display)
{
    for (const WtTableEntry& entry : list) {
        if (entry.Display == display)
            return entry.Command;
    }
    return std::string();
}

// strtod takes the leading number and ignores what follows, so "100MS" gives 100. Text without a
// leading number, such as "Auto", gives 0, and the caller cannot tell that from a real zero.
double NumberOf(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// The first entry whose key's number lies within the tolerance of the value.
const WtTableEntry* ByNumber(const WtTableList& list, double value)
{
    // The result points into the caller's list and is valid only while that list lives unchanged.
    // A key without a leading number counts as 0 here, so a value near 0 can match it.
    for (const WtTableEntry& entry : list) {
        if (CWtSeries::IsWithinTolerance(value, NumberOf(entry.Command), kTolerance))
            return &entry;
    }
    return nullptr;
}

std::string FindInTwoSteps(const WtTableList& list, const std::string& text)
{
    // The exact pass has to come first: a key that is a word would otherwise be reduced to 0 and
    // could match an unrelated entry.
    for (const WtTableEntry& entry : list) {
        if (entry.Command == text)
            return entry.Display;
    }
    // The second pass accepts another spelling of the same number: a stored "0.50" misses the key
    // "0.5" above but is found here, since both read as 0.5.
    const WtTableEntry* found = ByNumber(list, NumberOf(text));
    return found != nullptr ? found->Display : std::string();
}

void CopyList(const WtTableList& from, WtTableList& list)
{
    list = from;
}

// Keeps the list order, so an index into these texts is also an index into the list that CopyList
// gives for the same look-up.
void CopyTexts(const WtTableList& from, std::vector<std::string>& texts)
{
    // The caller may pass a vector that is already filled; without this the new choices would be
    // added after the old ones.
    texts.clear();
    for (const WtTableEntry& entry : from)
        texts.push_back(entry.Display);
}

bool IsOff(const std::string& text)
{
    return win::CompareMultibyteNoCase(text, "OFF") == 0;
}

} // namespace

// Both ends belong to the range. For value 0.5004, reference 0.5 and tolerance 0.001 the test is
// 0.499 <= 0.5004 <= 0.501, which holds. A negative tolerance or a NaN value never matches.
bool CWtSeries::IsWithinTolerance(double value, double reference, double tolerance)
{
    return reference - tolerance <= value && value <= reference + tolerance;
}

// The one range check for element indexes, used by the getters and setters of per-element texts.
// It returns a pointer into the context's own array, so writing through it changes the setting,
// and nullptr for an index outside 0 to kElements - 1. The limit is the array size, not
// NumOfElement.
std::string* CWtSeries::ElementText(WtSeriesContext::ElementTexts& texts, int element)
{
    // The sign is tested before the cast, because a negative index would turn into a huge
    // std::size_t.
    return element >= 0 && element < WtSeriesContext::kElements ? &texts[static_cast<std::size_t>(element)] : nullptr;
}

// Defines a getter and setter pair for a text kept as given, without a display form. A bad element
// index reads as an empty string and is ignored on writing. Name forms the method names and Member
// picks the context field, so the two may be spelled differently.
#define WT_ELEMENT_TEXT(Name, Member)                                                                                  \
    std::string CWtSeries::Get##Name(int element)                                                                      \
    {                                                                                                                  \
        const std::string* text = ElementText(m_context->Member, element);                                             \
        return text != nullptr ? *text : std::string();                                                                \
    }                                                                                                                  \
    void CWtSeries::Set##Name(int element, const std::string& value)                                                   \
    {                                                                                                                  \
        if (std::string* text = ElementText(m_context->Member, element))                                               \
            *text = value;                                                                                             \
    }

WT_ELEMENT_TEXT(ScalingVtRatio, ScalingVtRatio)
WT_ELEMENT_TEXT(ScalingCtRatio, ScalingCtRatio)
WT_ELEMENT_TEXT(ScalingSfRatio, ScalingSFRatio)

// A setting held as a key of one of the model's lists, read and written in
// either form.
#define WT_KEYED_SETTING(Name, Member, List)                                                                           \
    std::string CWtSeries::Get##Name(bool display)                                                                     \
    {                                                                                                                  \
        return display ? DisplayOf(List, m_context->Member) : m_context->Member;                                       \
    }                                                                                                                  \
    void CWtSeries::Set##Name(const std::string& text, bool display)                                                   \
    {                                                                                                                  \
        m_context->Member = display ? KeyOf(List, text) : text;                                                        \
    }

#define WT_KEYED_ELEMENT_SETTING(Name, Member, List, ToDisplay)                                                        \
    std::string CWtSeries::Get##Name(int element, bool display)                                                        \
    {                                                                                                                  \
        const std::string* text = ElementText(m_context->Member, element);                                             \
        if (text == nullptr)                                                                                           \
            return std::string();                                                                                      \
        return display ? ToDisplay : *text;                                                                            \
    }                                                                                                                  \
    void CWtSeries::Set##Name(int element, const std::string& value, bool display)                                     \
    {                                                                                                                  \
        if (std::string* text = ElementText(m_context->Member, element))                                              \
            *text = display ? KeyOf(List, value) : value;                                                              \
    }

#define WT_MODEL_LIST(Name, Lookup)                                                                                    \
    void CWtSeries::Get##Name##Texts(std::vector<std::string>& texts)                                                  \
    {                                                                                                                  \
        CopyTexts(Lookup, texts);                                                                                      \
    }                                                                                                                  \
    void CWtSeries::Get##Name##List(WtTableList& list)                                                                 \
    {                                                                                                                  \
        CopyList(Lookup, list);                                                                                        \
    }

#define WT_TEXT_AND_KEY(Name, Lookup)                                                                                  \
    std::string CWtSeries::Get##Name##Text(const std::string& key)                                                     \
    {                                                                                                                  \
        return DisplayOf(Lookup, key);                                                                                 \
    }                                                                                                                  \
    std::string CWtSeries::Get##Name##Key(const std::string& text)                                                     \
    {                                                                                                                  \
        return KeyOf(Lookup, text);                                                                                    \
    }

#define MODEL m_context->Equipment
#define CURRENTS(element) WtModels::CurrentRanges(MODEL, GetElementModel(element, false), m_context->CrestFactor)

WT_MODEL_LIST(UpdateRate, WtModels::UpdateRates(MODEL))
WT_MODEL_LIST(ElementModel, WtModels::ElementTypes(MODEL))
WT_MODEL_LIST(CrestFactor, WtModels::CrestFactors(MODEL))
WT_MODEL_LIST(Wiring, WtModels::Wirings(MODEL, m_context->NumOfElement))
WT_MODEL_LIST(VoltageRange, WtModels::VoltageRanges(MODEL, m_context->CrestFactor))
WT_MODEL_LIST(LineFilter, WtModels::LineFilters(MODEL))
WT_MODEL_LIST(FreqFilter, WtModels::FreqFilters(MODEL))
WT_MODEL_LIST(VoltMode, WtModels::VoltageModes(MODEL))
WT_MODEL_LIST(CurrMode, WtModels::CurrentModes(MODEL))
WT_MODEL_LIST(IntegCurrMode, WtModels::IntegCurrentModes(MODEL))
WT_MODEL_LIST(Element, WtModels::Elements(MODEL))
WT_MODEL_LIST(Order, WtModels::Orders(MODEL))
WT_MODEL_LIST(Interval, WtModels::SamplingIntervals())

WT_TEXT_AND_KEY(UpdateRate, WtModels::UpdateRates(MODEL))
WT_TEXT_AND_KEY(CrestFactor, WtModels::CrestFactors(MODEL))
WT_TEXT_AND_KEY(ElementModel, WtModels::ElementTypes(MODEL))
WT_TEXT_AND_KEY(Wiring, WtModels::Wirings(MODEL, m_context->NumOfElement))
WT_TEXT_AND_KEY(VoltMode, WtModels::VoltageModes(MODEL))
WT_TEXT_AND_KEY(CurrMode, WtModels::CurrentModes(MODEL))
WT_TEXT_AND_KEY(IntegCurrMode, WtModels::IntegCurrentModes(MODEL))
WT_TEXT_AND_KEY(Element, WtModels::Elements(MODEL))
WT_TEXT_AND_KEY(Order, WtModels::Orders(MODEL))
WT_TEXT_AND_KEY(Interval, WtModels::SamplingIntervals())

WT_KEYED_SETTING(UpdateRate, UpdateRate, WtModels::UpdateRates(MODEL))
WT_KEYED_SETTING(CrestFactor, CrestFactor, WtModels::CrestFactors(MODEL))
WT_KEYED_SETTING(Wiring, Wiring, WtModels::Wirings(MODEL, m_context->NumOfElement))

WT_KEYED_ELEMENT_SETTING(ElementModel, ElementModel, WtModels::ElementTypes(MODEL),
    DisplayOf(WtModels::ElementTypes(MODEL), *text))
WT_KEYED_ELEMENT_SETTING(VoltageRange, MeasRangeVolt, WtModels::VoltageRanges(MODEL, m_context->CrestFactor),
    FindVoltageRangeText(NumberOf(*text)))
WT_KEYED_ELEMENT_SETTING(CurrentRange, MeasRangeCurr, CURRENTS(element), FindCurrentRangeText(NumberOf(*text), element))
WT_KEYED_ELEMENT_SETTING(LineFilter, LineFilter, WtModels::LineFilters(MODEL), FindLineFilterText(*text))
WT_KEYED_ELEMENT_SETTING(FreqFilter, FreqFilter, WtModels::FreqFilters(MODEL), FindFreqFilterText(*text))
WT_KEYED_ELEMENT_SETTING(VoltMode, VoltMode, WtModels::VoltageModes(MODEL), DisplayOf(WtModels::VoltageModes(MODEL), *text))
WT_KEYED_ELEMENT_SETTING(CurrMode, CurrMode, WtModels::CurrentModes(MODEL), DisplayOf(WtModels::CurrentModes(MODEL), *text))
WT_KEYED_ELEMENT_SETTING(IntegCurrMode, IntegCurrMode, WtModels::IntegCurrentModes(MODEL),
    DisplayOf(WtModels::IntegCurrentModes(MODEL), *text))

void CWtSeries::GetCurrentRangeTexts(int element, std::vector<std::string>& texts)
{
    // CURRENTS builds the list from the equipment, the stored model key of this element and the
    // crest factor, so texts fetched earlier may no longer fit once one of these changes. An
    // element index out of range passes an empty model key to the look-up.
    CopyTexts(CURRENTS(element), texts);
}

void CWtSeries::GetCurrentRangeList(int element, WtTableList& list)
{
    CopyList(CURRENTS(element), list);
}

// The text must match a display text of the list for the current crest factor exactly; there is no
// numeric tolerance in this direction. The fallback "Auto" therefore converts back to a key only
// if the list itself has an entry with that text.
std::string CWtSeries::GetVoltageRangeKey(const std::string& text)
{
    return KeyOf(WtModels::VoltageRanges(MODEL, m_context->CrestFactor), text);
}

// Pass the element the text was chosen for, since another element may have a different model and
// so a different list.
std::string CWtSeries::GetCurrentRangeKey(const std::string& text, int element)
{
    return KeyOf(CURRENTS(element), text);
}

std::string CWtSeries::GetLineFilterKey(const std::string& text)
{
    return KeyOf(WtModels::LineFilters(MODEL), text);
}

std::string CWtSeries::GetFreqFilterKey(const std::string& text)
{
    return KeyOf(WtModels::FreqFilters(MODEL), text);
}

// GetVoltageRange passes the stored key here as a number, so a key without a leading number
// arrives as 0. It then shows the first entry whose key reads as about 0, or "Auto" if there is
// none.
std::string CWtSeries::FindVoltageRangeText(double value)
{
    const WtTableEntry* found = ByNumber(WtModels::VoltageRanges(MODEL, m_context->CrestFactor), value);
    return found != nullptr ? found->Display : kAuto;
}

std::string CWtSeries::FindCurrentRangeText(double value, int element)
{
    const WtTableEntry* found = ByNumber(CURRENTS(element), value);
    // Unlike the voltage look-up, a value without a match gives an empty string, not "Auto".
    return found != nullptr ? found->Display : std::string();
}

// Takes the stored text, not a number as the range look-ups do, so that keys which are words can
// still be matched exactly.
std::string CWtSeries::FindLineFilterText(const std::string& text)
{
    return FindInTwoSteps(WtModels::LineFilters(MODEL), text);
}

std::string CWtSeries::FindFreqFilterText(const std::string& text)
{
    return FindInTwoSteps(WtModels::FreqFilters(MODEL), text);
}

// Takes the first entry of the model's list, so the order of that list decides the default. The
// key is stored, as GetUpdateRate expects when it looks up the display text.
void CWtSeries::ResetUpdateRate()
{
    const WtTableList& rates = WtModels::UpdateRates(MODEL);
    m_context->UpdateRate = rates.empty() ? kDefaultUpdateRate : rates.front().Command;
}

// A stored "OFF" shows as switched off, as "0" does; a read never rewrites it.
std::string CWtSeries::GetScalingFlag(int element, bool display)
{
    const std::string* text = ElementText(m_context->ScalingFlg, element);
    if (text == nullptr)
        return std::string();
    if (!display)
        return *text;
    // Just "0" and "OFF" count as off; another stored text, such as "1" or "2", shows as "ON".
    return *text == "0" || IsOff(*text) ? "OFF" : "ON";
}

void CWtSeries::SetScalingFlag(int element, const std::string& value, bool display)
{
    // The display flag must fit the form of the text. As a display text, "OFF" is stored as "0"
    // and anything else as "1", so even "0" passed with display set becomes "1". Without display
    // the value is stored unchecked.
    if (std::string* text = ElementText(m_context->ScalingFlg, element))
        *text = !display ? value : IsOff(value) ? "0" : "1";
}

std::string CWtSeries::GetIntervalSetting(bool display)
{
    // List keys are texts, so the number is first written out in decimal. The display look-up is
    // exact, and an interval that is not in the list shows as an empty string.
    const std::string milliseconds = std::to_string(Interval);
    return display ? GetIntervalText(milliseconds) : milliseconds;
}

void CWtSeries::SetIntervalSetting(const std::string& text, bool display)
{
    const std::string milliseconds = display ? GetIntervalKey(text) : text;
    // atoi gives 0 for text without a leading number, so a display text missing from the list,
    // whose key comes back empty, ends up as SetInterval(0).
    SetInterval(std::atoi(milliseconds.c_str()));
}

void CWtSeries::GetModelNames(std::vector<std::string>& names)
{
    names = WtModels::ModelList();
}

#undef CURRENTS
#undef MODEL
