#pragma once
// The program's binding: the library loaded by name, the fluid selection,
// the unit conversion, and the property operations in the Mollier chart's
// units (deg C, MPa, kg/m3, kJ/kg, kJ/(kg K), m3/kg). Every operation but
// SetFluid needs a loaded library; the callers hold RefpropLock around a
// selection and the calls that use it. The error outputs (code, text) are
// optional in every operation that has them.

#include "calc/refprop/CRefProp.h"
#include "calc/refprop/RefpropRequest.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

struct SaturationRoot {
    int phase = 0;
    double t = 0; // deg C
    double p = 0; // MPa
    double d = 0; // kg/m3
};

// Both saturated phases at one temperature (or pressure).
struct SaturationPair {
    double pt = 0; // the liquid's pressure (MPa) or temperature (deg C)
    double dl = 0, dv = 0;
    double hl = 0, hv = 0;
    double sl = 0, sv = 0;
};

class CRefPropObj : public CRefProp {
public:
    virtual bool LoadLibrary();
    std::string GetRefPropFolder() const;
    // Whether the file of a fluid (base name) or mixture (".MIX") exists; false without a library.
    bool FluidFileExists(const std::string& name) const;

    // Selects a fluid file's base name, a mixture file, "AIR" or a list of
    // components and mole fractions; returns the text worked on, and leaves
    // the outcome in the error code.
    virtual std::string SetFluid(const std::string& name);
    int GetLastError() const { return m_ierr; }
    std::string GetLastErrorText() const { return m_herr; }

    void SetUnitNames();
    // An output code "-X" converts value1 from the library's unit of X to the
    // unit system of units and returns it; any other code converts value1
    // and value2 in place by its two letters, into the library's units.
    double ConvertUnits(const char* code, const char* units, double* value1, double* value2);
    double ConvertValue(double value, const char* kind, const char* from, const char* to);

    virtual double GetTemperatureHS(double h, double s, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetEnthalpyPD(double p, double d, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetEnthalpyTP(double t, double p, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetEnthalpyPSFlash(double p, double s, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetEnthalpyTD(double t, double d, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetEntropyTD(double t, double d, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetEntropyPD(double p, double d, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetEntropyTP(double t, double p, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetEntropyTH(double t, double h, int* ierr = nullptr, std::string* herr = nullptr);

    virtual void GetPropertiesTP(
        double t, double p, double& h, double& s, double& v, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetPropertiesTPAll(double t, double p, double& h, double& s, double& v, double& d,
        int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetPropertiesPH(
        double p, double h, double& t, double& s, double& v, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetPropertiesPHAll(double p, double h, double& t, double& s, double& v, double& d,
        int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetPropertiesPS(
        double p, double s, double& t, double& h, double& v, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetPropertiesTS(
        double t, double s, double& p, double& d, double& h, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetPropertiesTD(
        double t, double d, double& p, double& h, double& s, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetPropertiesDS(
        double d, double s, double& t, double& p, double& h, int* ierr = nullptr, std::string* herr = nullptr);
    // h, s, v, d, then the saturated liquid's and vapour's specific volumes and densities.
    virtual void GetPropertiesTPVapor(double t, double p, double& h, double& s, double& v, double& d, double& vl,
        double& vv, double& dl, double& dv, int* ierr = nullptr, std::string* herr = nullptr);

    virtual void GetSaturatedLiquidAtT(
        double t, double& p, double& d, double& h, double& s, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetSaturatedVaporAtT(
        double t, double& p, double& d, double& h, double& s, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetSaturatedLiquidAtP(
        double p, double& t, double& d, double& h, double& s, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetSaturatedVaporAtP(
        double p, double& t, double& d, double& h, double& s, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetSaturatedLiquidDensityAtP(double p, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetSaturatedVaporDensityAtP(double p, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetSaturatedLiquidDensityAtT(double t, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetSaturatedVaporDensityAtT(double t, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetSaturationTemperatureAtP(double p);
    // phase 1 liquid, 2 vapour.
    virtual double GetSaturatedEnthalpyAtP(double p, int phase);
    virtual void GetSaturationBothAtT(
        double t, SaturationPair& result, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetSaturationBoth(double p, SaturationPair& result, int* ierr = nullptr, std::string* herr = nullptr);
    // Returns the root count.
    virtual int GetSaturationAtH(double h, int phase, std::array<SaturationRoot, 2>& roots, int* ierr = nullptr,
        std::string* herr = nullptr);
    virtual int GetSaturationAtHAny(
        double h, std::array<SaturationRoot, 2>& roots, int* ierr = nullptr, std::string* herr = nullptr);
    virtual int GetSaturationAtSAll(double s, int phase, std::array<SaturationRoot, 3>& roots, int* ierr = nullptr,
        std::string* herr = nullptr);
    // The pressure of the first root with a phase code; p unchanged when there is none.
    virtual void GetSaturationAtS(double s, double& p, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetSaturationAtD(
        double d, double& t, double& p, double& h, double& s, int* ierr = nullptr, std::string* herr = nullptr);

    virtual void GetCriticalPoint(double& t, double& p, double& d, int* ierr = nullptr, std::string* herr = nullptr);
    virtual void GetLimits(double& tmin, double& tmax, double& pmax, double& dmax, int* ierr = nullptr,
        std::string* herr = nullptr);
    virtual void GetTriplePoint(double& t, double& p, double& d, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetMeltingTemperatureAtP(double p, int* ierr = nullptr, std::string* herr = nullptr);
    virtual double GetMeltingPressureAtT(double t, int* ierr = nullptr, std::string* herr = nullptr);
    double ToMassBasis(double value) const;

    // One calculation by input code. The set-up selects the fluid and
    // converts both inputs in place to the library's units by the code's
    // letters; false without a library or when the selection failed.
    bool SetupCalculation(
        const std::string& fluid, const std::string& code, const std::string& units, double& value1, double& value2);
    // The set-up, then the routine the code names; false when nothing was
    // computed or the routine failed.
    bool Calculate(
        const std::string& fluid, const std::string& code, const std::string& units, double& value1, double& value2);
    // Stores the inputs (in library units) by the code's letters and runs the
    // saturation or flash routine the code names; false when it names none.
    bool FlashByInputCode(const std::string& code, double value1, double value2);

    // The calculator's property functions: one calculation each, the result
    // in the unit system of the request's unit text; 0 when nothing was
    // computed or the library failed.
    double CalcTemperature(const RefpropRequest& request);
    double CalcPressure(const RefpropRequest& request);
    double CalcDensity(const RefpropRequest& request);
    double CalcLiquidDensity(const RefpropRequest& request);
    double CalcVaporDensity(const RefpropRequest& request);
    double CalcVolume(const RefpropRequest& request);
    double CalcEnergy(const RefpropRequest& request);
    double CalcEnthalpy(const RefpropRequest& request);
    double CalcEntropy(const RefpropRequest& request);
    double CalcIsochoricHeatCapacity(const RefpropRequest& request);
    double CalcIsobaricHeatCapacity(const RefpropRequest& request);
    double CalcSpeedOfSound(const RefpropRequest& request);
    double CalcQuality(const RefpropRequest& request);
    // 0 inside the two-phase region.
    double CalcViscosity(const RefpropRequest& request);
    double CalcThermalConductivity(const RefpropRequest& request);
    double CalcSurfaceTension(const RefpropRequest& request);
    // Without unit.
    double CalcDielectricConstant(const RefpropRequest& request);
    // Selector "T": the line's pressure at the temperature value1; "P": its
    // temperature at the pressure value1 (either case).
    double CalcMelt(const RefpropRequest& request);
    double CalcSublimation(const RefpropRequest& request);
    // Selector "P" the pressure, "D" the density, anything else the temperature.
    double CalcCriticalPoint(const RefpropRequest& request);
    // One component only.
    double CalcTriplePoint(const RefpropRequest& request);
    // g/mol.
    double CalcMolarMass(const RefpropRequest& request);
    double CalcEosMax(const RefpropRequest& request);
    // The minimum temperature; 0 for the selectors "P" and "D".
    double CalcEosMin(const RefpropRequest& request);

protected:
    // Error 1 with the text; false.
    bool Fail(const std::string& text);
    // False with error 1 and "<name> is not in the library" when an entry is empty.
    bool Require(std::initializer_list<RefpropEntry> entries);
    bool RequireSecond(std::initializer_list<RefpropEntry> entries);
    // The error code and text to the caller's places, then the stored text cleared.
    void HandBack(int* ierr, std::string* herr);
    void HandBackSecond(int* ierr, std::string* herr);
    void CopySecondError(int* ierr, std::string* herr) const;
    // WMOLdll of the current composition into the state.
    double MolarMass();
    // Require, then the molar mass.
    bool Begin(std::initializer_list<RefpropEntry> entries);
    // The flashes of known properties in library units into the state.
    void FlashTP(double t, double p);
    void FlashTD(double t, double d);
    void FlashPD(double p, double d);
    void FlashPH(double p, double h);
    void FlashPS(double p, double s);
    void FlashTH(double t, double h, int root);
    void FlashTS(double t, double s);
    void FlashTE(double t, double e);
    void FlashTQ(double t, double q);
    void FlashPE(double p, double e);
    void FlashPQ(double p, double q);
    void FlashDH(double d, double h);
    void FlashDS(double d, double s);
    void FlashDE(double d, double e);
    void FlashHS(double h, double s);
    // The saturated phase (1 liquid, 2 vapour) in library units into the state, with THERMdll at its density.
    void SaturatedAtT(double t, int phase);
    void SaturatedAtP(double p, int phase);
    // The saturated state of a density, its quality the root code less 1.
    void SaturatedAtD(double d);
    // THERMdll at the state's temperature and density; the state's pressure is kept.
    void Therm();

    // The fixed points and limits of the current composition into the state,
    // through the second error code; the callers check the entries.
    void CriticalPoint();
    // LIMITKdll for one component, LIMITXdll for more.
    static RefpropEntry LimitsEntry(int components);
    void Limits();
    void TriplePointTemperature();
    // The saturated liquid at the triple-point temperature; false on an error.
    bool TriplePointLiquid();

private:
    bool StoreInput(char letter, double value);
    bool RunRoutine(const std::string& code);
    bool RunSaturation(char letter);
    bool RunFlash(char first, char second);
    bool Calculate(const RefpropRequest& request);
    bool SetupWithoutInputs(const RefpropRequest& request);
    double Output(const char* code, const std::string& units, double value);
    double CalculatedValue(const RefpropRequest& request, double RefpropState::*value, const char* output);
    double TransportValue(const RefpropRequest& request, double RefpropState::*value, const char* output);
    double PointValue(const RefpropRequest& request, double t, double p, double d);
    template <RefpropEntry AtTemperature, RefpropEntry AtPressure>
    double PhaseLineValue(const RefpropRequest& request);
    bool SelectMixtureFile(const std::string& name);
    bool SelectSingleFluid(const std::string& name);
    bool SelectComposition(const std::string& composition);
    bool TakeFileList(const std::string& list);
    bool TakeComposition(const std::vector<double>& fractions);
    bool SetUpLibrary();
    void PropertiesPD(double p, double d, double& h, double& s, int* ierr, std::string* herr);
    void RetryAsVapor();
    void SaturatedStateAtT(
        double t, int phase, double& p, double& d, double& h, double& s, int* ierr, std::string* herr);
    void SaturatedStateAtP(
        double p, int phase, double& t, double& d, double& h, double& s, int* ierr, std::string* herr);
};

// The binding the program's users reach; a test may point it at an object of
// its own (nullptr gives the program's back). The program's is made on first
// use and lives for the process.
CRefPropObj& RefPropObj();
void SetRefPropObj(CRefPropObj* binding);
