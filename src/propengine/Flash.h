#pragma once
// The flashes of a pure fluid: a state from any two of T, p, D, e, h, s and
// q, single-phase or inside the dome (lever rule, molar).

#include "propengine/DensitySolver.h"
#include "propengine/FlashResult.h"
#include "propengine/PureFluid.h"
#include "propengine/SaturationCurve.h"
#include "propengine/SaturationSolver.h"
#include "propengine/SinglePhaseSolver.h"

namespace propengine {

// Root choice of the temperature flashes with h, s or e.
enum class Root { Denser, Lighter, Stable };

class Flash {
public:
    Flash(const PureFluid& fluid, const SaturationCurve& curve);

    // Phase undecided (p within 1e-6 of psat) is reported through undecided.
    FlashResult TP(double T, double p, bool& undecided) const;
    FlashResult TD(double T, double D) const;
    // Whether (T, D) lies inside the dome, clear of both saturated
    // densities by more than kSaturatedMargin.
    bool WithinDome(double T, double D) const;
    FlashResult TX(double T, Caloric kind, double value, Root root) const;
    FlashResult TQ(double T, double q) const;
    FlashResult PD(double p, double D) const;
    FlashResult PX(double p, Caloric kind, double value) const;
    FlashResult PQ(double p, double q) const;
    FlashResult DX(double D, Caloric kind, double value) const;
    FlashResult HS(double h, double s) const;

private:
    FlashResult Single(double T, double D, double q) const;
    FlashResult SingleAt(double T, double D) const;
    FlashResult TwoPhase(const SaturationState& sat, double q) const;
    FlashResult TwoPhaseByVolume(const SaturationState& sat, double D) const;
    FlashResult Finish(FlashResult result) const;
    double LowT() const;
    double HighT() const;
    // The size of a caloric value at T, for tolerances.
    double Scale(Caloric kind, double T) const;
    bool InDomeAtTmin(double D) const;
    FlashResult TS(double T, double s) const;
    bool ClearOfDome(double p, Caloric kind, double value, FlashResult& result) const;
    // The single-phase roots of X(T, D) = value for D in [from, to].
    void ScanIsotherm(double T, Caloric kind, double value, double from, double to, std::vector<double>& roots) const;

    const PureFluid& fluid_;
    const SaturationCurve& curve_;
    SaturationSolver saturation_;
    DensitySolver densities_;
    SinglePhaseSolver single_;
};

} // namespace propengine
