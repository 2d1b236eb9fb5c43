#include "propengine/DepartureFunction.h"

#include <cmath>

namespace propengine {

namespace {

// The departure's power terms as the residual power term type holds them.
std::vector<TermData> PowerTerms(const DepartureData& data)
{
    const size_t count = data.form == DepartureForm::Exponential ? data.n.size() : data.powerTerms;
    if (count == 0)
        return {};
    auto first = [count](const std::vector<double>& values) {
        return std::vector<double>(values.begin(), values.begin() + count);
    };
    const std::vector<double> l = data.form == DepartureForm::Exponential ? data.l : std::vector<double>(count, 0.0);
    return { TermData { "ResidualHelmholtzPower",
        { { "n", first(data.n) }, { "d", first(data.d) }, { "t", first(data.t) }, { "l", first(l) } } } };
}

} // namespace

DepartureFunction::DepartureFunction(const DepartureData& data) : powers_(PowerTerms(data))
{
    if (data.form != DepartureForm::Gerg)
        return;
    for (size_t i = data.powerTerms; i < data.n.size(); ++i)
        gerg_.push_back({ data.n[i], data.d[i], data.t[i], data.eta[i], data.epsilon[i], data.beta[i], data.gamma[i] });
}

HelmholtzDerivatives DepartureFunction::Evaluate(double tau, double delta) const
{
    HelmholtzDerivatives r = powers_.Evaluate(tau, delta);
    for (const GergTerm& g : gerg_) {
        const double u = -g.eta * (delta - g.epsilon) * (delta - g.epsilon) - g.beta * (delta - g.gamma);
        const double f = g.n * std::pow(delta, g.d) * std::pow(tau, g.t) * std::exp(u);
        // delta d/d delta of the exponent's argument, and its second derivative scaled.
        const double du = delta * (-2 * g.eta * (delta - g.epsilon) - g.beta);
        const double ddu = -2 * g.eta * delta * delta;
        const double dShape = g.d + du;
        r.a += f;
        r.d += f * dShape;
        r.dd += f * (dShape * dShape - g.d + ddu);
        r.t += f * g.t;
        r.tt += f * g.t * (g.t - 1);
        r.dt += f * g.t * dShape;
    }
    return r;
}

} // namespace propengine
