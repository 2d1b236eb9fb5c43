#pragma once
// A saturation or two-phase state of a mixture: the vapour fraction beta
// (molar) and each phase's density and composition at (T, p).

#include "propengine/MixtureModel.h"

namespace propengine {

struct MixtureSaturation {
    double T = 0;
    double p = 0;
    double beta = 0;
    double Dl = 0;
    double Dv = 0;
    Composition xl;
    Composition xv;
};

} // namespace propengine
