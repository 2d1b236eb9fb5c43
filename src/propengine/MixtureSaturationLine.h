#pragma once
// The bubble line (kph 1, the liquid's states) or the dew line (kph 2, the
// vapour's) of a composition, sampled from the lowest temperature up to the
// critical region, and the searches along it by density, enthalpy or entropy.

#include "propengine/FlashResult.h"
#include "propengine/MixtureFlash.h"
#include "propengine/SaturationCurve.h"

#include <cmath>
#include <vector>

namespace propengine {

class MixtureSaturationLine {
public:
    // PropertyError (no saturation root) when not one sample converges.
    MixtureSaturationLine(const MixtureFlash& flash, const Composition& z, int kph);

    // The state of the line whose phase has density D.
    SaturationRoot AtDensity(double D) const;
    // Every state of the line with that enthalpy or entropy, by rising temperature.
    std::vector<SaturationRoot> AtCaloric(Caloric kind, double value) const;
    // The line's phase density at T between two samples: by linear
    // interpolation, or solved from the nearer sample; NaN outside the
    // samples and in their last interval, where the line bends fastest.
    double InterpolatedDensity(double T) const;
    // The line's pressure at T, ln p linear in T between two samples; NaN
    // where InterpolatedDensity is.
    double InterpolatedPressure(double T) const;
    double DensityAt(double T) const;
    // The temperature where the interpolated pressure is p, NaN where the
    // samples InterpolatedPressure uses do not reach it.
    double InterpolatedTemperature(double p) const;
    // The line's enthalpy, entropy or energy at T, linear between two
    // samples; NaN where InterpolatedDensity is.
    double InterpolatedCaloric(double T, Caloric kind) const;
    // The line's state at p solved from the sample nearest in pressure;
    // PropertyError where the samples do not reach p or it does not converge.
    MixtureSaturation AtPressure(double p) const;
    // The sample nearest in pressure to p among those AtPressure starts
    // from; null where they do not reach p.
    const MixtureSaturation* NearestSample(double p) const;
    // The highest sample the interpolations use; null without one.
    const MixtureSaturation* HighestSample() const;
    // The dew line's highest temperature (the cricondentherm): above it the
    // composition is one phase at every pressure. NaN for the bubble line
    // and where it was not found.
    double HighestTemperature() const { return highest_; }

private:
    struct Sample {
        MixtureSaturation sat;
        MixtureFlashResult state; // the line's own phase
    };
    Sample At(double T, const MixtureSaturation& start) const;
    double PhaseDensity(const MixtureSaturation& sat) const;
    double SearchHighestTemperature() const;
    // The index i of the samples i, i + 1 about T, or -1.
    long IntervalOf(double T) const;
    // The same for the pressure p, searched from the lowest sample.
    long PressureIntervalOf(double p) const;
    static double CaloricOf(const Sample& sample, Caloric kind);
    // valueOf of the samples about T, taken linearly in T between them; NaN where no samples lie about T.
    template <class ValueOf> double AlongTemperature(double T, ValueOf valueOf) const;
    SaturationRoot Root(const Sample& sample) const;
    template <class Value>
    std::vector<SaturationRoot> Roots(Value value, double target) const;

    const MixtureFlash& flash_;
    Composition z_;
    int kph_;
    std::vector<Sample> samples_;
    double highest_ = std::nan("");
};

} // namespace propengine
