#include "drivers/dx_plc/DXSeriesContext.h"

DXSeriesContext::DXSeriesContext()
{
    for (int model = 0; model < DXSeriesModels::kModelCount; ++model) {
        ChannelsByModel[static_cast<std::size_t>(model)] = DXSeriesModels::kModels[model].Channels;
        MathByModel[static_cast<std::size_t>(model)] = DXSeriesModels::kModels[model].MathChannels;
    }
}
