#include "propengine/Ancillary.h"

#include <algorithm>
#include <cmath>

namespace propengine {

Ancillary::Ancillary(const AncillaryData& data) : data_(data)
{
    if (data.form == "rational_polynomial")
        form_ = Form::Rational;
    else if (data.form == "rhoLnoexp")
        form_ = Form::Linear;
    else
        form_ = Form::Exponential;
}

double Ancillary::operator()(double T) const
{
    if (form_ == Form::Rational) {
        double numerator = 0, denominator = 0, power = 1;
        for (size_t i = 0; i < std::max(data_.a.size(), data_.b.size()); ++i, power *= T) {
            numerator += i < data_.a.size() ? data_.a[i] * power : 0;
            denominator += i < data_.b.size() ? data_.b[i] * power : 0;
        }
        return numerator / denominator;
    }
    // Above the ancillary's own critical temperature the correlation stops.
    const double theta = std::max(0.0, 1 - T / data_.reducingT);
    double sum = 0;
    for (size_t i = 0; i < data_.n.size(); ++i)
        sum += data_.n[i] * std::pow(theta, data_.t[i]);
    if (form_ == Form::Linear)
        return data_.reducingValue * (1 + sum);
    const double factor = data_.usingTauR ? data_.reducingT / T : 1;
    return data_.reducingValue * std::exp(factor * sum);
}

} // namespace propengine
