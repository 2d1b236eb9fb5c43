// The fluid's fixed points and limits: critical point, the equation of
// state's range, triple point, melting line. They report through the second
// error code and text.

#include "calc/refprop/CRefPropObj.h"

#include "calc/refprop/RefpropUnits.h"

namespace {

// The limit routines take a temperature, density and pressure as inputs; Limits hands them this
// temperature in kelvin, with the other two at zero.
constexpr double kLimitTemperature = 300;
constexpr int kLimitsLiquid = 1;

} // namespace

// Has to choose by the same test as Limits, since GetLimits asks for this one entry and Limits
// then calls it.
RefpropEntry CRefPropObj::LimitsEntry(int components)
{
    return components == 1 ? RefpropEntry::LIMITKdll : RefpropEntry::LIMITXdll;
}

void CRefPropObj::CriticalPoint()
{
    RefpropState& v = m_state;
    // The error goes to the second code and text, so m_ierr from the last state calculation is
    // left as it was.
    Entry<RefpropEntry::CRITPdll>()(m_x, &v.tc, &v.pc, &v.dc, &m_ierr2, m_herr2, kRefpropErrorLength);
}

void CRefPropObj::Limits()
{
    RefpropState& v = m_state;
    char type[] = "EOS";
    double t = kLimitTemperature, d = 0, p = 0;
    // The pure-fluid routine is addressed by component number, the mixture routine by the
    // composition m_x. In both calls the two lengths at the end belong to the character arguments,
    // type first and m_herr2 second, as Fortran string passing expects.
    if (m_nc == 1) {
        int component = 1;
        Entry<RefpropEntry::LIMITKdll>()(type, &component, &t, &d, &p, &v.tmin, &v.tmax, &v.dmax, &v.pmax, &m_ierr2,
            m_herr2, kRefpropCodeLength, kRefpropErrorLength);
    } else {
        Entry<RefpropEntry::LIMITXdll>()(type, &t, &d, &p, m_x, &v.tmin, &v.tmax, &v.dmax, &v.pmax, &m_ierr2,
            m_herr2, kRefpropCodeLength, kRefpropErrorLength);
    }
}

void CRefPropObj::TriplePointTemperature()
{
    RefpropState& v = m_state;
    int component = 1;
    // INFOdll takes no error arguments, so there is no code to test afterwards. It also overwrites
    // the critical values that CriticalPoint stores.
    Entry<RefpropEntry::INFOdll>()(
        &component, &v.infoWm, &v.ttrp, &v.tnbp, &v.tc, &v.pc, &v.dc, &v.zc, &v.acf, &v.dip, &v.rgas);
}

// Saturates at the stored triple temperature, so TriplePointTemperature has to run first. The
// state's t, p and d are replaced by those of the triple-point liquid.
bool CRefPropObj::TriplePointLiquid()
{
    RefpropState& v = m_state;
    v.t = v.ttrp;
    int phase = kLimitsLiquid;
    Entry<RefpropEntry::SATTdll>()(
        &v.t, m_x, &phase, &v.p, &v.dl, &v.dv, m_xl, m_xv, &m_ierr2, m_herr2, kRefpropErrorLength);
    // On an error the densities cannot be relied on, so Therm is not run and the caloric values
    // stay as they were.
    if (m_ierr2 > 0)
        return false;
    v.d = v.dl;
    Therm();
    return true;
}

void CRefPropObj::GetCriticalPoint(double& t, double& p, double& d, int* ierr, std::string* herr)
{
    // If an entry is missing the three outputs keep the caller's values; the error is handed back
    // in both cases.
    if (RequireSecond({ RefpropEntry::CRITPdll, RefpropEntry::WMOLdll })) {
        RefpropState& v = m_state;
        CriticalPoint();
        const double m = MolarMass();
        t = ToCelsius(v.tc);
        p = ToMegapascal(v.pc);
        d = ToMassDensity(v.dc, m);
    }
    HandBackSecond(ierr, herr);
}

void CRefPropObj::GetLimits(double& tmin, double& tmax, double& pmax, double& dmax, int* ierr, std::string* herr)
{
    if (RequireSecond({ LimitsEntry(m_nc), RefpropEntry::WMOLdll })) {
        RefpropState& v = m_state;
        Limits();
        const double m = MolarMass();
        tmin = ToCelsius(v.tmin);
        tmax = ToCelsius(v.tmax);
        pmax = ToMegapascal(v.pmax);
        dmax = ToMassDensity(v.dmax, m);
    }
    HandBackSecond(ierr, herr);
}

void CRefPropObj::GetTriplePoint(double& t, double& p, double& d, int* ierr, std::string* herr)
{
    // A mixture has no single triple point, so for more than one component no routine is called
    // and t, p and d stay as passed.
    if (m_nc == 1
        && RequireSecond({ RefpropEntry::INFOdll, RefpropEntry::SATTdll, RefpropEntry::THERMdll,
            RefpropEntry::WMOLdll })) {
        RefpropState& v = m_state;
        TriplePointTemperature();
        TriplePointLiquid();
        const double m = MolarMass();
        t = ToCelsius(v.ttrp);
        p = ToMegapascal(v.p);
        d = ToMassDensity(v.dl, m);
    }
    HandBackSecond(ierr, herr);
}

// The melting wrappers keep the stored error text.
double CRefPropObj::GetMeltingTemperatureAtP(double p, int* ierr, std::string* herr)
{
    double t = 0;
    // A zero pressure skips the library and returns 0, leaving the state's pressure unchanged.
    if (p != 0 && RequireSecond({ RefpropEntry::MELTPdll })) {
        m_state.p = ToKilopascal(p);
        Entry<RefpropEntry::MELTPdll>()(&m_state.p, m_x, &m_state.t, &m_ierr2, m_herr2, kRefpropErrorLength);
        t = ToCelsius(m_state.t);
    }
    CopySecondError(ierr, herr);
    return t;
}

double CRefPropObj::GetMeltingPressureAtT(double t, int* ierr, std::string* herr)
{
    double p = 0;
    // The input is converted before the zero test, so the test refuses absolute zero and not 0 °C,
    // which is 273.15 K. The state's temperature changes even when the library is not called.
    m_state.t = ToKelvin(t);
    if (m_state.t != 0 && RequireSecond({ RefpropEntry::MELTTdll })) {
        Entry<RefpropEntry::MELTTdll>()(&m_state.t, m_x, &m_state.p, &m_ierr2, m_herr2, kRefpropErrorLength);
        p = ToMegapascal(m_state.p);
    }
    CopySecondError(ierr, herr);
    return p;
}
