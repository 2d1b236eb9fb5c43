#include "propengine/ResidualHelmholtz.h"

#include <cmath>

namespace propengine {

namespace {

const std::vector<double>& List(const TermData& term, const char* name) { return *term.Find(name); }

// x^k for a whole k by multiplication, else through exp and log.
double Power(double x, double lnX, double k)
{
    const int whole = static_cast<int>(k);
    if (whole != k || whole < 0 || whole > 32)
        return std::exp(k * lnX);
    double result = 1;
    double base = x;
    for (int e = whole; e; e >>= 1) {
        if (e & 1)
            result *= base;
        base *= base;
    }
    return result;
}

// f = n exp(d ln delta + t ln tau + E(delta) + F(tau)) with A = d + delta E',
// B = t + tau F': its scaled derivatives from the two factors'.
void AddExponential(double f, double d, double t, double dE, double ddE, double tF, double ttF,
    HelmholtzDerivatives& r)
{
    const double A = d + dE;
    const double B = t + tF;
    r.a += f;
    r.d += f * A;
    r.dd += f * (A * A - d + ddE);
    r.t += f * B;
    r.tt += f * (B * B - t + ttF);
    r.dt += f * A * B;
}

constexpr int kNoQuarter = -1000;
constexpr double kLargestQuarter = 160;

// 4 t where it is whole and d is a whole power, else kNoQuarter.
int QuarterOf(double d, double t, double m)
{
    const double quarters = 4 * t;
    if (m > 0 || quarters != std::floor(quarters) || std::abs(quarters) > kLargestQuarter || d != std::floor(d) || d < 0
        || d > 32)
        return kNoQuarter;
    return static_cast<int>(quarters);
}

double WholePower(double x, int k)
{
    double result = 1;
    double base = k < 0 ? 1 / x : x;
    for (int e = k < 0 ? -k : k; e; e >>= 1) {
        if (e & 1)
            result *= base;
        base *= base;
    }
    return result;
}

} // namespace

ResidualHelmholtz::ResidualHelmholtz(const std::vector<TermData>& terms)
{
    for (const auto& term : terms)
        AddTerm(term);
}

void ResidualHelmholtz::AddTerm(const TermData& term)
{
    const std::string& type = term.type;
    const auto& n = List(term, "n");
    for (size_t i = 0; i < n.size(); ++i) {
        auto at = [&](const char* name) { return List(term, name)[i]; };
        if (type == "ResidualHelmholtzPower")
            powers_.push_back({ n[i], at("d"), at("t"), at("l"), 0, QuarterOf(at("d"), at("t"), 0) });
        else if (type == "ResidualHelmholtzLemmon2005")
            powers_.push_back({ n[i], at("d"), at("t"), at("l"), at("m"), QuarterOf(at("d"), at("t"), at("m")) });
        else if (type == "ResidualHelmholtzGaussian")
            bells_.push_back({ n[i], at("d"), at("t"), at("eta"), at("epsilon"), at("beta"), at("gamma"), 0, false });
        else if (type == "ResidualHelmholtzGaoB")
            bells_.push_back(
                { n[i], at("d"), at("t"), at("eta"), at("epsilon"), at("beta"), at("gamma"), at("b"), true });
        else if (type == "ResidualHelmholtzNonAnalytic")
            nonAnalytic_.push_back({ n[i], at("a"), at("b"), at("beta"), at("A"), at("B"), at("C"), at("D") });
    }
}

HelmholtzDerivatives ResidualHelmholtz::Evaluate(double tau, double delta) const
{
    const double lnTau = std::log(tau);
    const double lnDelta = std::log(delta);
    HelmholtzDerivatives r;
    const double quarterTau = std::sqrt(std::sqrt(tau));
    // Terms come sorted by l: delta^l and exp(-delta^l) are worked out once
    // per run of equal l.
    double lastL = -1;
    double deltaL = 0, expL = NAN;
    for (const auto& term : powers_) {
        double exponent = term.d * lnDelta + term.t * lnTau;
        double dE = 0, ddE = 0, tF = 0, ttF = 0;
        if (term.l > 0) {
            if (term.l != lastL) {
                lastL = term.l;
                deltaL = Power(delta, lnDelta, term.l);
                expL = NAN;
            }
            if (term.quarter != kNoQuarter && std::isnan(expL))
                expL = std::exp(-deltaL);
            exponent -= deltaL;
            dE = -term.l * deltaL;
            ddE = -term.l * (term.l - 1) * deltaL;
        }
        if (term.quarter != kNoQuarter) {
            const double f = term.n * WholePower(delta, static_cast<int>(term.d)) * WholePower(quarterTau, term.quarter)
                * (term.l > 0 ? expL : 1);
            AddExponential(f, term.d, term.t, dE, ddE, 0, 0, r);
            continue;
        }
        if (term.m > 0) {
            const double tauM = Power(tau, lnTau, term.m);
            exponent -= tauM;
            tF = -term.m * tauM;
            ttF = -term.m * (term.m - 1) * tauM;
        }
        AddExponential(term.n * std::exp(exponent), term.d, term.t, dE, ddE, tF, ttF, r);
    }
    for (const auto& term : bells_) {
        const double dd = delta - term.epsilon;
        const double dt = tau - term.gamma;
        double exponent = term.d * lnDelta + term.t * lnTau;
        double dE, ddE, tF, ttF;
        if (term.gao) {
            const double q = term.beta * dt * dt + term.b;
            exponent += term.eta * dd * dd + 1 / q;
            dE = 2 * term.eta * delta * dd;
            ddE = 2 * term.eta * delta * delta;
            tF = -2 * term.beta * tau * dt / (q * q);
            ttF = tau * tau * (-2 * term.beta / (q * q) + 8 * term.beta * term.beta * dt * dt / (q * q * q));
        } else {
            exponent -= term.eta * dd * dd + term.beta * dt * dt;
            dE = -2 * term.eta * delta * dd;
            ddE = -2 * term.eta * delta * delta;
            tF = -2 * term.beta * tau * dt;
            ttF = -2 * term.beta * tau * tau;
        }
        AddExponential(term.n * std::exp(exponent), term.d, term.t, dE, ddE, tF, ttF, r);
    }
    for (const auto& term : nonAnalytic_)
        AddNonAnalytic(term, tau, delta, r);
    return r;
}

// n Delta^b delta psi. Where delta = 1 the powers of (delta-1)^2 with
// negative exponents meet factors that vanish faster: the limit there is
// taken by leaving those parts out; where Delta = 0 too (the critical
// point) the term and its derivatives are taken as their limit 0.
void ResidualHelmholtz::AddNonAnalytic(const NonAnalyticTerm& term, double tau, double delta,
    HelmholtzDerivatives& r)
{
    const double dm = delta - 1;
    const double dm2 = dm * dm;
    const double tm = tau - 1;
    const double psi = std::exp(-term.C * dm2 - term.D * tm * tm);
    const double psiD = -2 * term.C * dm * psi;
    const double psiDD = (2 * term.C * dm2 - 1) * 2 * term.C * psi;
    const double psiT = -2 * term.D * tm * psi;
    const double psiTT = (2 * term.D * tm * tm - 1) * 2 * term.D * psi;
    const double psiDT = 4 * term.C * term.D * dm * tm * psi;

    const double k = 1 / (2 * term.beta);
    const double theta = (1 - tau) + (dm2 > 0 ? term.A * std::pow(dm2, k) : 0);
    const double Delta = theta * theta + (dm2 > 0 ? term.B * std::pow(dm2, term.a) : 0);
    if (!(Delta > 0))
        return;

    double DeltaD = 0, DeltaDD = 0, pk1 = 0;
    if (dm2 > 0) {
        pk1 = std::pow(dm2, k - 1);
        const double pa1 = std::pow(dm2, term.a - 1);
        DeltaD = dm * (term.A * theta * 2 / term.beta * pk1 + 2 * term.B * term.a * pa1);
        DeltaDD = DeltaD / dm
            + dm2
                * (4 * term.B * term.a * (term.a - 1) * std::pow(dm2, term.a - 2)
                    + 2 * term.A * term.A / (term.beta * term.beta) * pk1 * pk1
                    + term.A * theta * 4 / term.beta * (k - 1) * std::pow(dm2, k - 2));
    }
    const double b = term.b;
    const double Db = std::pow(Delta, b);
    const double Db1 = Db / Delta;
    const double Db2 = Db1 / Delta;
    const double DbD = b * Db1 * DeltaD;
    const double DbDD = b * (Db1 * DeltaDD + (b - 1) * Db2 * DeltaD * DeltaD);
    const double DbT = -2 * theta * b * Db1;
    const double DbTT = 2 * b * Db1 + 4 * theta * theta * b * (b - 1) * Db2;
    const double DbDT = -term.A * b * 2 / term.beta * Db1 * dm * pk1 - 2 * theta * b * (b - 1) * Db2 * DeltaD;

    const double n = term.n;
    const double value = n * Db * delta * psi;
    const double fD = n * (Db * (psi + delta * psiD) + DbD * delta * psi);
    const double fDD = n * (Db * (2 * psiD + delta * psiDD) + 2 * DbD * (psi + delta * psiD) + DbDD * delta * psi);
    const double fT = n * delta * (DbT * psi + Db * psiT);
    const double fTT = n * delta * (DbTT * psi + 2 * DbT * psiT + Db * psiTT);
    const double fDT
        = n * (Db * (psiT + delta * psiDT) + delta * DbD * psiT + DbT * (psi + delta * psiD) + DbDT * delta * psi);
    r.a += value;
    r.d += delta * fD;
    r.dd += delta * delta * fDD;
    r.t += tau * fT;
    r.tt += tau * tau * fTT;
    r.dt += delta * tau * fDT;
}

} // namespace propengine
