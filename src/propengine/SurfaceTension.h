#pragma once
// Surface tension in N/m: sigma = sum a (1 - T/Tc)^n with the block's own
// Tc; a mixture's is sum x_i sigma_i(T), a component at or above its Tc
// adding 0.

#include "propengine/FluidData.h"

#include <vector>

namespace propengine {

class SurfaceTension {
public:
    explicit SurfaceTension(const FluidData& fluid) : fluid_(fluid) {}

    // PropertyError 183 without a block, 184 at or above its Tc.
    double At(double T) const;
    // PropertyError 183 where a component lacks its block, 184 where every
    // component is at or above its Tc.
    static double OfMixture(const std::vector<const FluidData*>& components, const std::vector<double>& x, double T);

private:
    const FluidData& fluid_;
};

} // namespace propengine
