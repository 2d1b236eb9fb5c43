#include "drivers/mw100/CMw100MathSettings.h"

namespace {

constexpr int kNewChannelDecimals = 2;
constexpr double kNewChannelMax = 100.0;

} // namespace

CMw100MathSettings::CMw100MathSettings()
{
    for (CalcChannelRecord& channel : Channels) {
        channel.Decimals = kNewChannelDecimals;
        channel.Max = kNewChannelMax;
    }
}
