#pragma once
// The flashes of a blend's pseudo-pure equation. Its two-phase states at a
// pressure lie between the bubble liquid and the dew vapour of that pressure:
// the lever rule (molar) for volume, e, h and s, and the temperature rising
// with the quality from the bubble to the dew temperature, so the isotherms
// slope inside the dome.

#include "propengine/FlashResult.h"
#include "propengine/GlideLine.h"
#include "propengine/PureFluid.h"
#include "propengine/SaturationCurve.h"
#include "propengine/SinglePhaseSolver.h"

#include <functional>

namespace propengine {

class Flash;
enum class Root;

class GlideFlash {
public:
    // flash gives the single-phase states and the isotherm searches, curve
    // the branches of the dome.
    GlideFlash(const PureFluid& fluid, const Flash& flash, const SaturationCurve& curve);

    FlashResult TP(double T, double p, bool& undecided) const;
    FlashResult TD(double T, double D) const;
    bool WithinDome(double T, double D) const;
    FlashResult TX(double T, Caloric kind, double value, Root root) const;
    FlashResult TS(double T, double s) const;
    FlashResult TQ(double T, double q) const;
    FlashResult PD(double p, double D) const;
    FlashResult PX(double p, Caloric kind, double value) const;
    FlashResult PQ(double p, double q) const;
    FlashResult DX(double D, Caloric kind, double value) const;

private:
    // The two-phase state of quality q between the ends of one pressure.
    FlashResult TwoPhase(const GlideEnds& ends, double q) const;
    // The pressure of the two-phase state (T, q), between the dew and the
    // bubble pressure of T.
    double PressureAt(double T, double q) const;
    // The two-phase state at T whose property (of the result) equals value,
    // between the ends' values xl (q = 0) and xv (q = 1).
    FlashResult TwoPhaseOf(double T, const std::function<double(const FlashResult&)>& property, double value,
        double xl, double xv) const;
    bool InDome(double T) const;
    bool Between(double value, double xl, double xv, double scale) const;

    const PureFluid& fluid_;
    const Flash& flash_;
    const SaturationCurve& curve_;
    GlideLine line_;
    SinglePhaseSolver single_;
};

} // namespace propengine
