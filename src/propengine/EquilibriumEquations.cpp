#include "propengine/EquilibriumEquations.h"

#include <algorithm>
#include <cmath>

namespace propengine {

EquilibriumEquations::EquilibriumEquations(const MixtureModel& model, const Composition& z, EquilibriumFree free)
    : model_(model), z_(z), free_(free)
{
}

std::vector<double> EquilibriumEquations::Unknowns(const MixtureSaturation& state) const
{
    const size_t n = z_.size();
    std::vector<double> u(Size());
    u[0] = free_ == EquilibriumFree::Pressure ? std::log(state.p)
        : free_ == EquilibriumFree::Temperature ? std::log(state.T)
                                                : state.beta;
    for (size_t i = 0; i < n; ++i)
        u[1 + i] = state.xl[i] > 0 && state.xv[i] > 0 ? std::log(state.xv[i] / state.xl[i]) : 0;
    u[n + 1] = std::log(state.Dl);
    u[n + 2] = std::log(state.Dv);
    return u;
}

// The phases' amounts before they are divided by their sums: z_i / (1 +
// beta (K_i - 1)) and K_i times that.
void EquilibriumEquations::Split(const std::vector<double>& u, double beta, std::vector<double>& liquid,
    std::vector<double>& vapor, double& sumL, double& sumV) const
{
    const size_t n = z_.size();
    liquid.resize(n);
    vapor.resize(n);
    sumL = sumV = 0;
    for (size_t i = 0; i < n; ++i) {
        const double K = std::exp(u[1 + i]);
        liquid[i] = z_[i] / (1 + beta * (K - 1));
        vapor[i] = K * liquid[i];
        sumL += liquid[i];
        sumV += vapor[i];
    }
}

double EquilibriumEquations::Residuals(
    const std::vector<double>& u, MixtureSaturation& s, std::vector<double>& E) const
{
    const size_t n = z_.size();
    if (free_ == EquilibriumFree::Pressure)
        s.p = std::exp(u[0]);
    else if (free_ == EquilibriumFree::Temperature)
        s.T = std::exp(u[0]);
    else
        s.beta = u[0];
    s.Dl = std::exp(u[n + 1]);
    s.Dv = std::exp(u[n + 2]);
    double sumL, sumV;
    Split(u, s.beta, s.xl, s.xv, sumL, sumV);
    for (size_t i = 0; i < n; ++i) {
        s.xl[i] /= sumL;
        s.xv[i] /= sumV;
    }
    const PhaseFugacity liquid = model_.Fugacity(s.T, s.Dl, s.xl);
    const PhaseFugacity vapor = model_.Fugacity(s.T, s.Dv, s.xv);
    E.resize(Size());
    for (size_t i = 0; i < n; ++i)
        E[i] = u[1 + i] + vapor.lnPhi[i] - liquid.lnPhi[i];
    E[n] = sumV - sumL;
    E[n + 1] = liquid.p / s.p - 1;
    E[n + 2] = vapor.p / s.p - 1;
    double largest = 0;
    for (double value : E)
        largest = std::max(largest, std::abs(value));
    return std::isfinite(largest) ? largest : INFINITY;
}

// The compositions move with ln K_k and beta through the phases' amounts
// (a_k, b_k; c_i and K_i c_i) and their sums; ln phi and p follow them by
// their slopes in the mole fractions.
void EquilibriumEquations::Jacobian(const std::vector<double>& u, const MixtureSaturation& s, std::vector<double>& J)
{
    const size_t n = z_.size(), m = Size();
    model_.FugacitySlopes(s.T, s.Dl, s.xl, liquid_);
    model_.FugacitySlopes(s.T, s.Dv, s.xv, vapor_);
    std::vector<double> amountL, amountV;
    double sumL, sumV;
    Split(u, s.beta, amountL, amountV, sumL, sumV);
    J.assign(m * m, 0.0);
    // Column col's change of the liquid's and the vapour's mole fractions.
    std::vector<double> dxl(n), dxv(n);
    auto compositionColumn = [&](size_t col, double dSumL, double dSumV) {
        for (size_t i = 0; i < n; ++i) {
            double byL = 0, byV = 0;
            for (size_t j = 0; j < n; ++j) {
                byL += liquid_.lnPhiByX[i * n + j] * dxl[j];
                byV += vapor_.lnPhiByX[i * n + j] * dxv[j];
            }
            J[i * m + col] += byV - byL;
        }
        J[n * m + col] = dSumV - dSumL;
        double pl = 0, pv = 0;
        for (size_t j = 0; j < n; ++j) {
            pl += liquid_.pByX[j] * dxl[j];
            pv += vapor_.pByX[j] * dxv[j];
        }
        J[(n + 1) * m + col] = pl / s.p;
        J[(n + 2) * m + col] = pv / s.p;
    };
    for (size_t k = 0; k < n; ++k) {
        const double K = std::exp(u[1 + k]), share = 1 + s.beta * (K - 1);
        const double a = -amountL[k] * s.beta * K / share, b = amountV[k] * (1 - s.beta) / share;
        for (size_t j = 0; j < n; ++j) {
            dxl[j] = ((j == k ? a : 0) - s.xl[j] * a) / sumL;
            dxv[j] = ((j == k ? b : 0) - s.xv[j] * b) / sumV;
        }
        J[k * m + 1 + k] = 1;
        compositionColumn(1 + k, a, b);
    }
    switch (free_) {
    case EquilibriumFree::Pressure:
        J[(n + 1) * m] = -liquid_.at.p / s.p;
        J[(n + 2) * m] = -vapor_.at.p / s.p;
        break;
    case EquilibriumFree::Temperature:
        for (size_t i = 0; i < n; ++i)
            J[i * m] = vapor_.lnPhiByLnT[i] - liquid_.lnPhiByLnT[i];
        J[(n + 1) * m] = liquid_.pByLnT / s.p;
        J[(n + 2) * m] = vapor_.pByLnT / s.p;
        break;
    case EquilibriumFree::Fraction: {
        double sumC = 0, sumKC = 0;
        std::vector<double> c(n);
        for (size_t i = 0; i < n; ++i) {
            const double K = std::exp(u[1 + i]);
            c[i] = -amountL[i] * (K - 1) / (1 + s.beta * (K - 1));
            sumC += c[i];
            sumKC += K * c[i];
        }
        for (size_t j = 0; j < n; ++j) {
            dxl[j] = (c[j] - s.xl[j] * sumC) / sumL;
            dxv[j] = (std::exp(u[1 + j]) * c[j] - s.xv[j] * sumKC) / sumV;
        }
        compositionColumn(0, sumC, sumKC);
        break;
    }
    }
    for (size_t i = 0; i < n; ++i) {
        J[i * m + n + 1] = -liquid_.lnPhiByLnD[i];
        J[i * m + n + 2] = vapor_.lnPhiByLnD[i];
    }
    J[(n + 1) * m + n + 1] = liquid_.pByLnD / s.p;
    J[(n + 2) * m + n + 2] = vapor_.pByLnD / s.p;
}

} // namespace propengine
