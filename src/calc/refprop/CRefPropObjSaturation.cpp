// The saturation wrappers: one saturated phase at a temperature or a
// pressure (the saturation routine, then the state at that phase's density),
// both phases, and the saturated states of an enthalpy, entropy or density.

#include "calc/refprop/CRefPropObj.h"

#include "calc/refprop/RefpropUnits.h"

namespace {

constexpr int kSaturationLiquid = 1;
constexpr int kSaturationVapor = 2;
// Passed as the phase to SATHdll and SATSdll to ask for roots on either side of the dome.
constexpr int kEitherPhase = 0;

// A saturated root in the library's units.
struct RefpropRoot {
    // Zero marks a slot the library did not fill; GetSaturationAtS looks for that.
    int phase = 0;
    double t = 0, p = 0, d = 0;

    // An empty slot is converted too: its temperature of 0 K comes out as -273.15 °C with phase 0,
    // so callers must go by the phase or the count and not by the temperature.
    SaturationRoot InChartUnits(double m) const
    {
        return SaturationRoot { phase, ToCelsius(t), ToMegapascal(p), ToMassDensity(d, m) };
    }
};

} // namespace

// Works in library units and leaves its results in the state. The library reads the temperature by
// address, so it is stored in the state first and stays there for Therm.
void CRefPropObj::SaturatedAtT(double t, int phase)
{
    RefpropState& v = m_state;
    v.t = t;
    Entry<RefpropEntry::SATTdll>()(&v.t, m_x, &phase, &v.p, &v.dl, &v.dv, m_xl, m_xv, &m_ierr, m_herr,
        kRefpropErrorLength);
    // SATTdll returns both densities; the chosen one becomes the state's density because Therm
    // evaluates at v.d. This has to happen before that call.
    v.d = phase == kSaturationLiquid ? v.dl : v.dv;
    Therm();
}

// The counterpart of SaturatedAtT with the pressure given and the temperature solved for. For a
// mixture the phase also decides between the bubble and the dew temperature, which differ.
void CRefPropObj::SaturatedAtP(double p, int phase)
{
    RefpropState& v = m_state;
    v.p = p;
    Entry<RefpropEntry::SATPdll>()(&v.p, m_x, &phase, &v.t, &v.dl, &v.dv, m_xl, m_xv, &m_ierr, m_herr,
        kRefpropErrorLength);
    v.d = phase == kSaturationLiquid ? v.dl : v.dv;
    Therm();
}

void CRefPropObj::SaturatedAtD(double d)
{
    RefpropState& v = m_state;
    v.d = d;
    int phase = kSaturationLiquid;
    Entry<RefpropEntry::SATDdll>()(&v.d, m_x, &phase, &m_rootCode, &v.t, &v.p, &v.dl, &v.dv, m_xl, m_xv, &m_ierr,
        m_herr, kRefpropErrorLength);
    // The density is the input here, so v.d is already the one to evaluate at and is not replaced
    // by v.dl or v.dv.
    Therm();
    // Root code 1, the liquid side, becomes quality 0, and code 2, the vapour side, becomes
    // quality 1.
    v.q = m_rootCode - 1;
}

// The state keeps the saturation routine's pressure: THERMdll's, from the
// equation at a liquid density, is far less exact.
void CRefPropObj::Therm()
{
    RefpropState& v = m_state;
    double p = 0;
    // Reads the state's temperature and density, so both must be set before the call. There are no
    // error arguments, so a failed saturation shows in the code set before it.
    Entry<RefpropEntry::THERMdll>()(&v.t, &v.d, m_x, &p, &v.e, &v.h, &v.s, &v.cv, &v.cp, &v.w, &v.hjt);
}

void CRefPropObj::SaturatedStateAtT(double t, int phase, double& p, double& d, double& h, double& s, int* ierr,
    std::string* herr)
{
    // WMOLdll is needed as well, for the conversion to mass units. If an entry is missing, p, d, h
    // and s keep the caller's values.
    if (Require({ RefpropEntry::SATTdll, RefpropEntry::THERMdll, RefpropEntry::WMOLdll })) {
        SaturatedAtT(ToKelvin(t), phase);
        const double m = MolarMass();
        p = ToMegapascal(m_state.p);
        d = ToMassDensity(m_state.d, m);
        h = ToPerKilogram(m_state.h, m);
        s = ToPerKilogram(m_state.s, m);
    }
    HandBack(ierr, herr);
}

// Same path as SaturatedStateAtT, with pressure and temperature exchanged.
void CRefPropObj::SaturatedStateAtP(double p, int phase, double& t, double& d, double& h, double& s, int* ierr,
    std::string* herr)
{
    if (Require({ RefpropEntry::SATPdll, RefpropEntry::THERMdll, RefpropEntry::WMOLdll })) {
        SaturatedAtP(ToKilopascal(p), phase);
        const double m = MolarMass();
        t = ToCelsius(m_state.t);
        d = ToMassDensity(m_state.d, m);
        h = ToPerKilogram(m_state.h, m);
        s = ToPerKilogram(m_state.s, m);
    }
    HandBack(ierr, herr);
}

void CRefPropObj::GetSaturatedLiquidAtT(double t, double& p, double& d, double& h, double& s, int* ierr,
    std::string* herr)
{
    SaturatedStateAtT(t, kSaturationLiquid, p, d, h, s, ierr, herr);
}

void CRefPropObj::GetSaturatedVaporAtT(double t, double& p, double& d, double& h, double& s, int* ierr,
    std::string* herr)
{
    SaturatedStateAtT(t, kSaturationVapor, p, d, h, s, ierr, herr);
}

void CRefPropObj::GetSaturatedLiquidAtP(double p, double& t, double& d, double& h, double& s, int* ierr,
    std::string* herr)
{
    SaturatedStateAtP(p, kSaturationLiquid, t, d, h, s, ierr, herr);
}

void CRefPropObj::GetSaturatedVaporAtP(double p, double& t, double& d, double& h, double& s, int* ierr,
    std::string* herr)
{
    SaturatedStateAtP(p, kSaturationVapor, t, d, h, s, ierr, herr);
}

double CRefPropObj::GetSaturatedLiquidDensityAtP(double p, int* ierr, std::string* herr)
{
    // Starting from zero gives a missing entry a defined answer of 0. The temperature, enthalpy
    // and entropy are worked out as well and dropped.
    double t = 0, d = 0, h = 0, s = 0;
    SaturatedStateAtP(p, kSaturationLiquid, t, d, h, s, ierr, herr);
    return d;
}

double CRefPropObj::GetSaturatedVaporDensityAtP(double p, int* ierr, std::string* herr)
{
    double t = 0, d = 0, h = 0, s = 0;
    SaturatedStateAtP(p, kSaturationVapor, t, d, h, s, ierr, herr);
    return d;
}

double CRefPropObj::GetSaturatedLiquidDensityAtT(double t, int* ierr, std::string* herr)
{
    double p = 0, d = 0, h = 0, s = 0;
    SaturatedStateAtT(t, kSaturationLiquid, p, d, h, s, ierr, herr);
    return d;
}

double CRefPropObj::GetSaturatedVaporDensityAtT(double t, int* ierr, std::string* herr)
{
    double p = 0, d = 0, h = 0, s = 0;
    SaturatedStateAtT(t, kSaturationVapor, p, d, h, s, ierr, herr);
    return d;
}

double CRefPropObj::GetSaturationTemperatureAtP(double p)
{
    double t = 0;
    // The result is a temperature, so no molar mass is needed and WMOLdll is not asked for.
    if (Require({ RefpropEntry::SATPdll, RefpropEntry::THERMdll })) {
        // The liquid side is used. For a pure fluid both sides share one temperature; for a
        // mixture this is the bubble point.
        SaturatedAtP(ToKilopascal(p), kSaturationLiquid);
        t = ToCelsius(m_state.t);
    }
    HandBack(nullptr, nullptr);
    return t;
}

// There are no error outputs here, so a missing entry shows as an enthalpy of 0.
double CRefPropObj::GetSaturatedEnthalpyAtP(double p, int phase)
{
    double t = 0, d = 0, h = 0, s = 0;
    SaturatedStateAtP(p, phase, t, d, h, s, nullptr, nullptr);
    return h;
}

// The field pt receives the pressure, since the temperature is given. It comes from the liquid
// call; the vapour pressure, which differs for a mixture, goes to a local and is dropped. The
// liquid runs last, so the object's state ends as the saturated liquid.
void CRefPropObj::GetSaturationBothAtT(double t, SaturationPair& result, int* ierr, std::string* herr)
{
    double vapor = 0;
    GetSaturatedVaporAtT(t, vapor, result.dv, result.hv, result.sv, ierr, herr);
    GetSaturatedLiquidAtT(t, result.pt, result.dl, result.hl, result.sl, ierr, herr);
}

// Here the pressure is given, so pt receives a temperature, again that of the liquid side.
void CRefPropObj::GetSaturationBoth(double p, SaturationPair& result, int* ierr, std::string* herr)
{
    double vapor = 0;
    GetSaturatedVaporAtP(p, vapor, result.dv, result.hv, result.sv, ierr, herr);
    GetSaturatedLiquidAtP(p, result.pt, result.dl, result.hl, result.sl, ierr, herr);
}

int CRefPropObj::GetSaturationAtH(
    double h, int phase, std::array<SaturationRoot, 2>& roots, int* ierr, std::string* herr)
{
    int count = 0;
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::SATHdll })) {
        // The molar mass is read from the state and not asked of MolarMass, so it has to be
        // current once Begin has returned.
        const double m = m_state.wm;
        double molar = ToMolar(h, m);
        // Zeroed first, so that a root the library leaves out keeps phase 0.
        std::array<RefpropRoot, 2> found {};
        Entry<RefpropEntry::SATHdll>()(&molar, m_x, &phase, &count, &found[0].phase, &found[0].t, &found[0].p,
            &found[0].d, &found[1].phase, &found[1].t, &found[1].p, &found[1].d, &m_ierr, m_herr,
            kRefpropErrorLength);
        // Both slots are written whatever the count, so stale roots from an earlier call do not
        // survive. If Begin fails, the roots are left alone and the count is 0.
        for (std::size_t index = 0; index < roots.size(); ++index)
            roots[index] = found[index].InChartUnits(m);
    }
    HandBack(ierr, herr);
    return count;
}

int CRefPropObj::GetSaturationAtHAny(double h, std::array<SaturationRoot, 2>& roots, int* ierr, std::string* herr)
{
    return GetSaturationAtH(h, kEitherPhase, roots, ierr, herr);
}

// Entropy can meet the saturation line at three points, because that of the saturated vapour need
// not change in one direction with temperature; hence one slot more than for enthalpy.
int CRefPropObj::GetSaturationAtSAll(
    double s, int phase, std::array<SaturationRoot, 3>& roots, int* ierr, std::string* herr)
{
    int count = 0;
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::SATSdll })) {
        const double m = m_state.wm;
        double molar = ToMolar(s, m);
        std::array<RefpropRoot, 3> found {};
        Entry<RefpropEntry::SATSdll>()(&molar, m_x, &phase, &count, &found[0].phase, &found[0].t, &found[0].p,
            &found[0].d, &found[1].phase, &found[1].t, &found[1].p, &found[1].d, &found[2].phase, &found[2].t,
            &found[2].p, &found[2].d, &m_ierr, m_herr, kRefpropErrorLength);
        for (std::size_t index = 0; index < roots.size(); ++index)
            roots[index] = found[index].InChartUnits(m);
    }
    HandBack(ierr, herr);
    return count;
}

void CRefPropObj::GetSaturationAtS(double s, double& p, int* ierr, std::string* herr)
{
    std::array<SaturationRoot, 3> roots {};
    GetSaturationAtSAll(s, kEitherPhase, roots, ierr, herr);
    // Takes the first filled root in the library's order, not the lowest or highest pressure. With
    // no root, p keeps the caller's value.
    for (const SaturationRoot& root : roots)
        if (root.phase != 0) {
            p = root.p;
            return;
        }
}

void CRefPropObj::GetSaturationAtD(double d, double& t, double& p, double& h, double& s, int* ierr,
    std::string* herr)
{
    if (Begin({ RefpropEntry::WMOLdll, RefpropEntry::SATDdll, RefpropEntry::THERMdll })) {
        RefpropState& v = m_state;
        const double m = v.wm;
        // The density must be molar for SATDdll. Which side of the dome it fell on is not handed
        // out but stays in m_rootCode and the state's quality.
        SaturatedAtD(ToMolarDensity(d, m));
        t = ToCelsius(v.t);
        p = ToMegapascal(v.p);
        h = ToPerKilogram(v.h, m);
        s = ToPerKilogram(v.s, m);
    }
    HandBack(ierr, herr);
}
