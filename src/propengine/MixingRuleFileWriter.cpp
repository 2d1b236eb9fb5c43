#include "propengine/FileLines.h"
#include "propengine/MixingRuleFile.h"

namespace propengine {

namespace {

std::string NumberLine(const std::string& key, const std::vector<double>& values)
{
    std::string line = key;
    for (double value : values)
        line += " " + ExactNumber(value);
    return line + "\n";
}

std::string PairBlock(const BinaryPair& pair)
{
    std::string text = "pair " + pair.file1 + " " + pair.cas1 + " " + pair.file2 + " " + pair.cas2 + "\n";
    if (pair.form == ReducingForm::XiZeta)
        text += NumberLine("xi-zeta", { pair.xi, pair.zeta });
    else
        text += NumberLine("beta-gamma", { pair.betaT, pair.gammaT, pair.betaV, pair.gammaV });
    return text + "F " + ExactNumber(pair.F) + " " + (pair.departure.empty() ? "-" : pair.departure) + "\n";
}

std::string DepartureBlock(const DepartureData& departure)
{
    if (departure.form == DepartureForm::Exponential)
        return "departure " + departure.name + " exponential\n" + NumberLine("n", departure.n)
            + NumberLine("t", departure.t) + NumberLine("d", departure.d) + NumberLine("l", departure.l);
    return "departure " + departure.name + " gerg " + std::to_string(departure.powerTerms) + "\n"
        + NumberLine("n", departure.n) + NumberLine("t", departure.t) + NumberLine("d", departure.d)
        + NumberLine("eta", departure.eta) + NumberLine("epsilon", departure.epsilon)
        + NumberLine("beta", departure.beta) + NumberLine("gamma", departure.gamma);
}

} // namespace

std::string WriteMixingRuleFile(const MixingRuleData& rules)
{
    std::string text = "ZMOBNC 1\n";
    for (const auto& pair : rules.pairs)
        text += PairBlock(pair);
    for (const auto& departure : rules.departures)
        text += DepartureBlock(departure);
    return text;
}

} // namespace propengine
