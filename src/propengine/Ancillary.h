#pragma once
// A saturation ancillary: a correlation along the saturation line that gives
// start values to the solvers, never a result.

#include "propengine/FluidData.h"

namespace propengine {

class Ancillary {
public:
    Ancillary() = default;
    explicit Ancillary(const AncillaryData& data);

    double operator()(double T) const;

private:
    enum class Form { Exponential, Linear, Rational };

    Form form_ = Form::Linear;
    AncillaryData data_;
};

} // namespace propengine
