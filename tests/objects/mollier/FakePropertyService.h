#pragma once
// A property service for the chart's line computations that the tests
// control: a small analytic fluid (critical point 100 deg C and 4 MPa, a
// saturation pressure of Clausius-Clapeyron form, enthalpies and entropies
// linear in temperature), faults injected into chosen calls, and every call
// recorded with its inputs.

#include "calc/refprop/CRefPropObj.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace moltest {

class FakePropertyService : public CRefPropObj {
public:
    static constexpr double kCritT = 100;
    static constexpr double kCritP = 4.0;
    static constexpr double kCritD = 500;
    static constexpr double kCritH = 350;
    static constexpr double kCritS = 1.4;
    static constexpr double kTmin = -100;
    static constexpr double kTmax = 250;
    static constexpr double kPmax = 50;
    static constexpr double kDmax = 1600;
    static constexpr double kMolarMass = 100;

    using Inputs = std::pair<double, double>;

    FakePropertyService();

    // The calls of an operation, in order, with their (first, second) inputs.
    const std::vector<Inputs>& Calls(const std::string& operation) const;
    int CallCount(const std::string& operation) const { return static_cast<int>(Calls(operation).size()); }
    void ForgetCalls() { m_calls.clear(); }

    // The calls of the operation whose inputs match answer the code and the
    // message, and the value when one is given (for operations with one
    // result), at most times often (-1: always). The first fault that
    // matches counts.
    void Fail(const std::string& operation, std::function<bool(double, double)> when, int code,
        const std::string& message = std::string(), std::optional<double> value = std::nullopt, int times = -1);
    // Roots of GetSaturationAtH instead of the model's where it answers true.
    std::function<bool(double h, int& count, std::array<SaturationRoot, 2>& roots)> saturationRoots;
    // Told of every call by its operation's name before it answers.
    std::function<void(const std::string& operation)> onCall;
    // Entropies whose saturation search succeeds without a root.
    std::function<bool(double s)> noCrossing;

    // The model.
    static double SaturationPressure(double t);
    static double SaturationTemperature(double p);
    static double LiquidEnthalpy(double t) { return 200 + 1.5 * t; }
    static double VapourEnthalpy(double t) { return 400 - 0.5 * t; }
    static double LiquidEntropy(double t) { return 1 + 0.004 * t; }
    static double VapourEntropy(double t);
    static double Enthalpy(double t, double p);
    static double Entropy(double t, double p);
    static double IsentropeEnthalpy(double p, double s);
    static double DensityEnthalpy(double p, double d);
    static double EntropyAt(double t, double d);
    static double TemperatureAt(double h, double s);
    // A flash at (p, h) is saturated at the pressure, its entropy from the enthalpy.
    static double FlashEntropy(double p, double h);
    static double Density(double t, double p) { return 1000 * p / (t + 273.15); }

    // The fluids selected, in order; the name failingFluid answers error 101.
    std::vector<std::string> selected;
    std::string failingFluid;
    std::string SetFluid(const std::string& name) override;
    void GetPropertiesTP(double t, double p, double& h, double& s, double& v, int* ierr = nullptr,
        std::string* herr = nullptr) override;
    void GetPropertiesTPAll(double t, double p, double& h, double& s, double& v, double& d, int* ierr = nullptr,
        std::string* herr = nullptr) override;
    void GetPropertiesPH(double p, double h, double& t, double& s, double& v, int* ierr = nullptr,
        std::string* herr = nullptr) override;
    void GetPropertiesPHAll(double p, double h, double& t, double& s, double& v, double& d, int* ierr = nullptr,
        std::string* herr = nullptr) override;

    double GetTemperatureHS(double h, double s, int* ierr = nullptr, std::string* herr = nullptr) override;
    double GetEnthalpyPD(double p, double d, int* ierr = nullptr, std::string* herr = nullptr) override;
    double GetEnthalpyTP(double t, double p, int* ierr = nullptr, std::string* herr = nullptr) override;
    double GetEnthalpyPSFlash(double p, double s, int* ierr = nullptr, std::string* herr = nullptr) override;
    double GetEntropyTD(double t, double d, int* ierr = nullptr, std::string* herr = nullptr) override;
    double GetEntropyPD(double p, double d, int* ierr = nullptr, std::string* herr = nullptr) override;
    double GetEntropyTP(double t, double p, int* ierr = nullptr, std::string* herr = nullptr) override;
    void GetSaturatedLiquidAtT(double t, double& p, double& d, double& h, double& s, int* ierr = nullptr,
        std::string* herr = nullptr) override;
    void GetSaturatedVaporAtT(double t, double& p, double& d, double& h, double& s, int* ierr = nullptr,
        std::string* herr = nullptr) override;
    void GetSaturatedLiquidAtP(double p, double& t, double& d, double& h, double& s, int* ierr = nullptr,
        std::string* herr = nullptr) override;
    void GetSaturatedVaporAtP(double p, double& t, double& d, double& h, double& s, int* ierr = nullptr,
        std::string* herr = nullptr) override;
    void GetSaturationBothAtT(
        double t, SaturationPair& result, int* ierr = nullptr, std::string* herr = nullptr) override;
    void GetSaturationBoth(double p, SaturationPair& result, int* ierr = nullptr, std::string* herr = nullptr) override;
    int GetSaturationAtH(double h, int phase, std::array<SaturationRoot, 2>& roots, int* ierr = nullptr,
        std::string* herr = nullptr) override;
    void GetSaturationAtS(double s, double& p, int* ierr = nullptr, std::string* herr = nullptr) override;
    void GetSaturationAtD(double d, double& t, double& p, double& h, double& s, int* ierr = nullptr,
        std::string* herr = nullptr) override;
    void GetCriticalPoint(double& t, double& p, double& d, int* ierr = nullptr, std::string* herr = nullptr) override;
    void GetLimits(double& tmin, double& tmax, double& pmax, double& dmax, int* ierr = nullptr,
        std::string* herr = nullptr) override;

private:
    struct Fault {
        std::string operation;
        std::function<bool(double, double)> when;
        int code;
        std::string message;
        std::optional<double> value;
        int times;
    };

    // Records the call; the model's code and message, or a matching fault's, go to the caller.
    void Answer(const char* operation, Inputs inputs, int* ierr, std::string* herr, int code = 0,
        const std::string& message = std::string(), double* value = nullptr);

    std::map<std::string, std::vector<Inputs>> m_calls;
    std::vector<Fault> m_faults;
};

} // namespace moltest
