#pragma once
// A mixture's state from its pressure and enthalpy or entropy, guided by the
// composition's kept bubble and dew lines: one phase by Newton on the
// temperature along the isobar from the line it lies beyond, two phases by
// a bracketed secant on the vapour fraction between the bubble and the dew
// point at that pressure (the lever rule on their values as its first step).
// Where the lines cannot guide (above their pressures, near the critical
// region, an energy) it answers false and the full flash decides.

#include "propengine/KeptDome.h"
#include "propengine/MixtureDensitySolver.h"
#include "propengine/MixtureFlash.h"

namespace propengine {

class IsobarFlash {
public:
    IsobarFlash(const MixtureFlash& flash, const KeptDome& dome, const Composition& z);

    bool PX(double p, Caloric kind, double value, MixtureFlashResult& found) const;

private:
    // From the lines' interpolated ends at p, accepted where the state lies
    // clear of the lines.
    bool ClearOfLines(double p, Caloric kind, double value, MixtureFlashResult& found) const;
    // Above the lines' pressures from the bubble line's highest sample: the
    // liquid, or the one phase above the dew line's highest temperature.
    bool AboveLines(double p, Caloric kind, double value, MixtureFlashResult& found) const;
    // From the bubble and dew points solved at p.
    bool FromSaturation(double p, Caloric kind, double value, MixtureFlashResult& found) const;
    bool Branch(double p, Caloric kind, double value, Phase phase, double T, double D,
        MixtureFlashResult& found) const;
    bool LeastGibbs(double p, const MixtureFlashResult& found) const;
    // A liquid denser and a vapour lighter than the reducing density.
    bool OnBranch(Phase phase, const MixtureFlashResult& state) const;
    // The dome's ends at p, or the kept samples nearest them: the states the
    // search starts from, their values and temperatures.
    struct DomeEnds {
        const MixtureSaturation& bubble;
        const MixtureSaturation& dew;
        double atBubble, atDew;
        double Tbubble, Tdew;
    };
    bool InDome(double p, Caloric kind, double value, const DomeEnds& ends, MixtureFlashResult& found) const;
    static MixtureSaturation BlendedStart(const MixtureSaturation& bubble, const MixtureSaturation& dew, double beta);
    double Scale(Caloric kind) const;
    static double ValueOf(const FlashResult& state, Caloric kind);

    const MixtureFlash& flash_;
    KeptDome dome_;
    const Composition& z_;
    MixtureDensitySolver densities_;
    double reducingDensity_;
};

} // namespace propengine
