#include "propengine/SublimationLine.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>

namespace propengine {

namespace {

constexpr int kSublimationSteps = 100;
constexpr double kSublimationTolerance = 1e-15;
constexpr double kSublimationEndSlack = 1e-12;

double SublimationScalar(const ModelPart& part, const char* name) { return part.terms.Find(name)->front(); }

} // namespace

SublimationLine::SublimationLine(std::vector<ModelPart> parts) : parts_(std::move(parts))
{
    if (parts_.empty())
        return;
    const double a = SublimationScalar(parts_.front(), "T_min"), b = SublimationScalar(parts_.front(), "T_max");
    Tlow_ = std::min(a, b);
    Thigh_ = std::max(a, b);
}

void SublimationLine::RequireLine() const
{
    if (parts_.empty())
        throw PropertyError(kRefpropNoSublimationLine, "the fluid file holds no sublimation line");
}

// ln p and d ln p / dT.
double SublimationLine::LogPressure(double T, double& slope) const
{
    const ModelPart& part = parts_.front();
    const double T0 = SublimationScalar(part, "T_0"), p0 = SublimationScalar(part, "p_0");
    const bool complement = part.terms.type == "exponential_in_Theta";
    const std::vector<double>& a = *part.terms.Find("a");
    const std::vector<double>& t = *part.terms.Find("t");
    const double theta = complement ? 1 - T / T0 : T / T0;
    const double dtheta = complement ? -1 / T0 : 1 / T0;
    double sum = 0, derivative = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += a[i] * std::pow(theta, t[i]);
        derivative += t[i] == 0 || (theta == 0 && t[i] < 1) ? 0 : a[i] * t[i] * std::pow(theta, t[i] - 1) * dtheta;
    }
    slope = T0 / T * derivative - T0 / (T * T) * sum;
    return std::log(p0) + T0 / T * sum;
}

double SublimationLine::Pressure(double T) const
{
    RequireLine();
    if (!(T >= Tlow_ && T <= Thigh_))
        throw PropertyError(kRefpropSublimationRange, "T = " + ErrorNumber(T) + " K lies outside the sublimation line, "
                + ErrorNumber(Tlow_) + " to " + ErrorNumber(Thigh_) + " K");
    double slope = 0;
    return std::exp(LogPressure(T, slope));
}

double SublimationLine::Temperature(double p) const
{
    RequireLine();
    double slope = 0;
    const double low = LogPressure(Tlow_, slope), high = LogPressure(Thigh_, slope);
    double target = std::log(p);
    // The ends' own pressures, rounded on their way out and back, stay inside.
    if (!(target >= low - kSublimationEndSlack && target <= high + kSublimationEndSlack))
        throw PropertyError(kRefpropSublimationRange, "p = " + ErrorNumber(p) + " kPa lies outside the sublimation line");
    target = std::clamp(target, low, high);
    double lo = Tlow_, hi = Thigh_;
    double T = target - low < high - target ? lo : hi;
    for (int step = 0; step < kSublimationSteps; ++step) {
        const double f = LogPressure(T, slope) - target;
        if (f == 0)
            return T;
        if (f > 0)
            hi = T;
        else
            lo = T;
        double next = slope > 0 ? T - f / slope : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::abs(next - T) <= kSublimationTolerance * T)
            return next;
        T = next;
    }
    throw PropertyError(kRefpropNoConvergence, "the sublimation temperature at p = " + ErrorNumber(p) + " kPa did not converge");
}

} // namespace propengine
