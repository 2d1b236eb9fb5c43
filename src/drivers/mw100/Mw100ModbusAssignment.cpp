#include "drivers/mw100/Mw100ModbusAssignment.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"
#include "drivers/mw100/CMw100MathSettings.h"
#include "drivers/mw100/CMw100ModbusSettings.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Mw100ModbusAssignment {
namespace {

using Commands = std::array<ModbusCommandRecord, CMw100ModbusSettings::kCommands>;

struct Span {
    int Count;
    const char* Register;
};

void Reset(CMw100ModbusSettings& settings)
{
    settings.MasterCommands.fill(ModbusCommandRecord());
    settings.ClientCommands.fill(ModbusCommandRecord());
    settings.Servers.fill(ModbusServerRecord());
}

// A command per span, at the running command index and channel count.
void AddCommands(Commands& commands, int unit, const std::vector<Span>& spans, int& command, int& channels)
{
    for (const Span& span : spans) {
        if (command >= CMw100ModbusSettings::kCommands)
            return;
        ModbusCommandRecord& record = commands[static_cast<std::size_t>(command++)];
        record.Fields = { "READ", FormatText("%d", unit), span.Register, "FLOAT_L", FormatText("C%03d", channels + 1),
            FormatText("C%03d", channels + span.Count) };
        channels += span.Count;
    }
}

bool IsMw100(CV4Logger* driver)
{
    return driver != nullptr && driver->GetLoggerType() == DeviceKind::Mw100;
}

} // namespace

// Servers follow the units' places in the list, so each client command's
// server number finds its server.
void AssignCommands(CMw100ModbusSettings& settings, const CAllLogger& devices)
{
    Reset(settings);
    int command = 0;
    int channels = 0;
    for (int unit = 1; unit < devices.GetCount(); ++unit) {
        CV4Logger* driver = devices.GetLogger(unit);
        if (!IsMw100(driver))
            continue;
        std::vector<Span> spans = { { driver->GetChannelMax(), "31001" } };
        if (driver->GetCalcChannelMax() > 0)
            spans.push_back({ driver->GetCalcChannelMax(), "34001" });
        if (settings.Master != 0)
            AddCommands(settings.MasterCommands, unit, spans, command, channels);
        if (settings.Client == 0)
            continue;
        AddCommands(settings.ClientCommands, unit, spans, command, channels);
        if (unit - 1 < CMw100ModbusSettings::kServers)
            settings.Servers[static_cast<std::size_t>(unit - 1)].Fields = { driver->GetConnectionText(), "502", "255" };
    }
}

int AssignCalcChannels(CMw100MathSettings& math, int first, const CAllLogger& devices)
{
    const int last = CMw100MathSettings::kChannels;
    int next = std::clamp(first, 0, last);
    for (int channel = next; channel < last; ++channel)
        math.Channels[static_cast<std::size_t>(channel)].Mode = 0;
    int number = 1;
    for (int unit = 1; unit < devices.GetCount() && next < last; ++unit) {
        CV4Logger* driver = devices.GetLogger(unit);
        if (!IsMw100(driver))
            continue;
        const int channels = driver->GetChannelMax() + driver->GetCalcChannelMax();
        for (int s = 0; s < channels && next < last; ++s, ++number) {
            if (driver->GetChannelMode(s) == "SKIP")
                continue;
            const bool scaled = driver->IsChannelScaled(s);
            CalcChannelRecord& record = math.Channels[static_cast<std::size_t>(next++)];
            record.Mode = 1;
            record.Formula = FormatText("C%03d", number);
            record.Flp = scaled ? driver->GetChannelScaleDecimals(s) : driver->GetChannelRangeDecimals(s);
            record.Min = scaled ? driver->GetChannelScaleMin(s) : driver->GetChannelRangeMin(s);
            record.Max = scaled ? driver->GetChannelScaleMax(s) : driver->GetChannelRangeMax(s);
            record.Unit = driver->GetChannelUnit(s);
        }
    }
    return next;
}

} // namespace Mw100ModbusAssignment
