#pragma once
// The dome of a composition as its kept bubble and dew lines show it: which
// side of it a state at (T, p) lies on, clear of both lines by a screen that
// covers their interpolation. Near the lines, between their ends and the
// dew line's highest temperature the answer is Unknown and a full flash
// with its stability test decides.

#include "propengine/MixtureSaturationLine.h"

namespace propengine {

enum class SideOfDome { Liquid, Vapor, AboveDome, Unknown };

class KeptDome {
public:
    KeptDome(const MixtureSaturationLine& bubble, const MixtureSaturationLine& dew) : bubble_(bubble), dew_(dew) {}

    const MixtureSaturationLine& Bubble() const { return bubble_; }
    const MixtureSaturationLine& Dew() const { return dew_; }

    // The liquid above both lines' pressures at T, the vapour below them,
    // and either above the dew line's highest temperature.
    SideOfDome Side(double T, double p) const;

private:
    const MixtureSaturationLine& bubble_;
    const MixtureSaturationLine& dew_;
};

} // namespace propengine
