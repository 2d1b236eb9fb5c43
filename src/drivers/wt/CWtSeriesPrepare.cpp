// The preparation of a measurement on the meter: the data format, the
// measurement settings when the condition sends them, and the integrator as
// the unit's switches ask, each the member of the model's family.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "drivers/wt/CWtSeriesHost.h"
#include "drivers/wt/WtFamilyDispatch.h"

namespace {

constexpr int kReadModeNumeric = 0;
constexpr int kReadModeNormalText = 1;
constexpr int kReadModeMeasureBinary = 2;
constexpr int kReadModeWhenUpdated = 3;

// Matches the model name exactly; a name not listed here, an empty one included, gets the numeric
// mode. For example "WT230" gives kReadModeMeasureBinary and "WT1800" gives kReadModeNumeric.
int ReadModeOf(const std::string& model)
{
    if (model == "WT110" || model == "WT130")
        return kReadModeNormalText;
    if (model == "WT210" || model == "WT230")
        return kReadModeMeasureBinary;
    return model == "WT1600" ? kReadModeWhenUpdated : kReadModeNumeric;
}

// Without a host the answer is false, so PrepareMeasurement then skips the measurement settings.
bool IsRangeSendingOn()
{
    CWtSeriesHost* host = GetWtSeriesHost();
    return host != nullptr && host->IsRangeSendingOn();
}

} // namespace

// Worked out from the equipment name at each call, so a changed model takes effect at the next
// dispatch without a cached value to refresh.
WtModelFamily CWtSeries::Family() const
{
    return WtModels::FamilyOf(m_context->Equipment);
}

// A disabled unit reports success with nothing sent, while an enabled one that is not connected
// reports failure. The remaining steps run in order and the first that fails ends the preparation.
bool CWtSeries::PrepareMeasurement()
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    {
        // The inner block ends the lock before the steps below, because the data format members
        // take it again through RunExchange.
        DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
        ClearStatus();
    }
    m_context->ReadMode = ReadModeOf(m_context->Equipment);
    // The integrator is reset first and started last, so that it begins to run after the format
    // and the settings are in place. The settings step is passed over when range sending is off,
    // and that counts as success.
    return ResetIntegratorIfSet() && SendDataFormat() && (!IsRangeSendingOn() || SendMeasureSettings())
        && StartIntegratorIfSet();
}

// Sends the settings whatever the host's range sending switch says. Unlike PrepareMeasurement it
// does not test Enable or Connected, leaves ReadMode alone and does not start the integrator.
bool CWtSeries::SendSettingsToMeter()
{
    {
        DeviceLockGuard guard(BusLock(), TmctlLibraryLock);
        ClearStatus();
    }
    return ResetIntegratorIfSet() && SendDataFormat() && SendMeasureSettings();
}

// The table carries no keys, so position alone ties a member to its family. The four dispatch
// tables here share one order: 200, 300, 500, 1600, 1800, 3000. A new family needs its entry at
// the same place in each.
bool CWtSeries::ResetIntegratorIfSet()
{
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::ResetIntegratorIfSetWt200, &CWtSeries::ResetIntegratorIfSetWt300,
            &CWtSeries::ResetIntegratorIfSetWt500, &CWtSeries::ResetIntegratorIfSetWt1600,
            &CWtSeries::ResetIntegratorIfSetWt1800, &CWtSeries::ResetIntegratorIfSetWt3000 });
}

bool CWtSeries::SendDataFormat()
{
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::SendDataFormatWt200, &CWtSeries::SendDataFormatWt300,
            &CWtSeries::SendDataFormatWt500, &CWtSeries::SendDataFormatWt1600, &CWtSeries::SendDataFormatWt1800,
            &CWtSeries::SendDataFormatWt3000 });
}

bool CWtSeries::SendMeasureSettings()
{
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::SendMeasureSettingsWt200, &CWtSeries::SendMeasureSettingsWt300,
            &CWtSeries::SendMeasureSettingsWt500, &CWtSeries::SendMeasureSettingsWt1600,
            &CWtSeries::SendMeasureSettingsWt1800, &CWtSeries::SendMeasureSettingsWt3000 });
}

bool CWtSeries::StartIntegratorIfSet()
{
    return CallFamilyMember(*this, Family(),
        std::array { &CWtSeries::StartIntegratorIfSetWt200, &CWtSeries::StartIntegratorIfSetWt300,
            &CWtSeries::StartIntegratorIfSetWt500, &CWtSeries::StartIntegratorIfSetWt1600,
            &CWtSeries::StartIntegratorIfSetWt1800, &CWtSeries::StartIntegratorIfSetWt3000 });
}

// With the clear switch off this is true without a command, so the chain in the caller continues.
// The 200 family has its own reset; the other families use IntegratorResetWt500.
bool CWtSeries::ResetIntegratorIfSetWt200()
{
    return !GetClearIntegrator() || IntegratorResetWt200();
}

bool CWtSeries::ResetIntegratorIfSetWt300()
{
    return !GetClearIntegrator() || IntegratorResetWt500();
}

bool CWtSeries::ResetIntegratorIfSetWt500()
{
    return !GetClearIntegrator() || IntegratorResetWt500();
}

bool CWtSeries::ResetIntegratorIfSetWt1600()
{
    return ResetIntegratorIfSetWt500();
}

bool CWtSeries::ResetIntegratorIfSetWt1800()
{
    return ResetIntegratorIfSetWt500();
}

bool CWtSeries::ResetIntegratorIfSetWt3000()
{
    return ResetIntegratorIfSetWt500();
}

// Follows the same rule as the reset: a start that is not asked for is a success. The 200 family
// again has its own command, and the rest end in IntegratorStartWt500.
bool CWtSeries::StartIntegratorIfSetWt200()
{
    return !GetStartIntegrator() || IntegratorStartWt200();
}

bool CWtSeries::StartIntegratorIfSetWt300()
{
    return StartIntegratorIfSetWt500();
}

bool CWtSeries::StartIntegratorIfSetWt500()
{
    return !GetStartIntegrator() || IntegratorStartWt500();
}

bool CWtSeries::StartIntegratorIfSetWt1600()
{
    return StartIntegratorIfSetWt500();
}

bool CWtSeries::StartIntegratorIfSetWt1800()
{
    return StartIntegratorIfSetWt500();
}

bool CWtSeries::StartIntegratorIfSetWt3000()
{
    return StartIntegratorIfSetWt500();
}

// Passing true to RunExchange leaves out the motor switch, but a detached unit is still refused.
// The WT110 and WT130 get the header command alone; the other models of this family also get
// ":MEAS:HEAD 0".
bool CWtSeries::SendDataFormatWt200()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        return SendHeaderOff() && (IsWt100() || SendChecked(FormatText(":MEAS:HEAD %d", 0)));
    }) != FALSE;
}

bool CWtSeries::SendDataFormatWt300()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        // These two commands alone decide the result; the display items that follow cannot turn it
        // into a failure.
        if (!SendChecked(FormatText(":NUM:FORM %s", "FLO")) || !SendHeaderOff())
            return false;
        // The front panel's items are a convenience: a meter that refuses them still measures.
        for (const char* item : { ":DISPLAY:NORMAL:ITEM1 U", ":DISPLAY:NORMAL:ITEM2 I", ":DISPLAY:NORMAL:ITEM3 P",
                 ":DISPLAY:NORMAL:ITEM4 FU" })
            Send(item, true);
        return true;
    }) != FALSE;
}

// Also serves the 1600, 1800 and 3000 families, so a change here reaches all four.
bool CWtSeries::SendDataFormatWt500()
{
    return RunExchange(true, [&](DeviceLockGuard&) {
        return SendChecked(FormatText(":NUM:FORM %s", "FLO")) && SendHeaderOff();
    }) != FALSE;
}

bool CWtSeries::SendDataFormatWt1600()
{
    return SendDataFormatWt500();
}

bool CWtSeries::SendDataFormatWt1800()
{
    return SendDataFormatWt500();
}

bool CWtSeries::SendDataFormatWt3000()
{
    return SendDataFormatWt500();
}

// Names the same two models that ReadModeOf puts in the normal text mode; the two lists need to
// stay in step.
bool CWtSeries::IsWt100() const
{
    return m_context->Equipment == "WT110" || m_context->Equipment == "WT130";
}
