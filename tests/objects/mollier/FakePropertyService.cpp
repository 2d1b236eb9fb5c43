#include "FakePropertyService.h"

#include <cmath>
#include <cstdio>

namespace moltest {

namespace {

constexpr double kKelvin = 273.15;
// The saturation line's slope: ln p = ln pc + B (1 / Tc - 1 / T).
constexpr double kSlope = 2000;
constexpr int kNoRoot = 161;
constexpr int kBelowMinimum = 2;
constexpr int kNoSaturatedState = 4;

double LiquidDensity(double t)
{
    return 1300 - 8 * t;
}

double VapourDensity(double t)
{
    return FakePropertyService::kCritD * FakePropertyService::SaturationPressure(t) / FakePropertyService::kCritP;
}

} // namespace

FakePropertyService::FakePropertyService()
{
    m_state.wm = kMolarMass;
    m_loaded = true;
}

const std::vector<FakePropertyService::Inputs>& FakePropertyService::Calls(const std::string& operation) const
{
    static const std::vector<Inputs> none;
    const auto found = m_calls.find(operation);
    return found != m_calls.end() ? found->second : none;
}

void FakePropertyService::Fail(const std::string& operation, std::function<bool(double, double)> when, int code,
    const std::string& message, std::optional<double> value, int times)
{
    m_faults.push_back(Fault { operation, std::move(when), code, message, value, times });
}

void FakePropertyService::Answer(const char* operation, Inputs inputs, int* ierr, std::string* herr, int code,
    const std::string& message, double* value)
{
    m_calls[operation].push_back(inputs);
    if (onCall)
        onCall(operation);
    for (Fault& fault : m_faults) {
        if (fault.times == 0 || fault.operation != operation || !fault.when(inputs.first, inputs.second))
            continue;
        if (fault.times > 0)
            --fault.times;
        code = fault.code;
        if (value != nullptr && fault.value)
            *value = *fault.value;
        if (ierr != nullptr)
            *ierr = code;
        if (herr != nullptr)
            *herr = fault.message;
        return;
    }
    if (ierr != nullptr)
        *ierr = code;
    if (herr != nullptr)
        *herr = message;
}

double FakePropertyService::SaturationPressure(double t)
{
    return kCritP * std::exp(kSlope * (1 / (kCritT + kKelvin) - 1 / (t + kKelvin)));
}

double FakePropertyService::SaturationTemperature(double p)
{
    return 1 / (1 / (kCritT + kKelvin) - std::log(p / kCritP) / kSlope) - kKelvin;
}

double FakePropertyService::VapourEntropy(double t)
{
    return LiquidEntropy(t) + (VapourEnthalpy(t) - LiquidEnthalpy(t)) / (t + kKelvin);
}

double FakePropertyService::Enthalpy(double t, double p)
{
    if (t > kCritT)
        return kCritH + 1.5 * (t - kCritT) + 20 * (1 - p / kCritP);
    const double saturated = SaturationPressure(t);
    return p >= saturated ? LiquidEnthalpy(t) + 0.5 * (p - saturated) : VapourEnthalpy(t) + 20 * (1 - p / saturated);
}

double FakePropertyService::Entropy(double t, double p)
{
    if (t > kCritT)
        return kCritS + 0.004 * (t - kCritT) - 0.05 * std::log(p / kCritP);
    const double saturated = SaturationPressure(t);
    return p >= saturated ? LiquidEntropy(t) - 0.001 * (p - saturated)
                          : VapourEntropy(t) + 0.05 * std::log(saturated / p);
}

double FakePropertyService::IsentropeEnthalpy(double p, double s)
{
    return 200 + 100 * s + 10 * std::log10(p);
}

double FakePropertyService::DensityEnthalpy(double p, double d)
{
    return kCritH - 0.3 * (d - kCritD) + 5 * std::log10(p / kCritP);
}

double FakePropertyService::EntropyAt(double t, double d)
{
    return kCritS + 0.004 * (t - kCritT) - 0.001 * (d - kCritD);
}

double FakePropertyService::TemperatureAt(double h, double s)
{
    return (h - 200) / 1.5 - 50 * (s - 1);
}

double FakePropertyService::FlashEntropy(double p, double h)
{
    const double t = SaturationTemperature(p);
    return LiquidEntropy(t) + (h - LiquidEnthalpy(t)) / (t + kKelvin);
}

std::string FakePropertyService::SetFluid(const std::string& name)
{
    selected.push_back(name);
    m_ierr = name == failingFluid ? 101 : 0;
    return name;
}

void FakePropertyService::GetPropertiesTP(
    double t, double p, double& h, double& s, double& v, int* ierr, std::string* herr)
{
    double d = 0;
    GetPropertiesTPAll(t, p, h, s, v, d, ierr, herr);
}

void FakePropertyService::GetPropertiesTPAll(
    double t, double p, double& h, double& s, double& v, double& d, int* ierr, std::string* herr)
{
    h = Enthalpy(t, p);
    s = Entropy(t, p);
    d = Density(t, p);
    v = 1 / d;
    Answer("GetPropertiesTP", { t, p }, ierr, herr, 0, "", &h);
}

void FakePropertyService::GetPropertiesPH(
    double p, double h, double& t, double& s, double& v, int* ierr, std::string* herr)
{
    double d = 0;
    GetPropertiesPHAll(p, h, t, s, v, d, ierr, herr);
}

void FakePropertyService::GetPropertiesPHAll(
    double p, double h, double& t, double& s, double& v, double& d, int* ierr, std::string* herr)
{
    t = SaturationTemperature(p);
    s = FlashEntropy(p, h);
    d = Density(t, p);
    v = 1 / d;
    Answer("GetPropertiesPH", { p, h }, ierr, herr, 0, "", &t);
}

double FakePropertyService::GetTemperatureHS(double h, double s, int* ierr, std::string* herr)
{
    double t = TemperatureAt(h, s);
    Answer("GetTemperatureHS", { h, s }, ierr, herr, 0, "", &t);
    return t;
}

double FakePropertyService::GetEnthalpyPD(double p, double d, int* ierr, std::string* herr)
{
    double h = DensityEnthalpy(p, d);
    Answer("GetEnthalpyPD", { p, d }, ierr, herr, 0, "", &h);
    return h;
}

double FakePropertyService::GetEnthalpyTP(double t, double p, int* ierr, std::string* herr)
{
    double h = Enthalpy(t, p);
    Answer("GetEnthalpyTP", { t, p }, ierr, herr, 0, "", &h);
    return h;
}

double FakePropertyService::GetEnthalpyPSFlash(double p, double s, int* ierr, std::string* herr)
{
    double h = IsentropeEnthalpy(p, s);
    Answer("GetEnthalpyPSFlash", { p, s }, ierr, herr, 0, "", &h);
    return h;
}

double FakePropertyService::GetEntropyTD(double t, double d, int* ierr, std::string* herr)
{
    double s = EntropyAt(t, d);
    Answer("GetEntropyTD", { t, d }, ierr, herr, 0, "", &s);
    return s;
}

double FakePropertyService::GetEntropyPD(double p, double d, int* ierr, std::string* herr)
{
    double s = kCritS - 0.001 * (d - kCritD) + 0.01 * std::log10(p / kCritP);
    Answer("GetEntropyPD", { p, d }, ierr, herr, 0, "", &s);
    return s;
}

double FakePropertyService::GetEntropyTP(double t, double p, int* ierr, std::string* herr)
{
    double s = Entropy(t, p);
    Answer("GetEntropyTP", { t, p }, ierr, herr, 0, "", &s);
    return s;
}

void FakePropertyService::GetSaturatedLiquidAtT(
    double t, double& p, double& d, double& h, double& s, int* ierr, std::string* herr)
{
    p = SaturationPressure(t);
    d = LiquidDensity(t);
    h = LiquidEnthalpy(t);
    s = LiquidEntropy(t);
    Answer("GetSaturatedLiquidAtT", { t, 0 }, ierr, herr);
}

void FakePropertyService::GetSaturatedVaporAtT(
    double t, double& p, double& d, double& h, double& s, int* ierr, std::string* herr)
{
    p = SaturationPressure(t);
    d = VapourDensity(t);
    h = VapourEnthalpy(t);
    s = VapourEntropy(t);
    Answer("GetSaturatedVaporAtT", { t, 0 }, ierr, herr);
}

void FakePropertyService::GetSaturatedLiquidAtP(
    double p, double& t, double& d, double& h, double& s, int* ierr, std::string* herr)
{
    t = SaturationTemperature(p);
    d = LiquidDensity(t);
    h = LiquidEnthalpy(t);
    s = LiquidEntropy(t);
    Answer("GetSaturatedLiquidAtP", { p, 0 }, ierr, herr);
}

void FakePropertyService::GetSaturatedVaporAtP(
    double p, double& t, double& d, double& h, double& s, int* ierr, std::string* herr)
{
    t = SaturationTemperature(p);
    d = VapourDensity(t);
    h = VapourEnthalpy(t);
    s = VapourEntropy(t);
    Answer("GetSaturatedVaporAtP", { p, 0 }, ierr, herr);
}

void FakePropertyService::GetSaturationBothAtT(double t, SaturationPair& result, int* ierr, std::string* herr)
{
    result = SaturationPair { SaturationPressure(t), LiquidDensity(t), VapourDensity(t), LiquidEnthalpy(t),
        VapourEnthalpy(t), LiquidEntropy(t), VapourEntropy(t) };
    Answer("GetSaturationBothAtT", { t, 0 }, ierr, herr);
}

void FakePropertyService::GetSaturationBoth(double p, SaturationPair& result, int* ierr, std::string* herr)
{
    const double t = SaturationTemperature(p);
    result = SaturationPair { t, LiquidDensity(t), VapourDensity(t), LiquidEnthalpy(t), VapourEnthalpy(t),
        LiquidEntropy(t), VapourEntropy(t) };
    Answer("GetSaturationBoth", { p, 0 }, ierr, herr);
}

namespace {

// A liquid root below the critical enthalpy, a vapour root above it up to the vapour's at the lowest
// temperature; below the liquid's there, the lowest saturated enthalpy in molar units.
int ModelRoots(double h, std::array<SaturationRoot, 2>& roots, int& code, std::string& message)
{
    using Fluid = FakePropertyService;
    const double lowest = Fluid::LiquidEnthalpy(Fluid::kTmin);
    if (h < lowest) {
        code = kBelowMinimum;
        char text[96];
        std::snprintf(text, sizeof text, "[SATH error 2] enthalpy below the lowest saturated; min = %.4f",
            lowest * Fluid::kMolarMass);
        message = text;
        return 0;
    }
    if (h < Fluid::kCritH) {
        const double t = (h - 200) / 1.5;
        roots[0] = SaturationRoot { 1, t, Fluid::SaturationPressure(t), LiquidDensity(t) };
        return 1;
    }
    if (h <= Fluid::VapourEnthalpy(Fluid::kTmin)) {
        const double t = 800 - 2 * h;
        roots[0] = SaturationRoot { 2, t, Fluid::SaturationPressure(t), VapourDensity(t) };
        return 1;
    }
    code = kNoSaturatedState;
    message = "[SATH error 4] no saturated state";
    return 0;
}

} // namespace

int FakePropertyService::GetSaturationAtH(
    double h, int phase, std::array<SaturationRoot, 2>& roots, int* ierr, std::string* herr)
{
    int count = 0;
    int code = 0;
    std::string message;
    roots = {};
    if (!(saturationRoots && saturationRoots(h, count, roots)))
        count = ModelRoots(h, roots, code, message);
    Answer("GetSaturationAtH", { h, static_cast<double>(phase) }, ierr, herr, code, message);
    return count;
}

// The crossing lies the lower the farther the entropy is from the critical one.
void FakePropertyService::GetSaturationAtS(double s, double& p, int* ierr, std::string* herr)
{
    const double t = kCritT - 100 * std::fabs(s - kCritS);
    const bool none = t < kTmin;
    if (!none && !(noCrossing && noCrossing(s)))
        p = SaturationPressure(t);
    Answer("GetSaturationAtS", { s, 0 }, ierr, herr, none ? kNoRoot : 0, none ? "[SATS error 161] no root" : "");
}

void FakePropertyService::GetSaturationAtD(
    double d, double& t, double& p, double& h, double& s, int* ierr, std::string* herr)
{
    const bool liquid = d >= kCritD;
    t = liquid ? (1300 - d) / 8 : SaturationTemperature(kCritP * d / kCritD);
    const bool below = t < kTmin;
    if (below)
        t = kTmin;
    p = SaturationPressure(t);
    h = liquid ? LiquidEnthalpy(t) : VapourEnthalpy(t);
    s = liquid ? LiquidEntropy(t) : VapourEntropy(t);
    Answer("GetSaturationAtD", { d, 0 }, ierr, herr, below ? kNoRoot : 0, below ? "[SATD error 161] outside" : "");
}

void FakePropertyService::GetCriticalPoint(double& t, double& p, double& d, int* ierr, std::string* herr)
{
    t = kCritT;
    p = kCritP;
    d = kCritD;
    Answer("GetCriticalPoint", { 0, 0 }, ierr, herr);
}

void FakePropertyService::GetLimits(
    double& tmin, double& tmax, double& pmax, double& dmax, int* ierr, std::string* herr)
{
    tmin = kTmin;
    tmax = kTmax;
    pmax = kPmax;
    dmax = kDmax;
    Answer("GetLimits", { 0, 0 }, ierr, herr);
}

} // namespace moltest
