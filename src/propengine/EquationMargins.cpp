#include "propengine/EquationMargins.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <cmath>

namespace propengine {

namespace {

constexpr double kLowestTemperatureShare = 0.5;
constexpr double kHighestTemperatureFactor = 2;
constexpr double kHighestPressureFactor = 10;

} // namespace

EquationMargins EquationMargins::Of(const FluidData& data)
{
    return { data.Ttriple > 0 ? data.Ttriple : data.Tmin, data.Tmax, data.pmax };
}

void EquationMargins::RequireTemperature(double T) const
{
    if (!std::isfinite(T) || T <= 0)
        throw PropertyError(kRefpropInputOutOfRange, "the temperature must be positive and finite");
    if (T < kLowestTemperatureShare * Ttriple_)
        throw PropertyError(kRefpropFarOutside, "temperature " + ErrorNumber(T)
                + " K is below half the triple-point temperature (" + ErrorNumber(Ttriple_) + " K): far outside the equation");
    if (Tmax_ > 0 && T > kHighestTemperatureFactor * Tmax_)
        throw PropertyError(kRefpropFarOutside, "temperature " + ErrorNumber(T)
                + " K is above twice the upper temperature limit (" + ErrorNumber(Tmax_) + " K): far outside the equation");
}

void EquationMargins::RequirePressure(double p) const
{
    if (!std::isfinite(p))
        throw PropertyError(kRefpropNonFinite, "the pressure is not finite");
    if (pmax_ > 0 && p > kHighestPressureFactor * pmax_)
        throw PropertyError(kRefpropFarOutside, "pressure " + ErrorNumber(p)
                + " kPa is above ten times the upper pressure limit (" + ErrorNumber(pmax_) + " kPa): far outside the equation");
}

} // namespace propengine
