// The calculator's property functions: one complete calculation each, its
// result through the output conversion of the request's unit system. What
// was not computed, or failed in the library, answers 0: converted, a zero
// state would read as a result (0 K is -273.15 in a Celsius system).

#include "calc/refprop/CRefPropObj.h"

#include "calc/refprop/RefpropText.h"

namespace {

// Marks a transport property inside the two-phase region; the output conversion answers it with 0.
constexpr double kTwoPhaseMarker = -9999999;

// Strict on both sides: quality 0.4 counts as two-phase, while 0, 1 and codes outside that range,
// such as 998, do not.
bool InTwoPhaseRegion(double quality)
{
    return quality > 0 && quality < 1;
}

} // namespace

bool CRefPropObj::Calculate(const RefpropRequest& request)
{
    // The request is const and the overload takes both inputs by reference, so it works on copies
    // and the same request can be calculated again.
    double value1 = request.value1, value2 = request.value2;
    return Calculate(request.fluid, request.code, request.units, value1, value2);
}

// Readies the library for values that belong to the fluid rather than to a state. For these,
// request.code chooses which value to answer, so it is not handed on as a pair of inputs.
bool CRefPropObj::SetupWithoutInputs(const RefpropRequest& request)
{
    double value1 = request.value1, value2 = request.value2;
    return SetupCalculation(request.fluid, std::string(), request.units, value1, value2);
}

double CRefPropObj::Output(const char* code, const std::string& units, double value)
{
    // value is this function's own copy, so handing its address to the conversion leaves the state
    // member it came from unchanged.
    return ConvertUnits(code, units.c_str(), &value, nullptr);
}

// Takes a member pointer instead of a number because the state is filled only by Calculate. An
// argument such as m_state.t would be read before the calculation had run and would carry the
// previous state's value.
double CRefPropObj::CalculatedValue(const RefpropRequest& request, double RefpropState::*value, const char* output)
{
    return Calculate(request) ? Output(output, request.units, m_state.*value) : 0;
}

double CRefPropObj::CalcTemperature(const RefpropRequest& request)
{
    return CalculatedValue(request, &RefpropState::t, "-T");
}

double CRefPropObj::CalcPressure(const RefpropRequest& request)
{
    return CalculatedValue(request, &RefpropState::p, "-P");
}

double CRefPropObj::CalcDensity(const RefpropRequest& request)
{
    return CalculatedValue(request, &RefpropState::d, "-D");
}

double CRefPropObj::CalcLiquidDensity(const RefpropRequest& request)
{
    return CalculatedValue(request, &RefpropState::dl, "-D");
}

double CRefPropObj::CalcVaporDensity(const RefpropRequest& request)
{
    return CalculatedValue(request, &RefpropState::dv, "-D");
}

double CRefPropObj::CalcVolume(const RefpropRequest& request)
{
    const double density = CalcDensity(request);
    // Inverts the density after its conversion, so the volume is per the request's own density
    // unit: a density of 4 gives 0.25. The zero test also catches a failed calculation, which
    // CalcDensity answers with 0.
    return density == 0 ? 0 : 1 / density;
}

double CRefPropObj::CalcEnergy(const RefpropRequest& request)
{
    // Internal energy is an energy per amount like enthalpy, so it shares that conversion.
    return CalculatedValue(request, &RefpropState::e, "-H");
}

double CRefPropObj::CalcEnthalpy(const RefpropRequest& request)
{
    return CalculatedValue(request, &RefpropState::h, "-H");
}

double CRefPropObj::CalcEntropy(const RefpropRequest& request)
{
    return CalculatedValue(request, &RefpropState::s, "-S");
}

double CRefPropObj::CalcIsochoricHeatCapacity(const RefpropRequest& request)
{
    // A heat capacity has the dimensions of entropy, energy per amount and degree, so the entropy
    // conversion fits here and for cp.
    return CalculatedValue(request, &RefpropState::cv, "-S");
}

double CRefPropObj::CalcIsobaricHeatCapacity(const RefpropRequest& request)
{
    return CalculatedValue(request, &RefpropState::cp, "-S");
}

double CRefPropObj::CalcSpeedOfSound(const RefpropRequest& request)
{
    return CalculatedValue(request, &RefpropState::w, "-W");
}

// The library's quality as it stands, single-phase codes included.
double CRefPropObj::CalcQuality(const RefpropRequest& request)
{
    // An answer of 0 is ambiguous: it stands for a failed calculation as well as for a state whose
    // quality is 0.
    return Calculate(request) ? m_state.q : 0;
}

double CRefPropObj::TransportValue(const RefpropRequest& request, double RefpropState::*value, const char* output)
{
    RefpropState& v = m_state;
    // The order matters: Calculate fills t and d, which the next two tests read, and the library
    // entry is asked for only once there is a state to give it.
    if (!Calculate(request) || v.t == 0 || v.d == 0 || !RequireSecond({ RefpropEntry::TRNPRPdll }))
        return 0;
    // One call yields both viscosity and conductivity, and the member pointer picks one
    // afterwards. Its error goes to m_ierr2 and m_herr2, apart from the m_ierr and m_herr that the
    // flashes use.
    Entry<RefpropEntry::TRNPRPdll>()(&v.t, &v.d, m_x, &v.eta, &v.tcx, &m_ierr2, m_herr2, kRefpropErrorLength);
    // Only a positive code is a failure; zero and negative codes let the result through.
    if (m_ierr2 > 0)
        return 0;
    return Output(output, request.units, InTwoPhaseRegion(v.q) ? kTwoPhaseMarker : v.*value);
}

double CRefPropObj::CalcViscosity(const RefpropRequest& request)
{
    return TransportValue(request, &RefpropState::eta, "-U");
}

double CRefPropObj::CalcThermalConductivity(const RefpropRequest& request)
{
    return TransportValue(request, &RefpropState::tcx, "-K");
}

double CRefPropObj::CalcSurfaceTension(const RefpropRequest& request)
{
    RefpropState& v = m_state;
    if (!Calculate(request) || v.t == 0 || v.d == 0 || !RequireSecond({ RefpropEntry::SURFTdll }))
        return 0;
    // Needs the state's temperature and density as TransportValue does, but its result is kept
    // inside the two-phase region, where a surface between liquid and vapour exists.
    Entry<RefpropEntry::SURFTdll>()(&v.t, &v.d, m_x, &v.sigma, &m_ierr2, m_herr2, kRefpropErrorLength);
    return m_ierr2 > 0 ? 0 : Output("-N", request.units, v.sigma);
}

double CRefPropObj::CalcDielectricConstant(const RefpropRequest& request)
{
    RefpropState& v = m_state;
    if (!Calculate(request) || v.t == 0 || !RequireSecond({ RefpropEntry::DIELECdll }))
        return 0;
    // This entry reports no error code, so the checks before it are the only ones. The constant is
    // dimensionless and is returned without conversion.
    Entry<RefpropEntry::DIELECdll>()(&v.t, &v.d, m_x, &v.de);
    return v.de;
}

// The set-up converts value 1 by the selector, as a temperature or a pressure.
template <RefpropEntry AtTemperature, RefpropEntry AtPressure>
double CRefPropObj::PhaseLineValue(const RefpropRequest& request)
{
    const std::string selector = UpperCased(request.code);
    double value1 = request.value1, value2 = request.value2;
    // Any selector but these two is turned away before the fluid is set up; "t" passes because the
    // code was upper-cased first.
    if (selector != "T" && selector != "P")
        return 0;
    if (!SetupCalculation(request.fluid, selector, request.units, value1, value2))
        return 0;
    RefpropState& v = m_state;
    if (selector == "T") {
        // value1 is the local copy, by now converted by the set-up; request.value1 still holds the
        // caller's unit.
        v.t = value1;
        if (v.t == 0 || !RequireSecond({ AtTemperature }))
            return 0;
        Entry<AtTemperature>()(&v.t, m_x, &v.p, &m_ierr2, m_herr2, kRefpropErrorLength);
        return m_ierr2 > 0 ? 0 : Output("-P", request.units, v.p);
    }
    // Both ends of the temperature branch return, so only a pressure gets here, and the
    // temperature on the line is the answer.
    v.p = value1;
    if (v.p == 0 || !RequireSecond({ AtPressure }))
        return 0;
    Entry<AtPressure>()(&v.p, m_x, &v.t, &m_ierr2, m_herr2, kRefpropErrorLength);
    return m_ierr2 > 0 ? 0 : Output("-T", request.units, v.t);
}

double CRefPropObj::CalcMelt(const RefpropRequest& request)
{
    // The entry taking a temperature must come first and the one taking a pressure second;
    // swapped, each would be fed the wrong quantity.
    return PhaseLineValue<RefpropEntry::MELTTdll, RefpropEntry::MELTPdll>(request);
}

double CRefPropObj::CalcSublimation(const RefpropRequest& request)
{
    return PhaseLineValue<RefpropEntry::SUBLTdll, RefpropEntry::SUBLPdll>(request);
}

// Temperature is the fallback: "P" and "D" pick their own value, and every other code, "T"
// included, answers t.
double CRefPropObj::PointValue(const RefpropRequest& request, double t, double p, double d)
{
    const std::string selector = UpperCased(request.code);
    if (selector == "P")
        return Output("-P", request.units, p);
    if (selector == "D")
        return Output("-D", request.units, d);
    return Output("-T", request.units, t);
}

double CRefPropObj::CalcCriticalPoint(const RefpropRequest& request)
{
    if (!SetupWithoutInputs(request) || !RequireSecond({ RefpropEntry::CRITPdll }))
        return 0;
    CriticalPoint();
    const RefpropState& v = m_state;
    // The error has to be tested before a value is picked, as the critical values share m_ierr2
    // with the other secondary calls.
    return m_ierr2 > 0 ? 0 : PointValue(request, v.tc, v.pc, v.dc);
}

double CRefPropObj::CalcTriplePoint(const RefpropRequest& request)
{
    // Restricted to a single component; a mixture answers 0.
    if (!SetupWithoutInputs(request) || m_nc != 1 || !RequireSecond({ RefpropEntry::INFOdll }))
        return 0;
    TriplePointTemperature();
    const RefpropState& v = m_state;
    const std::string selector = UpperCased(request.code);
    // The temperature is ready at this point, so it is answered without asking for the two further
    // entries that pressure and density need.
    if (selector != "P" && selector != "D")
        return Output("-T", request.units, v.ttrp);
    if (!RequireSecond({ RefpropEntry::SATTdll, RefpropEntry::THERMdll }) || !TriplePointLiquid())
        return 0;
    // The selector is "P" or "D" here, so t is never picked; the density is that of the liquid at
    // the triple point.
    return PointValue(request, v.ttrp, v.p, v.dl);
}

double CRefPropObj::CalcMolarMass(const RefpropRequest& request)
{
    if (!SetupWithoutInputs(request) || !IsBound(RefpropEntry::WMOLdll))
        return 0;
    // Returned as the library gives it, without the request's unit conversion.
    return MolarMass();
}

double CRefPropObj::CalcEosMax(const RefpropRequest& request)
{
    // The limits entry depends on the component count, so the set-up must stay to the left of this
    // test.
    if (!SetupWithoutInputs(request) || !RequireSecond({ LimitsEntry(m_nc) }))
        return 0;
    Limits();
    const RefpropState& v = m_state;
    return m_ierr2 > 0 ? 0 : PointValue(request, v.tmax, v.pmax, v.dmax);
}

double CRefPropObj::CalcEosMin(const RefpropRequest& request)
{
    const std::string selector = UpperCased(request.code);
    // Only a minimum temperature is offered. "P" and "D" answer 0 before any set-up, where
    // CalcEosMax has a value for each.
    if (selector == "P" || selector == "D" || !SetupWithoutInputs(request) || !RequireSecond({ LimitsEntry(m_nc) }))
        return 0;
    Limits();
    return m_ierr2 > 0 ? 0 : Output("-T", request.units, m_state.tmin);
}
