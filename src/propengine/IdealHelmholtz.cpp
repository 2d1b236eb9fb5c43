#include "propengine/IdealHelmholtz.h"

#include <cmath>

namespace propengine {

namespace {

double Scalar(const TermData& term, const char* name) { return term.Find(name)->front(); }

const std::vector<double>& List(const TermData& term, const char* name) { return *term.Find(name); }

} // namespace

IdealHelmholtz::IdealHelmholtz(const std::vector<TermData>& terms)
{
    for (const auto& term : terms)
        AddTerm(term);
}

void IdealHelmholtz::AddTerm(const TermData& term)
{
    const std::string& type = term.type;
    if (type == "IdealGasHelmholtzLead" || type == "IdealGasHelmholtzEnthalpyEntropyOffset") {
        logDelta_ += type == "IdealGasHelmholtzLead" ? 1 : 0;
        constant_ += Scalar(term, "a1");
        linear_ += Scalar(term, "a2");
    } else if (type == "IdealGasHelmholtzLogTau") {
        logTau_ += Scalar(term, "a");
    } else if (type == "IdealGasHelmholtzPower" || type == "IdealGasHelmholtzPlanckEinstein") {
        const auto& n = List(term, "n");
        const auto& t = List(term, "t");
        for (size_t i = 0; i < n.size(); ++i) {
            if (type == "IdealGasHelmholtzPower")
                powers_.push_back({ n[i], t[i] });
            else
                einsteins_.push_back({ n[i], t[i] });
        }
    } else if (type == "IdealGasHelmholtzPlanckEinsteinFunctionT") {
        const auto& n = List(term, "n");
        const auto& v = List(term, "v");
        const double Tcrit = Scalar(term, "Tcrit");
        for (size_t i = 0; i < n.size(); ++i)
            einsteins_.push_back({ n[i], v[i] / Tcrit });
    } else if (type == "IdealGasHelmholtzCP0Constant") {
        AddCp0Polynomial(Scalar(term, "cp_over_R"), 0, Scalar(term, "Tc"), Scalar(term, "T0"));
    } else if (type == "IdealGasHelmholtzCP0PolyT") {
        const auto& c = List(term, "c");
        const auto& t = List(term, "t");
        for (size_t i = 0; i < c.size(); ++i)
            AddCp0Polynomial(c[i], t[i], Scalar(term, "Tc"), Scalar(term, "T0"));
    }
}

// (1/RT) int_T0^T cp0 dT - (1/R) int_T0^T cp0/T dT for cp0/R = c T^t, with
// tau = Tc/T and tau0 = Tc/T0, taken apart into the shapes this class sums.
void IdealHelmholtz::AddCp0Polynomial(double c, double t, double Tc, double T0)
{
    const double tau0 = Tc / T0;
    if (t == 0) {
        constant_ += c - c * std::log(tau0);
        linear_ -= c / tau0;
        logTau_ += c;
    } else if (t == -1) {
        constant_ -= c / T0;
        linear_ += c / Tc * (std::log(tau0) + 1);
        tauLogTau_ -= c / Tc;
    } else {
        powers_.push_back({ -c * std::pow(Tc, t) / (t * (t + 1)), -t });
        linear_ -= c * std::pow(T0, t + 1) / (Tc * (t + 1));
        constant_ += c * std::pow(T0, t) / t;
    }
}

HelmholtzDerivatives IdealHelmholtz::Evaluate(double tau, double delta) const
{
    const double lnTau = std::log(tau);
    HelmholtzDerivatives r;
    r.a = logDelta_ * std::log(delta) + constant_ + linear_ * tau + logTau_ * lnTau + tauLogTau_ * tau * lnTau;
    r.d = logDelta_;
    r.dd = -logDelta_;
    r.t = linear_ * tau + logTau_ + tauLogTau_ * tau * (lnTau + 1);
    r.tt = -logTau_ + tauLogTau_ * tau;
    for (const auto& term : powers_) {
        const double value = term.n * std::exp(term.t * lnTau);
        r.a += value;
        r.t += term.t * value;
        r.tt += term.t * (term.t - 1) * value;
    }
    for (const auto& term : einsteins_) {
        const double x = std::exp(-term.t * tau);
        const double tt = term.t * tau;
        r.a += term.n * std::log1p(-x);
        r.t += term.n * tt * x / (1 - x);
        r.tt -= term.n * tt * tt * x / ((1 - x) * (1 - x));
    }
    return r;
}

} // namespace propengine
