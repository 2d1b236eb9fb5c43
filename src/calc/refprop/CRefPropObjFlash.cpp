// The flash wrappers: two known properties in the Mollier chart's units, one
// library flash with the binding's state variables as its outputs, the
// results back on mass basis.

#include "calc/refprop/CRefPropObj.h"

#include "calc/refprop/RefpropUnits.h"

#include <cstring>

namespace {

// Root choices for the flashes from temperature with enthalpy, entropy or energy, where more than
// one density can match the same pair of inputs.
constexpr int kDenserRoot = 1;
// Tells the library that a quality given as input is a mole fraction of vapour, not a mass
// fraction.
constexpr int kMolarQuality = 1;
constexpr int kAnyRoot = -1;
constexpr int kVaporPhase = 2;
// Makes the density iteration start on its own, so the liquid density left in v.d does not steer
// it.
constexpr int kNoGuess = 0;
// Lies outside 0 to 1, so the state is not taken for a two-phase one.
constexpr double kVaporQuality = 998;

} // namespace

// Must come before every unit conversion in the getters: they read m_state.wm, which the MolarMass
// call here brings up to date for the current fluid. Callers therefore list WMOLdll among their
// entries. On false no flash may run.
bool CRefPropObj::Begin(std::initializer_list<RefpropEntry> entries)
{
    if (!Require(entries))
        return false;
    MolarMass();
    return true;
}

// Expects kelvin and kilopascal. The library takes every argument by address, so the inputs are
// first stored in m_state, and the flash writes the remaining properties beside them. Each flash
// thus replaces the previous state, and results must be read before the next one.
void CRefPropObj::FlashTP(double t, double p)
{
    RefpropState& v = m_state;
    v.t = t;
    v.p = p;
    // The length at the end belongs to m_herr: Fortran passes the size of a character argument by
    // value after the ordinary arguments.
    Entry<RefpropEntry::TPFLSHdll>()(&v.t, &v.p, m_x, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.h, &v.s, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashTD(double t, double d)
{
    RefpropState& v = m_state;
    v.t = t;
    v.d = d;
    // The flashes share one argument pattern: the inputs, the composition, any root or basis flag,
    // then t, p, d, dl, dv, the phase compositions, q, e, h, s, cv, cp and w, leaving out
    // whichever two are inputs. Nearly all are pointers to double, so the compiler will not notice
    // two of them swapped.
    Entry<RefpropEntry::TDFLSHdll>()(&v.t, &v.d, m_x, &v.p, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.h, &v.s, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashPD(double p, double d)
{
    RefpropState& v = m_state;
    v.p = p;
    v.d = d;
    Entry<RefpropEntry::PDFLSHdll>()(&v.p, &v.d, m_x, &v.t, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.h, &v.s, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashPH(double p, double h)
{
    RefpropState& v = m_state;
    v.p = p;
    v.h = h;
    Entry<RefpropEntry::PHFLSHdll>()(&v.p, &v.h, m_x, &v.t, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.s, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashPS(double p, double s)
{
    RefpropState& v = m_state;
    v.p = p;
    v.s = s;
    Entry<RefpropEntry::PSFLSHdll>()(&v.p, &v.s, m_x, &v.t, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.h, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

// The caller chooses the root here, unlike in FlashTS and FlashTE, which fix it. root is a
// by-value parameter, so its address can go to the library without touching the caller's variable.
void CRefPropObj::FlashTH(double t, double h, int root)
{
    RefpropState& v = m_state;
    v.t = t;
    v.h = h;
    Entry<RefpropEntry::THFLSHdll>()(&v.t, &v.h, m_x, &root, &v.p, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.s,
        &v.cv, &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashTS(double t, double s)
{
    RefpropState& v = m_state;
    v.t = t;
    v.s = s;
    // A local copy, because the library wants the address of a variable and the constant cannot be
    // passed as a modifiable one.
    int root = kDenserRoot;
    Entry<RefpropEntry::TSFLSHdll>()(&v.t, &v.s, m_x, &root, &v.p, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.h,
        &v.cv, &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashTE(double t, double e)
{
    RefpropState& v = m_state;
    v.t = t;
    v.e = e;
    int root = kDenserRoot;
    Entry<RefpropEntry::TEFLSHdll>()(&v.t, &v.e, m_x, &root, &v.p, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.h, &v.s,
        &v.cv, &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

// Here q is an input, so it must be a real vapour fraction from 0 to 1 on a molar basis, not one
// of the codes a flash returns for a single phase.
void CRefPropObj::FlashTQ(double t, double q)
{
    RefpropState& v = m_state;
    v.t = t;
    v.q = q;
    int basis = kMolarQuality;
    Entry<RefpropEntry::TQFLSHdll>()(&v.t, &v.q, m_x, &basis, &v.p, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.e, &v.h,
        &v.s, &v.cv, &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashPE(double p, double e)
{
    RefpropState& v = m_state;
    v.p = p;
    v.e = e;
    Entry<RefpropEntry::PEFLSHdll>()(&v.p, &v.e, m_x, &v.t, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.h, &v.s, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashPQ(double p, double q)
{
    RefpropState& v = m_state;
    v.p = p;
    v.q = q;
    int basis = kMolarQuality;
    Entry<RefpropEntry::PQFLSHdll>()(&v.p, &v.q, m_x, &basis, &v.t, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.e, &v.h,
        &v.s, &v.cv, &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

// d is a molar density and h a molar enthalpy; mass-based values must be converted with the
// current molar mass before the call.
void CRefPropObj::FlashDH(double d, double h)
{
    RefpropState& v = m_state;
    v.d = d;
    v.h = h;
    Entry<RefpropEntry::DHFLSHdll>()(&v.d, &v.h, m_x, &v.t, &v.p, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.s, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashDS(double d, double s)
{
    RefpropState& v = m_state;
    v.d = d;
    v.s = s;
    Entry<RefpropEntry::DSFLSHdll>()(&v.d, &v.s, m_x, &v.t, &v.p, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.h, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashDE(double d, double e)
{
    RefpropState& v = m_state;
    v.d = d;
    v.e = e;
    Entry<RefpropEntry::DEFLSHdll>()(&v.d, &v.e, m_x, &v.t, &v.p, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.h, &v.s, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

void CRefPropObj::FlashHS(double h, double s)
{
    RefpropState& v = m_state;
    v.h = h;
    v.s = s;
    Entry<RefpropEntry::HSFLSHdll>()(&v.h, &v.s, m_x, &v.t, &v.p, &v.d, &v.dl, &v.dv, m_xl, m_xv, &v.q, &v.e, &v.cv,
        &v.cp, &v.w, &m_ierr, m_herr, kRefpropErrorLength);
}

double CRefPropObj::GetTemperatureHS(double h, double s, int* ierr, std::string* herr)
{
    // Stays 0 when Begin fails. As 0 is also a valid Celsius temperature, the caller has to go by
    // ierr and herr, not by the returned number.
    double t = 0;
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::HSFLSHdll })) {
        FlashHS(ToMolar(h, m_state.wm), ToMolar(s, m_state.wm));
        t = ToCelsius(m_state.t);
    }
    HandBack(ierr, herr);
    return t;
}

// Runs the complete flash and drops the entropy. GetEntropyPD does the same the other way round,
// so asking both costs two flashes.
double CRefPropObj::GetEnthalpyPD(double p, double d, int* ierr, std::string* herr)
{
    double h = 0, s = 0;
    PropertiesPD(p, d, h, s, ierr, herr);
    return h;
}

double CRefPropObj::GetEnthalpyTP(double t, double p, int* ierr, std::string* herr)
{
    double h = 0, s = 0, v = 0, d = 0;
    GetPropertiesTPAll(t, p, h, s, v, d, ierr, herr);
    return h;
}

double CRefPropObj::GetEnthalpyPSFlash(double p, double s, int* ierr, std::string* herr)
{
    // These zeros are what the caller gets if the entries cannot be had, since GetPropertiesPS
    // then leaves its outputs alone.
    double t = 0, h = 0, v = 0;
    GetPropertiesPS(p, s, t, h, v, ierr, herr);
    return h;
}

double CRefPropObj::GetEnthalpyTD(double t, double d, int* ierr, std::string* herr)
{
    double p = 0, h = 0, s = 0;
    GetPropertiesTD(t, d, p, h, s, ierr, herr);
    return h;
}

double CRefPropObj::GetEntropyTD(double t, double d, int* ierr, std::string* herr)
{
    double p = 0, h = 0, s = 0;
    GetPropertiesTD(t, d, p, h, s, ierr, herr);
    return s;
}

double CRefPropObj::GetEntropyPD(double p, double d, int* ierr, std::string* herr)
{
    double h = 0, s = 0;
    PropertiesPD(p, d, h, s, ierr, herr);
    return s;
}

void CRefPropObj::PropertiesPD(double p, double d, double& h, double& s, int* ierr, std::string* herr)
{
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::PDFLSHdll })) {
        // Pressure arrives in megapascal and the library works in kilopascal: 0.1 becomes 100.
        FlashPD(ToKilopascal(p), ToMolarDensity(d, m_state.wm));
        h = ToPerKilogram(m_state.h, m_state.wm);
        s = ToPerKilogram(m_state.s, m_state.wm);
    }
    // Stands outside the condition so that a failed Begin is reported as well as a failed flash.
    HandBack(ierr, herr);
}

double CRefPropObj::GetEntropyTP(double t, double p, int* ierr, std::string* herr)
{
    double h = 0, s = 0, v = 0, d = 0;
    GetPropertiesTPAll(t, p, h, s, v, d, ierr, herr);
    return s;
}

double CRefPropObj::GetEntropyTH(double t, double h, int* ierr, std::string* herr)
{
    double s = 0;
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::THFLSHdll })) {
        // Passes kAnyRoot instead of favouring the denser solution, so the entropy may belong to
        // either density that matches t and h.
        FlashTH(ToKelvin(t), ToMolar(h, m_state.wm), kAnyRoot);
        s = ToPerKilogram(m_state.s, m_state.wm);
    }
    HandBack(ierr, herr);
    return s;
}

void CRefPropObj::GetPropertiesTP(double t, double p, double& h, double& s, double& v, int* ierr, std::string* herr)
{
    double d = 0;
    GetPropertiesTPAll(t, p, h, s, v, d, ierr, herr);
}

// On a failed Begin the reference outputs keep the caller's values, so callers initialise them.
// After a flash they are converted whatever m_ierr holds, so ierr has to be read before they are
// used.
void CRefPropObj::GetPropertiesTPAll(
    double t, double p, double& h, double& s, double& v, double& d, int* ierr, std::string* herr)
{
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::TPFLSHdll })) {
        FlashTP(ToKelvin(t), ToKilopascal(p));
        h = ToPerKilogram(m_state.h, m_state.wm);
        s = ToPerKilogram(m_state.s, m_state.wm);
        d = ToMassDensity(m_state.d, m_state.wm);
        // The volume is derived from the mass density just converted, so d must be set first.
        v = SpecificVolume(d);
    }
    HandBack(ierr, herr);
}

void CRefPropObj::GetPropertiesPH(double p, double h, double& t, double& s, double& v, int* ierr, std::string* herr)
{
    double d = 0;
    GetPropertiesPHAll(p, h, t, s, v, d, ierr, herr);
}

void CRefPropObj::GetPropertiesPHAll(
    double p, double h, double& t, double& s, double& v, double& d, int* ierr, std::string* herr)
{
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::PHFLSHdll })) {
        FlashPH(ToKilopascal(p), ToMolar(h, m_state.wm));
        t = ToCelsius(m_state.t);
        s = ToPerKilogram(m_state.s, m_state.wm);
        d = ToMassDensity(m_state.d, m_state.wm);
        v = SpecificVolume(d);
    }
    HandBack(ierr, herr);
}

void CRefPropObj::GetPropertiesPS(double p, double s, double& t, double& h, double& v, int* ierr, std::string* herr)
{
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::PSFLSHdll })) {
        FlashPS(ToKilopascal(p), ToMolar(s, m_state.wm));
        // Library temperatures are in kelvin and the chart's are in Celsius: 298.15 becomes 25.
        t = ToCelsius(m_state.t);
        h = ToPerKilogram(m_state.h, m_state.wm);
        v = SpecificVolume(ToMassDensity(m_state.d, m_state.wm));
    }
    HandBack(ierr, herr);
}

void CRefPropObj::GetPropertiesTS(double t, double s, double& p, double& d, double& h, int* ierr, std::string* herr)
{
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::TSFLSHdll })) {
        // Where two densities fit the same t and s, FlashTS settles for the denser, so p, d and h
        // describe that one.
        FlashTS(ToKelvin(t), ToMolar(s, m_state.wm));
        p = ToMegapascal(m_state.p);
        d = ToMassDensity(m_state.d, m_state.wm);
        h = ToPerKilogram(m_state.h, m_state.wm);
    }
    HandBack(ierr, herr);
}

void CRefPropObj::GetPropertiesTD(double t, double d, double& p, double& h, double& s, int* ierr, std::string* herr)
{
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::TDFLSHdll })) {
        FlashTD(ToKelvin(t), ToMolarDensity(d, m_state.wm));
        p = ToMegapascal(m_state.p);
        h = ToPerKilogram(m_state.h, m_state.wm);
        s = ToPerKilogram(m_state.s, m_state.wm);
    }
    HandBack(ierr, herr);
}

void CRefPropObj::GetPropertiesDS(double d, double s, double& t, double& p, double& h, int* ierr, std::string* herr)
{
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::DSFLSHdll })) {
        // Both inputs are mass-based, so both depend on the molar mass that Begin has just
        // refreshed.
        FlashDS(ToMolarDensity(d, m_state.wm), ToMolar(s, m_state.wm));
        t = ToCelsius(m_state.t);
        p = ToMegapascal(m_state.p);
        h = ToPerKilogram(m_state.h, m_state.wm);
    }
    HandBack(ierr, herr);
}

void CRefPropObj::GetPropertiesTPVapor(double t, double p, double& h, double& s, double& v, double& d, double& vl,
    double& vv, double& dl, double& dv, int* ierr, std::string* herr)
{
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::TPFLSHdll })) {
        FlashTP(ToKelvin(t), ToKilopascal(p));
        // Only a single component is retried: a pure fluid has one saturation pressure at a given
        // temperature, whereas a mixture boils over a range and one comparison would not settle
        // its phase.
        if (m_ierr == kRefpropPhaseUndecided && m_nc == 1)
            RetryAsVapor();
        // Conversion waits until after the retry, which can replace d, dl and dv in m_state.
        const double m = m_state.wm;
        h = ToPerKilogram(m_state.h, m);
        s = ToPerKilogram(m_state.s, m);
        d = ToMassDensity(m_state.d, m);
        v = SpecificVolume(d);
        dl = ToMassDensity(m_state.dl, m);
        dv = ToMassDensity(m_state.dv, m);
        vl = SpecificVolume(dl);
        vv = SpecificVolume(dv);
    }
    HandBack(ierr, herr);
}

// A state within a hair of the saturation line, which the flash gave as the
// liquid: the vapour density when the saturation pressure lies above p.
void CRefPropObj::RetryAsVapor()
{
    // These entries are needed only for this rare case, so they are asked for here and not in the
    // getter's Begin. Without them the flash's values stay as they are.
    if (!Require({ RefpropEntry::SATTdll, RefpropEntry::TPRHOdll }))
        return;
    // Keeps the flash's message, because the saturation call below writes into m_herr and the
    // other branch has to put it back.
    std::memcpy(m_herr2, m_herr, sizeof m_herr2);
    RefpropState& v = m_state;
    int phase = kVaporPhase;
    double saturation = 0;
    Entry<RefpropEntry::SATTdll>()(
        &v.t, m_x, &phase, &saturation, &v.dl, &v.dv, m_xl, m_xv, &m_ierr, m_herr, kRefpropErrorLength);
    // Below the saturation pressure a pure fluid is vapour: with saturation at 101.0 and p at
    // 100.9 the vapour density is worked out. The error test keeps a failed saturation call from
    // deciding the phase.
    if (saturation > v.p && m_ierr < 1) {
        int guess = kNoGuess;
        // Sets m_ierr anew, so when the density is found the undecided code no longer reaches the
        // caller.
        Entry<RefpropEntry::TPRHOdll>()(
            &v.t, &v.p, m_x, &phase, &guess, &v.d, &m_ierr, m_herr, kRefpropErrorLength);
    } else {
        // The saturation call has overwritten both code and message, so the flash's own pair is
        // restored for HandBack.
        m_ierr = kRefpropPhaseUndecided;
        std::memcpy(m_herr, m_herr2, sizeof m_herr);
    }
    v.q = kVaporQuality;
}
