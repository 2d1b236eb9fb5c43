// The meter's present input settings into the settings record, one reader per
// model family; the WT200 family rebuilds its channels from the meter's
// measurement selections.

#include "drivers/wt/CWtSeries.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <vector>

namespace {

// The settings record's elements that a WT200 or WT300 with that many inputs uses.
std::vector<int> InputPositions(int inputs)
{
    // The returned positions are zero-based slots of the record, and callers add 1 to get the
    // meter's element number. Two inputs sit in slots 0 and 2, so their commands go to ELEM1 and
    // ELEM3 and slot 1 is passed over. Any other count than 1 to 3 gives an empty list, and the
    // callers' loops then send nothing.
    switch (inputs) {
    case 1:
        return { 0 };
    case 2:
        return { 0, 2 };
    case 3:
        return { 0, 1, 2 };
    default:
        return {};
    }
}

} // namespace

// What differs between the families that share ReadSettingsAs. Apart from headerOff, which is sent
// as it stands, the strings are command stems: ReadElementSettings appends ":ELEM%d?" with the
// one-based element number.
struct CWtSeries::ElementReadForm {
    const char* headerOff;
    const char* scalingRatio;
    const char* frequencyFilter;
    const char* elementIntegration; // null: none per element
    // True adds a voltage and a current mode query for each element.
    bool elementModes;
    // True reads one integration mode for the whole meter into slot 0, in place of one per
    // element.
    bool singleIntegration;
};

// The text is written only after a good reply, so a failed query leaves the old ratio in place;
// ReadSettingsWt300 relies on this. A reply of 10 is stored as "10.0000".
bool CWtSeries::QueryRatio(const std::string& command, std::string& ratio)
{
    double value = 0;
    if (!QueryReal(command, value))
        return false;
    ratio = FormatText("%.4f", value);
    return true;
}

// "Auto" when the automatic range is on, else the range of the reply's number.
bool CWtSeries::ReadInputRanges(const char* tree, const std::string& suffix, int element)
{
    // Voltage goes first, then current. If the current query fails, the voltage range has already
    // been set.
    for (const bool voltage : { true, false }) {
        const char* input = voltage ? "VOLT" : "CURR";
        int automatic = 0;
        // The suffix selects the element: ":INP" with ":ELEM2" gives ":INP:VOLT:AUTO:ELEM2?",
        // while an empty suffix asks for the one range that the whole meter shares.
        if (!QueryInteger(FormatText("%s:%s:AUTO%s?", tree, input, suffix.c_str()), automatic))
            return false;
        std::string range = "Auto";
        // The fixed range is asked for only when the automatic range is off, which saves a query
        // otherwise.
        if (automatic == 0) {
            double value = 0;
            if (!QueryReal(FormatText("%s:%s:RANG%s?", tree, input, suffix.c_str()), value))
                return false;
            range = voltage ? FindVoltageRangeText(value) : FindCurrentRangeText(value, element);
        }
        if (voltage)
            SetVoltageRange(element, range, true);
        else
            SetCurrentRange(element, range, true);
    }
    return true;
}

// The reply is translated to the program's own filter text before it is stored; a failed query
// leaves the element's filter as it was.
bool CWtSeries::ReadLineFilter(const std::string& command, int element)
{
    std::string reply;
    if (!QueryText(command, reply))
        return false;
    SetLineFilter(element, FindLineFilterText(reply), true);
    return true;
}

bool CWtSeries::ReadItemCount()
{
    int count = 0;
    if (!QueryInteger(":NUM:NUM?", count))
        return false;
    const int most = GetMaxNumOfItem();
    if (count < 0 || count > most) {
        // Logged before the clamp so that the message shows both the meter's count and the one
        // used: with a maximum of 10, a reply of 12 becomes 10 and -1 becomes 0.
        WriteLog("%s の項目数 %d は範囲外のため %d にしました。\n", m_context->Equipment.c_str(), count,
            std::clamp(count, 0, most));
        count = std::clamp(count, 0, most);
    }
    SetNumOfItem(count);
    return true;
}

bool CWtSeries::ReadElementSettings(int element, const ElementReadForm& form)
{
    WtSeriesContext& c = *m_context;
    const std::size_t e = static_cast<std::size_t>(element);
    const int number = element + 1;
    // The chain stops at the first failing query, and the fields read before it keep their new
    // values. A null elementIntegration or a false elementModes counts as success, so the optional
    // queries are skipped without ending the read.
    return ReadInputRanges(":INP", FormatText(":ELEM%d", number), element)
        && QueryText(FormatText(":INP:SCAL:STAT:ELEM%d?", number), c.ScalingFlg[e])
        && QueryRatio(FormatText("%s:ELEM%d?", form.scalingRatio, number), c.ScalingVtRatio[e])
        && QueryRatio(FormatText(":INP:SCAL:CT:ELEM%d?", number), c.ScalingCtRatio[e])
        && QueryRatio(FormatText(":INP:SCAL:SFAC:ELEM%d?", number), c.ScalingSFRatio[e])
        && ReadLineFilter(FormatText(":INP:FILT:LINE:ELEM%d?", number), element)
        && QueryText(FormatText("%s:ELEM%d?", form.frequencyFilter, number), c.FreqFilter[e])
        && (form.elementIntegration == nullptr
            || QueryText(FormatText("%s:ELEM%d?", form.elementIntegration, number), c.IntegCurrMode[e]))
        && (!form.elementModes
            || (QueryText(FormatText(":INP:VOLT:MODE:ELEM%d?", number), c.VoltMode[e])
                && QueryText(FormatText(":INP:CURR:MODE:ELEM%d?", number), c.CurrMode[e])));
}

bool CWtSeries::ReadSettingsAs(const ElementReadForm& form)
{
    WtSeriesContext& c = *m_context;
    // The whole read is one exchange, with the header command sent before the first query. A
    // failure at any step makes the lambda return false and skips the rest.
    const bool read = RunExchange(true, [&](DeviceLockGuard&) {
        if (!SendChecked(form.headerOff) || !QueryText(":RATE?", c.UpdateRate)
            || !QueryText(":INP:CFAC?", c.CrestFactor) || !QueryText(":INP:WIR?", c.Wiring))
            return false;
        // The element count is capped at kElements, the number of slots in the per-element fields.
        for (int element = 0; element < std::min(c.NumOfElement, WtSeriesContext::kElements); ++element) {
            if (!ReadElementSettings(element, form))
                return false;
        }
        return (!form.singleIntegration || QueryText(":INTEG:QMOD?", c.IntegCurrMode[0])) && ReadItemCount();
    }) != FALSE;
    if (!read)
        return false;
    // Runs only after the exchange has returned with every query answered.
    ReceiveRangeInfo(-1);
    return true;
}

bool CWtSeries::ReadSettingsWt500()
{
    // The integration mode is asked once for the meter, so the per-element stem is null and the
    // last flag is true.
    return ReadSettingsAs({ ":COMM:HEAD 0", ":INP:SCAL:VT", ":INP:FILT:FREQ", nullptr, false, true });
}

bool CWtSeries::ReadSettingsWt1600()
{
    // Here the integration mode belongs to the element, asked as ":INTEG:CURR:ELEM1?" and so on.
    return ReadSettingsAs({ ":COMM:HEAD 0", ":INP:SCAL:PT", ":INP:FILT:ZCR", ":INTEG:CURR", false, false });
}

// The options are read only once the common settings have succeeded, because they extend the same
// record.
bool CWtSeries::ReadSettingsWt1800()
{
    // The frequency filter is read where the settings send writes it.
    return ReadSettingsAs({ ":COMM:HEAD OFF", ":INP:SCAL:PT", ":INP:FILT:ZCR", ":INTEG:QMOD", false, false })
        && ReadWt1800Options();
}

bool CWtSeries::ReadSettingsWt3000()
{
    // The only form with voltage and current modes per element; it reads no integration mode at
    // all.
    return ReadSettingsAs({ ":COMM:HEAD 0", ":INP:SCAL:VT", ":INP:FILT:FREQ", nullptr, true, false });
}

bool CWtSeries::ReadWt1800Options()
{
    // The option text has an exchange of its own, which ends before the motor and harmonics
    // settings are read.
    if (RunExchange(true, [&](DeviceLockGuard&) { return ReadOptionText(); }) == FALSE)
        return false;
    const std::string& options = m_context->OptionText;
    SetMotorEnabled(options.find("MTR") != std::string::npos);
    if (IsMotorEnabled() && !ReadWt1800MotorSettings())
        return false;
    CWt1800HarmInfo& harmonics = m_context->Harmonics;
    // Either G5 or G6 enables harmonics, but only G6 makes them dual: "G5" alone gives Enable true
    // and Dual false. With neither, the method succeeds without reading harmonics settings.
    harmonics.Enable = options.find("G5") != std::string::npos || options.find("G6") != std::string::npos;
    if (!harmonics.Enable)
        return true;
    harmonics.Dual = options.find("G6") != std::string::npos;
    return ReadHarmonicsSettings();
}

bool CWtSeries::ReadSettingsWt300()
{
    WtSeriesContext& c = *m_context;
    const bool read = RunExchange(true, [&](DeviceLockGuard&) {
        // These settings hold for all inputs, so they are asked without an element suffix and kept
        // in slot 0.
        if (!SendHeaderOff() || !QueryText(":RATE?", c.UpdateRate) || !QueryText(":INP:CFAC?", c.CrestFactor)
            || !QueryText(":INP:WIR?", c.Wiring) || !ReadInputRanges(":INP", std::string(), 0)
            || !QueryText(":INP:SCAL:STAT?", c.ScalingFlg[0]) || !ReadLineFilter(":INP:FILT:LINE?", 0)
            || !QueryText(":INP:FILT:FREQ?", c.FreqFilter[0]) || !QueryText(":INP:MODE?", c.VoltMode[0]))
            return false;
        // The meter has one mode for both quantities, so a single reply fills both fields.
        c.CurrMode[0] = c.VoltMode[0];
        // A ratio the meter does not answer keeps the one the record holds.
        for (const int element : InputPositions(c.NumOfElement)) {
            const std::size_t e = static_cast<std::size_t>(element);
            // The results of these three queries are deliberately unused, so a missing ratio does
            // not end the read.
            QueryRatio(FormatText(":INP:SCAL:VT:ELEM%d?", element + 1), c.ScalingVtRatio[e]);
            QueryRatio(FormatText(":INP:SCAL:CT:ELEM%d?", element + 1), c.ScalingCtRatio[e]);
            QueryRatio(FormatText(":INP:SCAL:SFAC:ELEM%d?", element + 1), c.ScalingSFRatio[e]);
        }
        return ReadItemCount();
    }) != FALSE;
    if (!read)
        return false;
    ReceiveRangeInfo(-1);
    // The scaling state and ranges were read once into slot 0, so the other slots are emptied to
    // drop values left from before. The ratios stay, as they are read per element.
    for (std::size_t e = 1; e < static_cast<std::size_t>(WtSeriesContext::kElements); ++e) {
        c.ScalingFlg[e].clear();
        c.MeasRangeVolt[e].clear();
        c.MeasRangeCurr[e].clear();
    }
    return true;
}

bool CWtSeries::ReadSettingsWt200()
{
    WtSeriesContext& c = *m_context;
    return RunExchange(true, [&](DeviceLockGuard&) {
        // No update rate is queried in this family, so the record's rate is reset instead.
        ResetUpdateRate();
        // For a WT100 the crest factor and line filter terms are false before their query is sent,
        // so the chain moves on without them.
        if (!SendHeaderOff() || (!IsWt100() && !QueryText(":CONF:CFAC?", c.CrestFactor))
            || !QueryText(":CONF:WIR?", c.Wiring) || !ReadInputRanges(":CONF", std::string(), 0)
            || !QueryText(":CONF:SCAL:STAT?", c.ScalingFlg[0]) || (!IsWt100() && !ReadLineFilter(":CONF:LFILT?", 0))
            || !QueryText(":CONF:FILT?", c.FreqFilter[0]))
            return false;
        // Unlike in ReadSettingsWt300, a ratio that is not answered ends the read.
        for (const int element : InputPositions(c.NumOfElement)) {
            const std::size_t e = static_cast<std::size_t>(element);
            if (!QueryRatio(FormatText(":CONF:SCAL:PT:ELEM%d?", element + 1), c.ScalingVtRatio[e])
                || !QueryRatio(FormatText(":CONF:SCAL:CT:ELEM%d?", element + 1), c.ScalingCtRatio[e])
                || !QueryRatio(FormatText(":CONF:SCAL:SFAC:ELEM%d?", element + 1), c.ScalingSFRatio[e]))
                return false;
        }
        if (!QueryText(":CONF:MODE?", c.VoltMode[0]))
            return false;
        c.CurrMode[0] = c.VoltMode[0];
        return ReadWt200Channels();
    }) != FALSE;
}

// Asks the meter for each function and element whether it is selected and makes a channel of each
// selected pair, in the order of the function list. It runs inside the exchange of
// ReadSettingsWt200.
bool CWtSeries::ReadWt200Channels()
{
    const std::string& model = m_context->Equipment;
    std::vector<std::pair<std::string, std::string>> elements { { "1", "ELEM1" } };
    // Each pair holds the key stored in the record and the name used in the command. A WT230 with
    // two elements is asked for ELEM1, ELEM3 and SIGM; ELEM2 joins only with three.
    if (model == "WT130" || model == "WT230") {
        if (m_context->NumOfElement == 3)
            elements.emplace_back("2", "ELEM2");
        elements.emplace_back("3", "ELEM3");
        elements.emplace_back("SIGM", "SIGM");
    }
    WtTableList functions;
    GetFunctionList(functions);
    int channel = 0;
    bool read = true;
    for (const WtTableEntry& function : functions) {
        int selected = 0;
        // TIME and MATH belong to no element, so they are asked once and stored with an empty
        // element.
        if (function.Command == "TIME" || function.Command == "MATH") {
            read = QueryInteger(FormatText(":MEAS:ITEM:%s?", function.Command.c_str()), selected);
            if (read && selected != 0)
                AddWt200Channel(channel, function, std::string());
        } else {
            for (std::size_t e = 0; read && e < elements.size(); ++e) {
                read = QueryInteger(
                    FormatText(":MEAS:ITEM:%s:%s?", function.Command.c_str(), elements[e].second.c_str()), selected);
                if (read && selected != 0)
                    AddWt200Channel(channel, function, elements[e].first);
            }
        }
        if (!read)
            break;
    }
    // Set even after a failed query, so the item count matches the channels stored up to then.
    SetNumOfItem(channel);
    return read;
}

void CWtSeries::AddWt200Channel(int& channel, const WtTableEntry& function, const std::string& element)
{
    // Once all records are used, further selections are dropped and the counter stays put, which
    // keeps the final item count within kRecords.
    if (channel >= WtSeriesContext::kRecords)
        return;
    CWtSeriesRangeInfo record;
    record.Function = function.Command;
    record.Element = element;
    // Logger channels count from 1, so record 0 becomes channel 1.
    record.LoggerChannel = channel + 1;
    record.SetItemName(function.Display, element.empty() ? std::string() : GetElementText(element));
    TakeFunctionRange(record);
    SetRangeInfo(channel, record);
    ++channel;
}
