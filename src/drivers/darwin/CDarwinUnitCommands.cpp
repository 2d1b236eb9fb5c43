// The unit operations of the unit settings dialog: initialising,
// reconstructing and reading the configuration, and reading the command DO,
// alarm and system settings, each on a line of its own.

#include "drivers/darwin/CDarwin.h"

#include "drivers/darwin/CDarwinTs2Info.h"
#include "drivers/darwin/CDarwinTs9Info.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinUnitSettings.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"

#include <algorithm>

namespace {

constexpr int kInitialise = 1;
constexpr int kReconstruct = 2;
constexpr int kReadConfiguration = 3;
constexpr int kSystemCommandTimeout = 60;
constexpr int kLineTimeout = 10;

} // namespace

bool CDarwin::RunSystemCommand(int kind)
{
    if (m_context->PortCmdMode != 0) {
        win::AfxMessageBox(kSettingRefusedMessage, MB_OK);
        return true;
    }
    if (!Open())
        return false;
    bool result = false;
    if (kind == kReadConfiguration) {
        result = ReadUnitConfiguration();
    } else if (kind == kReconstruct || kind == kInitialise) {
        SetTimeout(kSystemCommandTimeout);
        if (!SendAcknowledged(kind == kReconstruct ? "RS0\r\n" : "RC0\r\n")) {
            Close();
            return false;
        }
        SetTimeout(kLineTimeout);
        result = kind == kReconstruct ? ReadUnitConfiguration() : true;
    }
    Close();
    return result;
}

bool CDarwin::ReadCommandAlarmSettings(DarwinUnitSettings& settings)
{
    if (m_context->PortCmdMode != 0)
        return true;
    const win::CWaitCursor wait;
    if (!Open())
        return false;
    CDarwinTs2Info list;
    CDarwinTs9Info system;
    if (ReadTs2Info(list, CalcEnable) < 0 || ReadTs9Info(system) < 0) {
        Close();
        return false;
    }
    settings.DoCode = 0;
    settings.DoValue = 0;
    if (system.DoUnitMain >= 1) {
        settings.DoCode = 1;
        settings.DoValue = system.DoUnitMain;
    } else {
        const int* unit = std::find_if(
            std::begin(system.DoUnit), std::end(system.DoUnit), [](int value) { return value > 0; });
        if (unit != std::end(system.DoUnit)) {
            settings.DoCode = static_cast<int>(unit - std::begin(system.DoUnit)) + 2;
            settings.DoValue = *unit;
        }
    }
    settings.RateUpInterval = system.RateUpInterval;
    settings.RateDownInterval = system.RateDownInterval;
    settings.Hysteresis = system.Hysteresis;
    settings.AlarmHold = system.AlarmHold;
    // By the driver's own channel numbers, so that what is shown and sent back
    // belongs to the same channel even when the unit lists other channels.
    const int channels = std::min(ChannelMax, DarwinUnitSettings::kChannels);
    for (int k = 0; k < channels; ++k) {
        const int index = ChannelToIndex(GetChannelNumber(k));
        settings.Burnout[k] = index >= 0 ? system.Burnout[index] : 0;
    }
    settings.ScanInterval = system.ScanInterval;
    settings.FilterOn = system.FilterOn;
    std::copy(std::begin(system.IntegrationTime), std::end(system.IntegrationTime), std::begin(settings.IntegrationTime));
    Close();
    return true;
}
