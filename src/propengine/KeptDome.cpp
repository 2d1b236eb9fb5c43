#include "propengine/KeptDome.h"

namespace propengine {

namespace {

constexpr double kLineScreen = 0.02; // of the lines' pressures
constexpr double kTopScreen = 0.01; // of the dew line's highest temperature

} // namespace

SideOfDome KeptDome::Side(double T, double p) const
{
    if (T > dew_.HighestTemperature() * (1 + kTopScreen))
        return SideOfDome::AboveDome;
    const double bubble = bubble_.InterpolatedPressure(T);
    const double dew = dew_.InterpolatedPressure(T);
    if (p > bubble * (1 + kLineScreen) && p > dew * (1 + kLineScreen))
        return SideOfDome::Liquid;
    if (p < dew * (1 - kLineScreen) && p < bubble * (1 - kLineScreen))
        return SideOfDome::Vapor;
    return SideOfDome::Unknown;
}

} // namespace propengine
