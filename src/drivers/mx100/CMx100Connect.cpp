// The connection to the unit through the unit library: open and close, the
// configuration record and the unit facts taken from it, the settings sent
// back, and the unit services of the settings dialog.

#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/Mx100FoundUnits.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/common/CommSettings.h"
#include "drivers/mx100/DaqmxApi.h"

#include <algorithm>

namespace {

using namespace Mx100Models;
namespace cfg = daqmx::config;

constexpr int kSegmentMode = 1;
constexpr int kSegmentMilliseconds = 60000;
constexpr int kNoTimeout = -1;

// The channel count the unit must report for a module; 0 when any count will do.
int RequiredChannels(int code)
{
    if (code == kUniversalH04 || IsStrainModule(code))
        return 4;
    if (code == kFourWireRtd)
        return 6;
    // Module codes not named here give 0, which makes LayOutConfiguredChannels skip the comparison
    // with a required count.
    return code == kUniversalM10 || code == kDigital5V || code == kDigital24V ? kChannelsPerSlot : 0;
}

} // namespace

void CMx100::SetCommSettings(const CCommSettings& settings)
{
    // Only the address is taken, and it has no effect on a connection already open; the next Open
    // uses it.
    IPAddress = settings.Address;
}

// Opens the handle, reads the configuration and derives channels, unit facts and output states
// from it. ErrorCode is -3 when already connected and -1 when a library step fails. A layout
// mismatch sets -2 but does not stop Open, so true alone does not mean that the layout fits.
bool CMx100::Open()
{
    ClearStatus();
    // A disabled driver reports success without contacting the unit, so callers must not read true
    // as connected.
    if (!Enable)
        return true;
    if (Connected) {
        ErrorCode = -3;
        return false;
    }
    Mx100Context& c = *m_context;
    // Cleared because the later steps only add to them: LayOutConfiguredChannels sets the flags
    // but never resets them, and ReadOutputStates skips entries that are not valid.
    c.HasDoModule = 0;
    c.HasAoPwmModule = 0;
    c.AoPwmOutputValue.fill(0.0);
    c.DoValue.fill(0);
    int result = 0;
    c.ConnectionHandle = daqmx::openMX(IPAddress.c_str(), &result);
    if (result != daqmx::kOk) {
        const char* text = daqmx::getErrorMessageMX(result);
        DebugPrint("Open error rc=%d  %s IP=%s\n", result, text, IPAddress.c_str());
        WriteLog("Open error rc=%d  %s IP=%s\n", result, text, IPAddress.c_str());
        Connected = 0;
        ErrorCode = -1;
        ErrorMessage = "接続に失敗しました。";
        return false;
    }
    unsigned char system[daqmx::kSystemConfigSize] = {};
    daqmx::getSystemConfigMX(c.ConnectionHandle, system);
    daqmx::toStyleVersionMX(daqmx::ReadInt32(system, daqmx::kSystemStyle));
    result = daqmx::getConfigDataMX(c.ConnectionHandle, c.ConfigData.data());
    if (result != daqmx::kOk) {
        WriteLog("GetConfigData error rc=%d  %s IP=%s\n", result, daqmx::getErrorMessageMX(result), IPAddress.c_str());
        ErrorText(result);
        ErrorCode = -1;
        daqmx::closeMX(c.ConnectionHandle);
        Connected = 0;
        return false;
    }
    Connected = 1;
    SubnetMask = Mx100DottedAddress(static_cast<std::uint32_t>(daqmx::ReadInt32(c.ConfigData.data(), cfg::kSubnetMask)));
    Gateway = Mx100DottedAddress(static_cast<std::uint32_t>(daqmx::ReadInt32(c.ConfigData.data(), cfg::kGateway)));
    // The order matters. The layout sets the module flags ReadOutputStates tests and the
    // ChannelMax used for the backup below, and TakeUnitFacts reads the CFInfoWriteMode passed
    // with it.
    LayOutConfiguredChannels();
    TakeUnitFacts();
    ReadOutputStates();
    // Backup is switched on only when there is at least one input channel to record.
    result = daqmx::setBackupMX(c.ConnectionHandle, ChannelMax > 0 ? 1 : 0, c.CFInfoWriteMode);
    if (result == daqmx::kOk)
        return true;
    // The base never closes a driver whose Open failed: the handle must not stay open.
    daqmx::closeMX(c.ConnectionHandle);
    Connected = 0;
    ErrorCode = -1;
    return FailWithMessage(result);
}

// Packs the channels of all input modules into consecutive records. If slot 0 has 4 channels, slot
// 1 none and slot 2 is the next input module, record 4 gets LoggerChannel 2 * kChannelsPerSlot +
// 1. Record index and logger channel are therefore not interchangeable.
void CMx100::LayOutConfiguredChannels()
{
    Mx100Context& c = *m_context;
    ChannelMax = 0;
    ModuleMax = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int code = c.ModuleType[static_cast<std::size_t>(slot)];
        if (Mx100Models::IsInputModule(code)) {
            const int reported = daqmx::ReadInt32(c.ConfigData.data(), cfg::ModuleEntry(slot) + cfg::kModuleChannels);
            const int required = RequiredChannels(code);
            // Earlier slots never take more than the records left, so kChannels - ChannelMax stays
            // at zero or above and the clamp bounds stay in order. A strain module reporting 3
            // channels still gets 3 records, but ErrorCode becomes -2 because 4 are required.
            const int fitting = std::clamp(reported, 0, std::min(kChannelsPerSlot, kChannels - ChannelMax));
            // More channels than the records hold is a layout the configuration check must refuse too.
            if ((required != 0 && reported != required) || fitting != reported)
                ErrorCode = -2;
            for (int k = 0; k < fitting; ++k) {
                CMx100RangeInfo& record = Record(ChannelMax++);
                record.LoggerChannel = slot * kChannelsPerSlot + k + 1;
                record.ModuleType = code;
            }
        }
        if (code == kDoModule)
            c.HasDoModule = 1;
        if (code == kAoModule || code == kPwmModule)
            c.HasAoPwmModule = 1;
        // Output modules count too, so ModuleMax can be above zero while ChannelMax is 0.
        if (code != kNone)
            ++ModuleMax;
    }
}

void CMx100::TakeUnitFacts()
{
    Mx100Context& c = *m_context;
    const unsigned char* config = c.ConfigData.data();
    TakeCardFacts();
    c.Serial = daqmx::ReadText(config, cfg::kSerial, cfg::kSerialSize);
    c.HostName = daqmx::ReadText(config, cfg::kHostName, cfg::kHostNameSize);
    std::copy_n(config + cfg::kMacAddress, cfg::kMacSize, c.MacAddress.begin());
}

// Kept apart from TakeUnitFacts so that FormatCard can refresh the card values alone. It
// overwrites CFInfoWriteMode with the unit's setting, so a mode chosen but not yet applied is
// lost.
void CMx100::TakeCardFacts()
{
    Mx100Context& c = *m_context;
    const unsigned char* config = c.ConfigData.data();
    c.CFInfoWriteMode = daqmx::ReadInt32(config, cfg::kCardWriteMode);
    const int flags = daqmx::ReadInt32(config, cfg::kCardFlags);
    c.CFInfoOk = (flags & cfg::kCardOk) != 0 ? 1 : 0;
    c.CFInfoEnable = (flags & cfg::kCardEnabled) != 0 ? 1 : 0;
    c.CFInfoMaxSize = daqmx::ReadInt32(config, cfg::kCardCapacity);
    c.CFInfoFreeSize = daqmx::ReadInt32(config, cfg::kCardFree);
}

// The present DO and AO/PWM outputs of the output modules.
void CMx100::ReadOutputStates()
{
    Mx100Context& c = *m_context;
    if (c.HasDoModule)
        daqmx::getDODataMX(c.ConnectionHandle, c.DoData.data());
    if (c.HasAoPwmModule)
        daqmx::getAOPWMDataMX(c.ConnectionHandle, c.AoPwmData.data(), c.TransmitData.data());
    for (int slot = 0; slot < kSlots; ++slot) {
        const int code = c.ModuleType[static_cast<std::size_t>(slot)];
        const std::size_t first = static_cast<std::size_t>(slot * kChannelsPerSlot);
        if (code == kDoModule)
            for (std::size_t n = first; n < first + kOutputsPerDoModule; ++n)
                if (c.DoData[n].Valid != 0)
                    c.DoValue[n] = c.DoData[n].State != 0 ? 1 : 0;
        // The range code comes from the output buffer rather than the AO/PWM records, which Open
        // does not fill. It is read at the start of each entry, so out::kType must be offset 0.
        if (code == kAoModule || code == kPwmModule)
            for (std::size_t n = first; n < first + kOutputsPerAoPwmModule; ++n)
                if (c.AoPwmData[n].Valid != 0)
                    c.AoPwmOutputValue[n] = daqmx::toRealValueMX(
                        c.AoPwmData[n].Raw, daqmx::ReadInt32(c.OutputSettings.data(), n * daqmx::output::kSize));
    }
}

void CMx100::Close()
{
    if (!Enable || !Connected)
        return;
    Mx100Context& c = *m_context;
    // With an error pending the stop commands are left out, but the handle is closed either way.
    if (ErrorCode == 0) {
        daqmx::setBackupMX(c.ConnectionHandle, 0, c.CFInfoWriteMode);
        daqmx::stopFIFOMX(c.ConnectionHandle);
    }
    daqmx::closeMX(c.ConnectionHandle);
    // Samples left over from this connection must not turn up in the next one.
    c.SampleQueue.clear();
    Connected = 0;
}

int CMx100::SendInit(int)
{
    return 0;
}

// Sends the buffers as they stand, so records have to be written into them first, as
// SendAoSettings does. Each step runs only if the one before succeeded, and the first failing code
// goes to ErrorText. Earlier steps are not undone.
bool CMx100::SendSettings()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    Mx100Context& c = *m_context;
    unsigned char* config = c.ConfigData.data();
    // The zero is written into the shared buffer itself and so stays there after the send.
    for (int slot = 0; slot < kSlots; ++slot)
        if (daqmx::ReadInt32(config, cfg::ModuleEntry(slot) + cfg::kModuleType) == cfg::kContinuedSlot)
            daqmx::WriteInt32(config, cfg::ModuleEntry(slot) + cfg::kModuleInterval, 0);
    daqmx::toStyleVersionMX(daqmx::ReadInt32(config, cfg::kStyle));
    const int handle = c.ConnectionHandle;
    int result = daqmx::setConfigDataMX(handle, config);
    // Output settings go before the values, since a raw value has a meaning only under its
    // output's range code.
    if (result == daqmx::kOk && c.HasAoPwmModule) {
        result = daqmx::setOutputMX(handle, c.OutputSettings.data());
        if (result == daqmx::kOk)
            result = daqmx::setAOPWMDataMX(handle, c.AoPwmData.data());
        if (result == daqmx::kOk)
            result = daqmx::setTransmitMX(handle, c.TransmitData.data());
    }
    if (result == daqmx::kOk)
        result = daqmx::setTimeOutMX(handle, kNoTimeout);
    if (result == daqmx::kOk)
        return true;
    ErrorText(result);
    return false;
}

bool CMx100::ShowSegment(int tens, int units)
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    // The tens digit comes first; the display is requested for 60000 milliseconds, one minute.
    const int digits[2] = { tens, units };
    int shown = 0;
    return daqmx::setSegmentMX(m_context->ConnectionHandle, kSegmentMode, kSegmentMilliseconds, digits, &shown)
        == daqmx::kOk;
}

// Keeps the connection alive while the driver has no channels to read.
void CMx100::DoIdleWork()
{
    if (!Enable || !Connected)
        return;
    // The answer is dropped and a failure is not reported, as only the exchange itself matters.
    unsigned char status[daqmx::kStatusSize] = {};
    daqmx::getStatusDataMX(m_context->ConnectionHandle, status);
}

bool CMx100::FormatCard()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    const int result = daqmx::formatCFMX(m_context->ConnectionHandle);
    if (result != daqmx::kOk)
        return FailWithMessage(result);
    // Formatting changes the card's figures, so the configuration is read again before they are
    // taken.
    daqmx::getConfigDataMX(m_context->ConnectionHandle, m_context->ConfigData.data());
    TakeCardFacts();
    return true;
}

bool CMx100::ApplyCardWriteMode()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    Mx100Context& c = *m_context;
    // Reading the configuration afresh means that only the write mode differs in what is sent
    // back, and it replaces whatever the buffer held. TakeCardFacts is not called here because it
    // would overwrite the mode about to be written.
    int result = daqmx::getConfigDataMX(c.ConnectionHandle, c.ConfigData.data());
    if (result != daqmx::kOk)
        return FailWithMessage(result);
    daqmx::WriteInt32(c.ConfigData.data(), cfg::kCardWriteMode, c.CFInfoWriteMode);
    result = daqmx::setConfigDataMX(c.ConnectionHandle, c.ConfigData.data());
    return result == daqmx::kOk || FailWithMessage(result);
}

// Makes its own connection for the one command, so the driver must be closed beforehand; otherwise
// Open fails with ErrorCode -3.
bool CMx100::InitializeUnit(int kind)
{
    if (!Enable)
        return true;
    if (!Open())
        return false;
    const int result = daqmx::initSystemMX(m_context->ConnectionHandle, kind);
    // Read while the handle is still open, so that the buffer follows the initialisation. The
    // command's own result is kept aside and reported after Close.
    daqmx::getConfigDataMX(m_context->ConnectionHandle, m_context->ConfigData.data());
    Close();
    return result == daqmx::kOk || FailWithMessage(result);
}

// The constant false lets callers fail in one expression, as in "result == kOk ||
// FailWithMessage(result)". ErrorCode is left to the caller; Open sets it before calling.
bool CMx100::FailWithMessage(int result)
{
    ErrorMessage = daqmx::getErrorMessageMX(result);
    return false;
}
