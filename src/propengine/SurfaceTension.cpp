#include "propengine/SurfaceTension.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <cmath>
#include <string>

namespace propengine {

double SurfaceTension::At(double T) const
{
    const SurfaceTensionData& block = fluid_.surfaceTension;
    if (!block.Present())
        throw PropertyError(kRefpropNoSurfaceTension, "the data give no surface tension of " + fluid_.name);
    if (!(T < block.Tc))
        throw PropertyError(kRefpropAboveSurfaceTc, "no surface tension at or above " + ErrorNumber(block.Tc) + " K");
    const double theta = 1 - T / block.Tc;
    double sigma = 0;
    for (size_t i = 0; i < block.a.size(); ++i)
        sigma += block.a[i] * std::pow(theta, block.n[i]);
    return sigma;
}

double SurfaceTension::OfMixture(
    const std::vector<const FluidData*>& components, const std::vector<double>& x, double T)
{
    double sigma = 0;
    bool below = false;
    for (size_t i = 0; i < components.size(); ++i) {
        try {
            sigma += x[i] * SurfaceTension(*components[i]).At(T);
            below = true;
        } catch (const PropertyError& error) {
            if (error.Code() != kRefpropAboveSurfaceTc)
                throw;
        }
    }
    if (!below)
        throw PropertyError(kRefpropAboveSurfaceTc, "every component is at or above its surface tension's Tc");
    return sigma;
}

} // namespace propengine
