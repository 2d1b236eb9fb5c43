#include "propengine/MixtureModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace propengine {

namespace {

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

double CriticalVolume(const FluidData& fluid) { return 1 / fluid.reducingD; }

} // namespace

void MixtureModel::PairTerm::Add(double xa, double xb, double& value, double& da, double& db) const
{
    const double w = beta2 * xa + xb;
    if (w == 0)
        return;
    const double u = xa * xb * (xa + xb);
    value += K * u / w;
    da += K * (xb * (2 * xa + xb) * w - u * beta2) / (w * w);
    db += K * (xa * (xa + 2 * xb) * w - u) / (w * w);
}

void MixtureModel::PairTerm::AddSecond(double xa, double xb, double& aa, double& ab, double& bb) const
{
    const double w = beta2 * xa + xb;
    if (w == 0)
        return;
    const double u = xa * xb * (xa + xb), ua = xb * (2 * xa + xb), ub = xa * (xa + 2 * xb);
    const double w2 = w * w, w3 = w2 * w;
    aa += K * (2 * xb / w - 2 * ua * beta2 / w2 + 2 * u * beta2 * beta2 / w3);
    ab += K * (2 * (xa + xb) / w - ua / w2 - ub * beta2 / w2 + 2 * u * beta2 / w3);
    bb += K * (2 * xa / w - 2 * ub / w2 + 2 * u / w3);
}

double MixtureModel::PairTerm::Value(double xa, double xb) const
{
    const double w = beta2 * xa + xb;
    return w == 0 ? 0 : K * xa * xb * (xa + xb) / w;
}

MixtureModel::MixtureModel(
    const std::vector<FluidData>& fluids, const std::vector<std::string>& files, const MixingRuleData& rules)
{
    for (const auto& fluid : fluids)
        components_.emplace_back(fluid);
    for (const auto& departure : rules.departures)
        departures_.emplace_back(departure);
    for (size_t i = 0; i < fluids.size(); ++i)
        for (size_t j = i + 1; j < fluids.size(); ++j)
            AddPair(i, j, files, rules);
}

// Every pair is kept in the orientation the rules store it, which is the
// same as swapping its parameters into the components' order. On the
// simplex sum x_i Y_i = sum x_i^2 Y_i + sum_(i<j) x_i x_j (Y_i + Y_j), so the
// xi-zeta form is the same shape with beta = 1.
void MixtureModel::AddPair(size_t i, size_t j, const std::vector<std::string>& files, const MixingRuleData& rules)
{
    const FluidData& fi = components_[i].Data();
    const FluidData& fj = components_[j].Data();
    const double Tij = std::sqrt(fi.reducingT * fj.reducingT);
    const double vij = std::pow(std::cbrt(CriticalVolume(fi)) + std::cbrt(CriticalVolume(fj)), 3) / 8;
    Pair pair { i, j, { 2 * Tij, 1 }, { 2 * vij, 1 }, 0, -1 };
    const std::string one = Upper(files[i]), two = Upper(files[j]);
    const BinaryPair* stored = nullptr;
    for (const auto& candidate : rules.pairs) {
        const std::string first = Upper(candidate.file1), second = Upper(candidate.file2);
        if ((first == one && second == two) || (first == two && second == one)) {
            stored = &candidate;
            break;
        }
    }
    if (!stored) {
        missing_.push_back(files[i] + "/" + files[j]);
        pairs_.push_back(pair);
        return;
    }
    if (Upper(stored->file1) != one) {
        std::swap(pair.a, pair.b);
    }
    const FluidData& fa = components_[pair.a].Data();
    const FluidData& fb = components_[pair.b].Data();
    if (stored->form == ReducingForm::XiZeta) {
        pair.T = { fa.reducingT + fb.reducingT + stored->xi, 1 };
        pair.v = { CriticalVolume(fa) + CriticalVolume(fb) + stored->zeta, 1 };
    } else {
        pair.T = { 2 * stored->betaT * stored->gammaT * Tij, stored->betaT * stored->betaT };
        pair.v = { 2 * stored->betaV * stored->gammaV * vij, stored->betaV * stored->betaV };
    }
    pair.F = stored->F;
    for (size_t k = 0; k < rules.departures.size(); ++k)
        if (rules.departures[k].name == stored->departure)
            pair.departure = static_cast<int>(k);
    pairs_.push_back(pair);
}

double MixtureModel::R(const Composition& x) const
{
    double R = 0;
    for (size_t i = 0; i < Count(); ++i)
        R += x[i] * components_[i].R();
    return R;
}

double MixtureModel::MolarMass(const Composition& x) const
{
    double M = 0;
    for (size_t i = 0; i < Count(); ++i)
        M += x[i] * components_[i].MolarMass();
    return M;
}

MixtureModel::Reducing MixtureModel::ReducingOf(const Composition& x) const
{
    Reducing r;
    r.dT.assign(Count(), 0.0);
    r.dv.assign(Count(), 0.0);
    for (size_t i = 0; i < Count(); ++i) {
        const FluidData& fluid = components_[i].Data();
        r.T += x[i] * x[i] * fluid.reducingT;
        r.v += x[i] * x[i] * CriticalVolume(fluid);
        r.dT[i] += 2 * x[i] * fluid.reducingT;
        r.dv[i] += 2 * x[i] * CriticalVolume(fluid);
    }
    for (const Pair& pair : pairs_) {
        pair.T.Add(x[pair.a], x[pair.b], r.T, r.dT[pair.a], r.dT[pair.b]);
        pair.v.Add(x[pair.a], x[pair.b], r.v, r.dv[pair.a], r.dv[pair.b]);
    }
    return r;
}

void MixtureModel::ReducingValues(const Composition& x, double& T, double& v) const
{
    T = v = 0;
    for (size_t i = 0; i < Count(); ++i) {
        const FluidData& fluid = components_[i].Data();
        T += x[i] * x[i] * fluid.reducingT;
        v += x[i] * x[i] * CriticalVolume(fluid);
    }
    for (const Pair& pair : pairs_) {
        T += pair.T.Value(x[pair.a], x[pair.b]);
        v += pair.v.Value(x[pair.a], x[pair.b]);
    }
}

HelmholtzDerivatives MixtureModel::ResidualWithSlopes(
    double tau, double delta, const Composition& x, std::vector<double>* slopes) const
{
    HelmholtzDerivatives total;
    if (slopes)
        slopes->assign(Count(), 0.0);
    for (size_t i = 0; i < Count(); ++i) {
        HelmholtzDerivatives r = components_[i].ResidualReduced(tau, delta);
        if (slopes)
            (*slopes)[i] += r.a;
        total += Scaled(r, x[i]);
    }
    for (const Pair& pair : pairs_) {
        if (pair.departure < 0 || pair.F == 0)
            continue;
        const HelmholtzDerivatives r = departures_[pair.departure].Evaluate(tau, delta);
        if (slopes) {
            (*slopes)[pair.a] += x[pair.b] * pair.F * r.a;
            (*slopes)[pair.b] += x[pair.a] * pair.F * r.a;
        }
        total += Scaled(r, x[pair.a] * x[pair.b] * pair.F);
    }
    return total;
}

HelmholtzDerivatives MixtureModel::Residual(double T, double D, const Composition& x) const
{
    double Tr, vr;
    ReducingValues(x, Tr, vr);
    return ResidualWithSlopes(Tr / T, D * vr, x, nullptr);
}

ThermoState MixtureModel::State(double T, double D, const Composition& x) const
{
    HelmholtzDerivatives ideal;
    for (size_t i = 0; i < Count(); ++i) {
        if (x[i] <= 0)
            continue;
        HelmholtzDerivatives o = components_[i].Ideal(T, D);
        o.a += std::log(x[i]);
        ideal += Scaled(o, x[i]);
    }
    return StateOf(T, D, R(x), MolarMass(x), ideal, Residual(T, D, x));
}

void MixtureModel::PressureSlope(double T, double D, const Composition& x, double& p, double& dpdD) const
{
    const HelmholtzDerivatives r = Residual(T, D, x);
    const double RT = R(x) * T;
    p = D * RT * (1 + r.d);
    dpdD = RT * (1 + 2 * r.d + r.dd);
}

PhaseFugacity MixtureModel::Fugacity(double T, double D, const Composition& x) const
{
    const Reducing reducing = ReducingOf(x);
    std::vector<double> slopes;
    const HelmholtzDerivatives r = ResidualWithSlopes(reducing.T / T, D * reducing.v, x, &slopes);
    double meanSlope = 0, meanT = 0, meanV = 0;
    for (size_t k = 0; k < Count(); ++k) {
        meanSlope += x[k] * slopes[k];
        meanT += x[k] * reducing.dT[k];
        meanV += x[k] * reducing.dv[k];
    }
    PhaseFugacity phase;
    const double RT = R(x) * T;
    phase.p = D * RT * (1 + r.d);
    phase.dpdD = RT * (1 + 2 * r.d + r.dd);
    const double lnZ = std::log1p(r.d);
    phase.lnPhi.resize(Count());
    for (size_t i = 0; i < Count(); ++i) {
        const double nT = reducing.dT[i] - meanT;
        const double nV = reducing.dv[i] - meanV;
        phase.lnPhi[i] = r.a + r.d * (1 + nV / reducing.v) + r.t * nT / reducing.T + slopes[i] - meanSlope - lnZ;
    }
    return phase;
}

void MixtureModel::ReducingSecond(const Composition& x, std::vector<double>& T, std::vector<double>& v) const
{
    const size_t n = Count();
    T.assign(n * n, 0.0);
    v.assign(n * n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        T[i * n + i] = 2 * components_[i].Data().reducingT;
        v[i * n + i] = 2 * CriticalVolume(components_[i].Data());
    }
    for (const Pair& pair : pairs_) {
        const size_t a = pair.a, b = pair.b;
        double aa = 0, ab = 0, bb = 0;
        pair.T.AddSecond(x[a], x[b], aa, ab, bb);
        T[a * n + a] += aa;
        T[b * n + b] += bb;
        T[a * n + b] += ab;
        T[b * n + a] += ab;
        aa = ab = bb = 0;
        pair.v.AddSecond(x[a], x[b], aa, ab, bb);
        v[a * n + a] += aa;
        v[b * n + b] += bb;
        v[a * n + b] += ab;
        v[b * n + a] += ab;
    }
}

HelmholtzDerivatives MixtureModel::ResidualWithSecondSlopes(
    double tau, double delta, const Composition& x, CompositionSlopes& slopes) const
{
    const size_t n = Count();
    slopes.a.assign(n, 0.0);
    slopes.d.assign(n, 0.0);
    slopes.t.assign(n, 0.0);
    slopes.second.assign(n * n, 0.0);
    HelmholtzDerivatives total;
    for (size_t i = 0; i < n; ++i) {
        const HelmholtzDerivatives r = components_[i].ResidualReduced(tau, delta);
        slopes.a[i] += r.a;
        slopes.d[i] += r.d;
        slopes.t[i] += r.t;
        total += Scaled(r, x[i]);
    }
    for (const Pair& pair : pairs_) {
        if (pair.departure < 0 || pair.F == 0)
            continue;
        const HelmholtzDerivatives r = departures_[pair.departure].Evaluate(tau, delta);
        const size_t a = pair.a, b = pair.b;
        slopes.a[a] += x[b] * pair.F * r.a;
        slopes.a[b] += x[a] * pair.F * r.a;
        slopes.d[a] += x[b] * pair.F * r.d;
        slopes.d[b] += x[a] * pair.F * r.d;
        slopes.t[a] += x[b] * pair.F * r.t;
        slopes.t[b] += x[a] * pair.F * r.t;
        slopes.second[a * n + b] += pair.F * r.a;
        slopes.second[b * n + a] += pair.F * r.a;
        total += Scaled(r, x[a] * x[b] * pair.F);
    }
    return total;
}

// ln phi_i = a + d - ln(1 + d) + G_i - sum_k x_k G_k with G_i = d alphar / d x_i
// at (T, D): t u_i + d w_i + s_i, where u_i = Tr_i / Tr, w_i = v_i / v and
// s_i the slope at (tau, delta). Each term's slopes follow from the scaled
// derivatives: by ln D as delta d/d delta, by ln T as -tau d/d tau, by x_j
// through tau and delta (u_j, w_j) and directly.
void MixtureModel::FugacitySlopes(double T, double D, const Composition& x, PhaseFugacitySlopes& out) const
{
    const size_t n = Count();
    const Reducing reducing = ReducingOf(x);
    CompositionSlopes s;
    const HelmholtzDerivatives r = ResidualWithSecondSlopes(reducing.T / T, D * reducing.v, x, s);
    std::vector<double> Tij, vij;
    ReducingSecond(x, Tij, vij);
    std::vector<double> u(n), w(n), G(n), GD(n), GT(n);
    double meanG = 0, meanGD = 0, meanGT = 0;
    for (size_t i = 0; i < n; ++i) {
        u[i] = reducing.dT[i] / reducing.T;
        w[i] = reducing.dv[i] / reducing.v;
        G[i] = r.t * u[i] + r.d * w[i] + s.a[i];
        GD[i] = r.dt * u[i] + (r.d + r.dd) * w[i] + s.d[i];
        GT[i] = -(r.t + r.tt) * u[i] - r.dt * w[i] - s.t[i];
        meanG += x[i] * G[i];
        meanGD += x[i] * GD[i];
        meanGT += x[i] * GT[i];
    }
    const double RT = R(x) * T, onePlusD = 1 + r.d;
    PhaseFugacity& at = out.at;
    at.p = D * RT * onePlusD;
    at.dpdD = RT * (1 + 2 * r.d + r.dd);
    at.lnPhi.resize(n);
    out.lnPhiByLnD.resize(n);
    out.lnPhiByLnT.resize(n);
    const double lnZ = std::log1p(r.d);
    const double commonD = r.d + (r.d + r.dd) * (1 - 1 / onePlusD);
    const double commonT = -r.t - r.dt + r.dt / onePlusD;
    for (size_t i = 0; i < n; ++i) {
        at.lnPhi[i] = r.a + r.d - lnZ + G[i] - meanG;
        out.lnPhiByLnD[i] = commonD + GD[i] - meanGD;
        out.lnPhiByLnT[i] = commonT + GT[i] - meanGT;
    }
    out.pByLnD = D * RT * (1 + 2 * r.d + r.dd);
    out.pByLnT = D * RT * (1 + r.d - r.dt);
    // d d / d x_j and d t / d x_j through tau and delta and directly, then
    // H_ij = d G_i / d x_j.
    std::vector<double> dByX(n), tByX(n);
    for (size_t j = 0; j < n; ++j) {
        dByX[j] = r.dt * u[j] + (r.d + r.dd) * w[j] + s.d[j];
        tByX[j] = (r.t + r.tt) * u[j] + r.dt * w[j] + s.t[j];
    }
    // s_i depends on x_j directly only through the departure functions.
    std::vector<double> H(n * n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            const double uij = Tij[i * n + j] / reducing.T - u[i] * u[j];
            const double wij = vij[i * n + j] / reducing.v - w[i] * w[j];
            const double sij = s.t[i] * u[j] + s.d[i] * w[j] + s.second[i * n + j];
            H[i * n + j] = tByX[j] * u[i] + r.t * uij + dByX[j] * w[i] + r.d * wij + sij;
        }
    out.lnPhiByX.resize(n * n);
    out.pByX.resize(n);
    for (size_t j = 0; j < n; ++j) {
        double meanH = 0;
        for (size_t k = 0; k < n; ++k)
            meanH += x[k] * H[k * n + j];
        for (size_t i = 0; i < n; ++i)
            out.lnPhiByX[i * n + j] = dByX[j] * r.d / onePlusD + H[i * n + j] - meanH;
        out.pByX[j] = D * T * (components_[j].R() * onePlusD + R(x) * dByX[j]);
    }
}

} // namespace propengine
