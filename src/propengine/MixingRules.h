#pragma once
// The mixing rules of the multi-fluid model as the library's mixing-rule file
// (hmx.bnc) holds them: per pair of fluids its reducing functions, its
// factor F and the name of its departure function; then the departure
// functions. Units: K, dm3/mol.

#include <string>
#include <vector>

namespace propengine {

enum class ReducingForm {
    BetaGamma, // beta_T, gamma_T, beta_v, gamma_v
    XiZeta     // xi (K), zeta (dm3/mol)
};

struct BinaryPair {
    std::string file1; // fluid file names as in the fluid folder ("R32.FLD")
    std::string cas1;
    std::string file2;
    std::string cas2;
    ReducingForm form = ReducingForm::BetaGamma;
    double betaT = 1;
    double gammaT = 1;
    double betaV = 1;
    double gammaV = 1;
    double xi = 0;
    double zeta = 0;
    double F = 0;
    std::string departure; // empty: none
};

enum class DepartureForm {
    Exponential, // n delta^d tau^t exp(-delta^l), no factor where l = 0
    Gerg         // Npower power terms, then n delta^d tau^t exp(-eta (delta-eps)^2 - beta (delta-gamma))
};

struct DepartureData {
    std::string name;
    DepartureForm form = DepartureForm::Exponential;
    int powerTerms = 0;
    std::vector<double> n, t, d, l, eta, epsilon, beta, gamma;
};

struct MixingRuleData {
    std::vector<BinaryPair> pairs;
    std::vector<DepartureData> departures;

    const DepartureData* FindDeparture(const std::string& name) const
    {
        for (const auto& departure : departures)
            if (departure.name == name)
                return &departure;
        return nullptr;
    }
};

} // namespace propengine
