// The WT1800 harmonics settings on the meter: one group, or two with the
// elements assigned to them. The option reply read here is not kept.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "drivers/wt/WtMotorProtocol.h"

#include <algorithm>

namespace {

// Maps an element number, counted from 1, to its group field. The number is not checked here:
// callers start at 1 and clamp the upper end to kElements. Returning a pointer lets sending and
// reading share the mapping.
int* ElementGroups(CWt1800HarmInfo& h, int element)
{
    int* groups[] = { &h.GrpE1, &h.GrpE2, &h.GrpE3, &h.GrpE4, &h.GrpE5, &h.GrpE6 };
    return groups[element - 1];
}

} // namespace

// Sends the element assignments first, then one group or both, and stops at the first command that
// fails; commands already accepted by the meter are not undone.
bool CWtSeries::SendHarmonicsSettings()
{
    CWt1800HarmInfo& h = m_context->Harmonics;
    const int elements = std::min(m_context->NumOfElement, WtSeriesContext::kElements);
    return RunExchange(h.Enable, [&](DeviceLockGuard&) {
        if (!SendHeaderOff())
            return false;
        // The test of Dual in the condition skips the whole loop when there is a single group.
        for (int n = 1; h.Dual && n <= elements; ++n) {
            if (!SendChecked(FormatText(":HARM:CONF:ELEM%d %d", n, *ElementGroups(h, n))))
                return false;
        }
        return SendHarmonicGroup(1, h.H1Pll, h.H1Omin, h.H1Omax, h.H1Thd)
            && (!h.Dual || SendHarmonicGroup(2, h.H2Pll, h.H2Omin, h.H2Omax, h.H2Thd));
    }) != FALSE;
}

// Orders 1 to 50 for group 2 go out as ":HARM2:ORD 1,50". A nonzero thd selects FUND, zero TOT.
bool CWtSeries::SendHarmonicGroup(int group, int pll, int lowest, int highest, int thd)
{
    return SendChecked(FormatText(":HARM%d:PLLS %s", group, WtMotorProtocol::PllSourceText(pll).c_str()))
        && SendChecked(FormatText(":HARM%d:ORD %d,%d", group, lowest, highest))
        && SendChecked(FormatText(":HARM%d:THD %s", group, thd != 0 ? "FUND" : "TOT"));
}

// Writes the replies straight into the stored settings, so a failure midway leaves the earlier
// ones updated and the rest as they were.
bool CWtSeries::ReadHarmonicsSettings()
{
    CWt1800HarmInfo& h = m_context->Harmonics;
    const int elements = std::min(m_context->NumOfElement, WtSeriesContext::kElements);
    return RunExchange(h.Enable, [&](DeviceLockGuard&) {
        std::string options;
        if (!SendHeaderOff() || !QueryText("*OPT?", options))
            return false;
        // With neither option reported, harmonics are switched off in the settings and the read
        // still counts as a success; the group settings are left alone.
        if (options.find("G5") == std::string::npos && options.find("G6") == std::string::npos) {
            h.Enable = false;
            return true;
        }
        // Taken from the meter's reply before the loop and the second group rely on it, so the
        // stored choice does not matter.
        h.Dual = options.find("G6") != std::string::npos;
        for (int n = 1; h.Dual && n <= elements; ++n) {
            if (!QueryInteger(FormatText(":HARM:CONF:ELEM%d?", n), *ElementGroups(h, n)))
                return false;
        }
        return ReadHarmonicGroup(1, h.H1Pll, h.H1Omin, h.H1Omax, h.H1Thd)
            && (!h.Dual || ReadHarmonicGroup(2, h.H2Pll, h.H2Omin, h.H2Omax, h.H2Thd));
    }) != FALSE;
}

bool CWtSeries::ReadHarmonicGroup(int group, int& pll, int& lowest, int& highest, int& thd)
{
    std::string reply;
    if (!QueryText(FormatText(":HARM%d:PLLS?", group), reply))
        return false;
    pll = WtMotorProtocol::ReadPllSource(reply);
    // The order reply must hold two integers; otherwise QueryIntegerPair fails, and pll has
    // already been replaced by then.
    if (!QueryIntegerPair(FormatText(":HARM%d:ORD?", group), lowest, highest)
        || !QueryText(FormatText(":HARM%d:THD?", group), reply))
        return false;
    thd = WtMotorProtocol::ReadThdFormula(reply);
    return true;
}
