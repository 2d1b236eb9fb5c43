#pragma once
// The flashes of a mixture of overall composition z: a state from any two of
// T, p, D, e, h, s and q (molar), single-phase or split into a liquid and a
// vapour of their own compositions. TP decides by the stability test; the
// others find their state between the bubble and the dew line.

#include "propengine/Flash.h"
#include "propengine/FlashResult.h"
#include "propengine/MixtureDensitySolver.h"
#include "propengine/MixtureModel.h"
#include "propengine/PhaseEquilibrium.h"
#include "propengine/StabilityTest.h"

#include <functional>

namespace propengine {

struct MixtureFlashResult {
    FlashResult state;
    // Single phase: both the overall composition.
    Composition xl;
    Composition xv;
};

class MixtureFlash {
public:
    explicit MixtureFlash(const MixtureModel& model);

    const PhaseEquilibrium& Equilibrium() const { return equilibrium_; }
    const MixtureModel& Model() const { return model_; }
    // The highest of the components' lowest temperatures: below it a
    // component's equation is extrapolated far from its data.
    double LowestSearchTemperature() const;

    MixtureFlashResult TP(double T, double p, const Composition& z) const;
    // The state at (T, p) of the phase known to be the stable one there (a
    // state clear of the saturation lines): no stability test. guess: a
    // density on that phase's branch, or 0.
    MixtureFlashResult TPOfPhase(double T, double p, const Composition& z, Phase phase, double guess = 0) const;
    // The state at (T, p) where the composition cannot split (above its
    // cricondentherm): the root of least Gibbs energy, no stability test.
    MixtureFlashResult TPUnsplit(double T, double p, const Composition& z) const;
    MixtureFlashResult TD(double T, double D, const Composition& z) const;
    // Whether (T, D) lies between the dew vapour and the bubble liquid,
    // clear of both by more than rounding (kSaturatedMargin); where those are
    // not found, whether (T, D) is other than the stable state at its own
    // pressure.
    bool WithinDome(double T, double D, const Composition& z) const;
    MixtureFlashResult TX(double T, Caloric kind, double value, Root root, const Composition& z) const;
    MixtureFlashResult TQ(double T, double q, const Composition& z) const;
    MixtureFlashResult PD(double p, double D, const Composition& z) const;
    MixtureFlashResult PX(double p, Caloric kind, double value, const Composition& z) const;
    MixtureFlashResult PQ(double p, double q, const Composition& z) const;
    MixtureFlashResult DX(double D, Caloric kind, double value, const Composition& z) const;
    MixtureFlashResult HS(double h, double s, const Composition& z) const;

    // The state of a saturation or two-phase result (lever rule, molar).
    MixtureFlashResult TwoPhase(const MixtureSaturation& sat, const Composition& z) const;
    MixtureFlashResult Single(double T, double D, const Composition& z) const;
    // The two-phase state at (T, p) started between the bubble and dew states.
    MixtureSaturation Between(double T, double p, const Composition& z, const MixtureSaturation& bubble,
        const MixtureSaturation& dew, double along) const;

private:
    // The bubble and the dew state at T (or at p); false where either fails
    // (above the dome, in the critical region).
    bool DomeAtTemperature(double T, const Composition& z, MixtureSaturation& bubble, MixtureSaturation& dew) const;
    bool DomeAtPressure(double p, const Composition& z, MixtureSaturation& bubble, MixtureSaturation& dew) const;
    // The bubble and dew states at T for a state of density D; false where
    // the dome does not reach T.
    bool DomeFor(double T, double D, const Composition& z, MixtureSaturation& bubble, MixtureSaturation& dew) const;
    MixtureFlashResult SingleTP(double T, double p, const Composition& z, Phase phase, double& guess) const;
    // The single-phase state of (h, s), or of p and a caloric value, by
    // Newton in (ln T, ln D) from the nearest of a few starts; true when it
    // converges to the stable state at its own pressure.
    using SingleMisfit = std::function<void(const ThermoState&, double f[2], double J[2][2])>;
    bool SingleNewton(const Composition& z, const SingleMisfit& misfit, double& T, double& D) const;
    bool StableSingle(double T, double D, const Composition& z, MixtureFlashResult& found) const;
    bool SingleHS(double h, double s, const Composition& z, MixtureFlashResult& found) const;
    bool SinglePX(double p, Caloric kind, double value, const Composition& z, MixtureFlashResult& found) const;
    MixtureFlashResult SearchPX(double p, Caloric kind, double value, const Composition& z) const;
    double Scale(Caloric kind, const Composition& z) const;
    static double ValueOf(const FlashResult& r, Caloric kind);
    // The root of g in [lo, hi]; PropertyError where g keeps its sign.
    static double RootBetween(const std::function<double(double)>& g, double lo, double hi, double glo, double ghi,
        const char* what);
    static double RootBetween(const std::function<double(double)>& g, double lo, double hi, const char* what);
    // The root of g between from and to, bracketed by steps from from that
    // double in length (the root lies near from more often than not); a
    // step where g fails is halved.
    static double RootFrom(
        const std::function<double(double)>& g, double from, double gFrom, double to, const char* what);
    MixtureFlashResult Finish(MixtureFlashResult result, const Composition& z) const;
    void Limits(const Composition& z, double& Tmin, double& Tmax, double& pmax) const;
    double LeastGibbsDensity(double T, double p, const Composition& z) const;

    const MixtureModel& model_;
    PhaseEquilibrium equilibrium_;
    MixtureDensitySolver densities_;
    StabilityTest stability_;
};

} // namespace propengine
