// The measurement settings sent to the meter, one body per model family: the
// integrating families share the per-element steps and differ in a few
// commands, the WT200 family has a command set of its own.

#include "drivers/wt/CWtSeries.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kLineFilterOff[] = "500.0E+00";

bool IsOn(const std::string& flag)
{
    return flag == "ON" || flag == "1";
}

// Element numbers of the slots: two inputs are elements 1 and 3.
std::vector<int> ElementMap(int elements, bool othersAsThree)
{
    switch (elements) {
    case 1:
        return { 1 };
    case 2:
        return { 1, 3 };
    case 3:
        return { 1, 2, 3 };
    default:
        return othersAsThree ? std::vector<int> { 1, 2, 3 } : std::vector<int>();
    }
}

} // namespace

struct CWtSeries::MeasureForm {
    const char* scalingRatio; // the first of the three scaling commands
    const char* frequencyFilter;
    const char* elementIntegration; // null: none per element
    bool elementModes;
    bool singleIntegration;
};

void CWtSeries::LogSettingsLeftWhileIntegrating()
{
    WriteLog("積算中のため %s に測定設定を送信しませんでした。\n", m_context->Equipment.c_str());
}

bool CWtSeries::SendItemCountWhileReset(bool& reset)
{
    std::string state;
    if (!SendChecked(FormatText(":NUM:NUM %d", m_context->NumOfItem)) || !QueryText(":INTEG:STAT?", state))
        return false;
    reset = state.rfind("RES", 0) == 0;
    if (!reset)
        LogSettingsLeftWhileIntegrating();
    return true;
}

bool CWtSeries::ReadOptionText()
{
    return QueryText("*OPT?", m_context->OptionText);
}

bool CWtSeries::SendCommonSettings()
{
    const WtSeriesContext& c = *m_context;
    return (c.UpdateRateSend == 0 || SendChecked(FormatText(":RATE %s", c.UpdateRate.c_str())))
        && SendChecked(FormatText(":INP:WIR %s", c.Wiring.c_str()))
        && SendChecked(FormatText(":INP:CFAC %s", c.CrestFactor.c_str())) && ReadOptionText();
}

// Automatic ranges for an empty range text, else the fixed range.
bool CWtSeries::SendInputRanges(const char* tree, const std::string& suffix, std::size_t index)
{
    for (const auto& [input, range] : { std::pair { "VOLT", &m_context->MeasRangeVolt[index] },
             std::pair { "CURR", &m_context->MeasRangeCurr[index] } }) {
        const std::string autoHeader = FormatText("%s:%s:AUTO%s", tree, input, suffix.c_str());
        if (range->empty() ? !SendChecked(autoHeader + " ON")
                           : !SendChecked(autoHeader + " OFF")
                    || !SendChecked(FormatText("%s:%s:RANG%s %s", tree, input, suffix.c_str(), range->c_str())))
            return false;
    }
    return true;
}

bool CWtSeries::SendElementSettings(int element, const MeasureForm& form)
{
    const WtSeriesContext& c = *m_context;
    const std::size_t i = static_cast<std::size_t>(element - 1);
    if (!SendInputRanges(":INP", FormatText(":ELEM%d", element), i) || !SendChecked(FormatText(":INP:SCAL:STAT:ELEM%d %s", element, c.ScalingFlg[i].c_str())))
        return false;
    if (IsOn(c.ScalingFlg[i])
        && (!SendChecked(FormatText("%s:ELEM%d %s", form.scalingRatio, element, c.ScalingVtRatio[i].c_str()))
            || !SendChecked(FormatText(":INP:SCAL:CT:ELEM%d %s", element, c.ScalingCtRatio[i].c_str()))
            || !SendChecked(FormatText(":INP:SCAL:SFAC:ELEM%d %s", element, c.ScalingSFRatio[i].c_str()))))
        return false;
    if (!SendChecked(FormatText(":INP:FILT:LINE:ELEM%d %s", element, c.LineFilter[i].c_str()))
        || (c.LineFilter[i] != kLineFilterOff
            && !SendChecked(FormatText("%s:ELEM%d %s", form.frequencyFilter, element, c.FreqFilter[i].c_str()))))
        return false;
    if (form.elementIntegration != nullptr
        && !SendChecked(FormatText("%s:ELEM%d %s", form.elementIntegration, element, c.IntegCurrMode[i].c_str())))
        return false;
    return !form.elementModes
        || (SendChecked(FormatText(":INP:VOLT:MODE:ELEM%d %s", element, c.VoltMode[i].c_str()))
            && SendChecked(FormatText(":INP:CURR:MODE:ELEM%d %s", element, c.CurrMode[i].c_str())));
}

bool CWtSeries::SendMeasureSettingsAs(const MeasureForm& form)
{
    return RunExchange(true, [&](DeviceLockGuard& guard) {
        bool reset = false;
        if (!SendItemCountWhileReset(reset))
            return false;
        if (!reset)
            return true;
        if (m_context->Equipment == "WT1600" && !SendInitializedMemory())
            return false;
        if (!SendCommonSettings())
            return false;
        for (int element = 1; element <= std::min(m_context->NumOfElement, WtSeriesContext::kElements); ++element) {
            if (!SendElementSettings(element, form))
                return false;
        }
        if (form.singleIntegration
            && !SendChecked(FormatText(":INTEG:QMOD %s", m_context->IntegCurrMode[0].c_str())))
            return false;
        return m_context->Equipment != "WT1800" || SendMotorAndHarmonics(guard);
    }) != FALSE;
}

// The meter's internal memory is cleared on its own directory.
bool CWtSeries::SendInitializedMemory()
{
    std::string directory;
    if (!QueryText(":STOR:DIR?", directory))
        return false;
    const bool onFile = directory.rfind("FILE", 0) == 0;
    return (!onFile || SendChecked(":STOR:DIR MEM")) && SendChecked(":STOR:MEM:INIT")
        && (!onFile || SendChecked(":STOR:DIR FILE"));
}

bool CWtSeries::SendMotorAndHarmonics(DeviceLockGuard& guard)
{
    const std::string& options = m_context->OptionText;
    if (options.find("MTR") != std::string::npos && !SendWt1800MotorSettings(false))
        return false;
    if (options.find("G5") == std::string::npos && options.find("G6") == std::string::npos)
        return true;
    guard.Unlock();
    return SendHarmonicsSettings();
}

bool CWtSeries::SendMeasureSettingsWt500()
{
    return SendMeasureSettingsAs({ ":INP:SCAL:VT", ":INP:FILT:FREQ", nullptr, false, true });
}

bool CWtSeries::SendMeasureSettingsWt1600()
{
    return SendMeasureSettingsAs({ ":INP:SCAL:PT", ":INP:FILT:ZCR", ":INTEG:CURR", false, false });
}

bool CWtSeries::SendMeasureSettingsWt1800()
{
    return SendMeasureSettingsAs({ ":INP:SCAL:PT", ":INP:FILT:ZCR", ":INTEG:QMOD", false, false });
}

bool CWtSeries::SendMeasureSettingsWt3000()
{
    return SendMeasureSettingsAs({ ":INP:SCAL:VT", ":INP:FILT:FREQ", nullptr, true, false });
}

bool CWtSeries::SendMeasureSettingsWt300()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        const WtSeriesContext& c = *m_context;
        bool reset = false;
        if (!SendItemCountWhileReset(reset))
            return false;
        if (!reset)
            return true;
        if (!SendCommonSettings())
            return false;
        if (!SendInputRanges(":INP", std::string(), 0))
            return false;
        if (!SendChecked(FormatText(":INP:SCAL:STAT %s", c.ScalingFlg[0].c_str()))
            || !SendChecked(FormatText(":INP:FILT:LINE %s", c.LineFilter[0].c_str()))
            || !SendChecked(FormatText(":INP:FILT:FREQ %s", c.FreqFilter[0].c_str())))
            return false;
        if (IsOn(c.ScalingFlg[0])) {
            // A ratio the meter refuses leaves that element's ratio as it was; the rest still go.
            for (const int element : ElementMap(c.NumOfElement, true)) {
                const std::size_t e = static_cast<std::size_t>(element - 1);
                for (const std::string& command : { FormatText(":INP:SCAL:VT:ELEM%d %s", element, c.ScalingVtRatio[e].c_str()),
                         FormatText(":INP:SCAL:CT:ELEM%d %s", element, c.ScalingCtRatio[e].c_str()),
                         FormatText(":INP:SCAL:SFAC:ELEM%d %s", element, c.ScalingSFRatio[e].c_str()) }) {
                    if (!SendChecked(command))
                        WriteLog("error %s\n", command.c_str());
                }
            }
        }
        return SendChecked(FormatText(":INP:MODE %s", GetVoltMode(0, false).c_str()));
    }) != FALSE;
}

bool CWtSeries::SendWt200Items()
{
    if (!SendChecked(":MEAS:ITEM:PRES CLE"))
        return false;
    for (int item = 0; item < m_context->NumOfItem; ++item) {
        const CWtSeriesRangeInfo& r = m_context->RangeInfo[static_cast<std::size_t>(item)];
        std::string command;
        if (r.Function == "TIME" || r.Function == "MATH")
            command = FormatText(":MEAS:ITEM:%s ON", r.Function.c_str());
        else if (r.Element == "SIGM")
            command = FormatText(":MEAS:ITEM:%s:SIGM ON", r.Function.c_str());
        else
            command = FormatText(":MEAS:ITEM:%s:ELEM%s ON", r.Function.c_str(), r.Element.c_str());
        if (!SendChecked(command))
            return false;
    }
    return true;
}

bool CWtSeries::SendWt200Scaling()
{
    const WtSeriesContext& c = *m_context;
    if (!IsWt100() && !IsOn(c.ScalingFlg[0]))
        return true;
    for (const int element : ElementMap(c.NumOfElement, false)) {
        const std::size_t e = static_cast<std::size_t>(element - 1);
        if (!SendChecked(FormatText(":CONF:SCAL:PT:ELEM%d %s", element, c.ScalingVtRatio[e].c_str()))
            || !SendChecked(FormatText(":CONF:SCAL:CT:ELEM%d %s", element, c.ScalingCtRatio[e].c_str()))
            || !SendChecked(FormatText(":CONF:SCAL:SFAC:ELEM%d %s", element, c.ScalingSFRatio[e].c_str())))
            return false;
    }
    return true;
}

bool CWtSeries::SendMeasureSettingsWt200()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        const WtSeriesContext& c = *m_context;
        if (!SendWt200Items())
            return false;
        const int refusal = RunIntegratorTest();
        if (refusal != 0 && refusal % 100 == 13) {
            ClearStatus();
            LogSettingsLeftWhileIntegrating();
            return true;
        }
        if (refusal != 0 || !ReadOptionText())
            return false;
        if (!IsWt100() && c.UpdateRateSend != 0 && !SendChecked(FormatText(":SAMP:RATE %s", c.UpdateRate.c_str())))
            return false;
        return SendChecked(FormatText(":CONF:WIR %s", c.Wiring.c_str()))
            && (IsWt100() || SendChecked(FormatText(":CONF:CFAC %s", c.CrestFactor.c_str()))) && SendInputRanges(":CONF", std::string(), 0)
            && SendChecked(FormatText(":CONF:SCAL:STAT %s", c.ScalingFlg[0].c_str()))
            && (IsWt100() || SendChecked(FormatText(":CONF:LFILT %s", c.LineFilter[0].c_str())))
            && SendChecked(FormatText(":CONF:FILT %s", c.FreqFilter[0].c_str())) && SendWt200Scaling()
            && SendChecked(FormatText(":CONF:MODE %s", GetVoltMode(0, false).c_str()));
    }) != FALSE;
}
