#include "sim/smartdac/SmartDacSimConfig.h"

#include "core/TextUtility.h"

namespace zmosim {

namespace {

struct ModuleChannels {
    const char* Head;
    int Count;
};

// By the leading text of the module's name, as the unit reports it.
const ModuleChannels kModuleChannels[] = { { "GX90XA-10-", 10 }, { "GX90XD-16-", 16 }, { "GX90YD-06-", 6 },
    { "GX90WD", 14 }, { "GX90XP-10-", 10 }, { "GX90YA-04", 4 } };

int ChannelsOf(const std::string& module)
{
    for (const ModuleChannels& kind : kModuleChannels) {
        if (module.rfind(kind.Head, 0) == 0)
            return kind.Count;
    }
    return 0;
}

} // namespace

void SmartDacSimConfig::Fit(int position, const std::string& module, int decimals)
{
    Modules[position] = module;
    const int unit = position < 10 ? 0 : (position - 10) / 6 + 1;
    const int slot = position < 10 ? position : (position - 10) % 6;
    for (int n = 1; n <= ChannelsOf(module); ++n)
        Channels.push_back({ 'N', FormatText("%04d", unit * 1000 + slot * 100 + n), "", decimals });
}

} // namespace zmosim
