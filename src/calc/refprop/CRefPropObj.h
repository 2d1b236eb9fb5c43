#pragma once
// The program's binding: the library loaded by name, the fluid selection,
// the unit conversion, and the property operations in the Mollier chart's
// units (deg C, MPa, kg/m3, kJ/kg, kJ/(kg K), m3/kg). Every operation but
// SetFluid needs a loaded library; the callers hold RefpropLock around a
// selection and the calls that use it. The error outputs (code, text) are
// optional in every operation that has them.

#include "calc/refprop/CRefProp.h"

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
    void FlashTH(double t, double h);
    void FlashTS(double t, double s);
    void FlashDS(double d, double s);
    void FlashHS(double h, double s);
    // The saturated phase (1 liquid, 2 vapour) in library units into the state, with THERMdll at its density.
    void SaturatedAtT(double t, int phase);
    void SaturatedAtP(double p, int phase);
    // THERMdll at the state's temperature and density; the state's pressure is kept.
    void Therm();

private:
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
