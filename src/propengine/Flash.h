#pragma once
// The flashes of a pure fluid: a state from any two of T, p, D, e, h, s and
// q, single-phase or inside the dome (lever rule, molar).

#include "propengine/DensitySolver.h"
#include "propengine/FlashResult.h"
#include "propengine/PureFluid.h"
#include "propengine/SaturationCurve.h"
#include "propengine/SaturationSolver.h"
#include "propengine/SinglePhaseSolver.h"

#include <memory>
#include <vector>

namespace propengine {

// Root choice of the temperature flashes with h, s or e.
enum class Root { Denser, Lighter, Stable };

class GlideFlash;

class Flash {
public:
    Flash(const PureFluid& fluid, const SaturationCurve& curve);
    ~Flash();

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

    // The single state (T, D) with the quality given, or with the one its
    // side of the critical point gives.
    FlashResult Single(double T, double D, double q) const;
    FlashResult SingleAt(double T, double D) const;
    // Every result's finite check and extrapolation warning.
    FlashResult Finish(FlashResult result) const;
    // The single-phase roots of X(T, D) = value for D in [from, to].
    void ScanIsotherm(double T, Caloric kind, double value, double from, double to, std::vector<double>& roots) const;
    // The temperature flash's answer among its candidates; vaporSide: with no
    // two-phase candidate, the value lies beyond the saturated vapour's.
    FlashResult ChooseRoot(std::vector<FlashResult> candidates, Root root, bool vaporSide) const;
    double LowT() const;
    double HighT() const;

private:
    FlashResult TwoPhase(const SaturationState& sat, double q) const;
    FlashResult TwoPhaseByVolume(const SaturationState& sat, double D) const;
    // The size of a caloric value at T, for tolerances.
    double Scale(Caloric kind, double T) const;
    bool InDomeAtTmin(double D) const;
    FlashResult TS(double T, double s) const;
    bool ClearOfDome(double p, Caloric kind, double value, FlashResult& result) const;

    const PureFluid& fluid_;
    const SaturationCurve& curve_;
    SaturationSolver saturation_;
    DensitySolver densities_;
    SinglePhaseSolver single_;
    // A blend's pseudo-pure equation: its flashes between the bubble and
    // the dew line.
    std::unique_ptr<GlideFlash> glide_;
};

} // namespace propengine
