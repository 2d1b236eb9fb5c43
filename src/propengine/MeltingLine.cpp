#include "propengine/MeltingLine.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace propengine {

namespace {

constexpr int kNewtonSteps = 100;
constexpr double kMeltingTolerance = 1e-14;

double MeltingLineScalar(const ModelPart& part, const char* name)
{
    return part.terms.Find(name)->front();
}

} // namespace

MeltingLine::MeltingLine(std::vector<ModelPart> parts) : parts_(std::move(parts))
{
    for (const auto& part : parts_) {
        const double a = MeltingLineScalar(part, "T_min"), b = MeltingLineScalar(part, "T_max");
        ranges_.push_back(Part { &part, std::min(a, b), std::max(a, b) });
    }
}

double MeltingLine::PressureOf(const ModelPart& part, double T, double& slope)
{
    const double T0 = MeltingLineScalar(part, "T_0"), p0 = MeltingLineScalar(part, "p_0");
    const std::string& form = part.terms.type;
    if (form == "Simon") {
        const double a = MeltingLineScalar(part, "a"), c = MeltingLineScalar(part, "c");
        const double power = std::pow(T / T0, c);
        slope = a * c * power / T;
        return p0 + a * (power - 1);
    }
    const std::vector<double>& a = *part.terms.Find("a");
    const std::vector<double>& t = *part.terms.Find("t");
    double sum = 0, derivative = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (form == "polynomial_in_Tr") {
            const double power = std::pow(T / T0, t[i]);
            sum += a[i] * (power - 1);
            derivative += a[i] * t[i] * power / T;
        } else {
            const double theta = T / T0 - 1;
            sum += a[i] * std::pow(theta, t[i]);
            derivative += t[i] == 0 ? 0 : a[i] * t[i] * std::pow(theta, t[i] - 1) / T0;
        }
    }
    slope = p0 * derivative;
    return p0 * (1 + sum);
}

void MeltingLine::RequireLine() const
{
    if (parts_.empty())
        throw PropertyError(kRefpropNoMeltingLine, "the fluid file holds no melting line");
}

double MeltingLine::Pressure(double T) const
{
    RequireLine();
    for (const auto& range : ranges_)
        if (T >= range.Tlow && T <= range.Thigh) {
            double slope = 0;
            const double p = PressureOf(*range.data, T, slope);
            if (!std::isfinite(p))
                throw PropertyError(kRefpropNonFinite, "the melting pressure at T = " + ErrorNumber(T) + " K is not finite");
            return p;
        }
    throw PropertyError(kRefpropMeltingRange, "T = " + ErrorNumber(T) + " K lies outside the melting line");
}

double MeltingLine::Temperature(double p) const
{
    RequireLine();
    for (const auto& range : ranges_) {
        double slope = 0;
        const double pLow = PressureOf(*range.data, range.Tlow, slope);
        const double pHigh = PressureOf(*range.data, range.Thigh, slope);
        if (!(p >= std::min(pLow, pHigh) && p <= std::max(pLow, pHigh)))
            continue;
        // Newton from the end nearer in pressure; a step that leaves the
        // range is bisected back into it.
        double lo = range.Tlow, hi = range.Thigh;
        double T = std::abs(p - pLow) < std::abs(p - pHigh) ? lo : hi;
        for (int step = 0; step < kNewtonSteps; ++step) {
            const double f = PressureOf(*range.data, T, slope) - p;
            if (f == 0)
                return T;
            if ((f > 0) == (pHigh > pLow))
                hi = T;
            else
                lo = T;
            double next = slope != 0 ? T - f / slope : 0.5 * (lo + hi);
            if (!(next > lo && next < hi))
                next = 0.5 * (lo + hi);
            if (std::abs(next - T) <= kMeltingTolerance * T)
                return next;
            T = next;
        }
        throw PropertyError(kRefpropNoConvergence, "the melting temperature at p = " + ErrorNumber(p) + " kPa did not converge");
    }
    throw PropertyError(kRefpropMeltingRange, "p = " + ErrorNumber(p) + " kPa lies outside the melting line");
}

} // namespace propengine
