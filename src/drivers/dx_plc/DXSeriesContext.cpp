#include "drivers/dx_plc/DXSeriesContext.h"

#include <cstdlib>

DXSeriesContext::DXSeriesContext()
{
    for (int model = 0; model < DXSeriesModels::kModelCount; ++model) {
        ChannelsByModel[static_cast<std::size_t>(model)] = DXSeriesModels::kModels[model].Channels;
        MathByModel[static_cast<std::size_t>(model)] = DXSeriesModels::kModels[model].MathChannels;
    }
}

int DXSeriesContext::RecorderPort()
{
    constexpr long kHighestPort = 65535;
    const char* named = std::getenv("ZMO_DX_PORT");
    if (named == nullptr)
        return kDefaultPort;
    const long port = std::strtol(named, nullptr, 10);
    return port > 0 && port <= kHighestPort ? static_cast<int>(port) : kDefaultPort;
}
