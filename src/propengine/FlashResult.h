#pragma once
// The outputs of a flash: the state, both saturated densities (a
// single-phase state's own density outside the dome) and the quality: -998
// liquid, 998 vapour, 999 above Tc, 0..1 (molar) in the dome, where cv, cp
// and w, undefined for the mixture of phases, are 0.

namespace propengine {

struct FlashResult {
    double T = 0;
    double p = 0;
    double D = 0;
    double Dl = 0;
    double Dv = 0;
    double q = 0;
    double e = 0;
    double h = 0;
    double s = 0;
    double cv = 0;
    double cp = 0;
    double w = 0;
    // 0, or the warning of a state outside the equation's limits.
    int warning = 0;
};

// A density within this share of a saturated one is that saturated state,
// not a state inside the dome.
constexpr double kSaturatedMargin = 1e-7;

constexpr double kLiquidQuality = -998;
constexpr double kVaporQuality = 998;
constexpr double kSupercriticalQuality = 999;

// The three caloric properties a flash may take as its second input.
enum class Caloric { Enthalpy, Entropy, Energy };

} // namespace propengine
