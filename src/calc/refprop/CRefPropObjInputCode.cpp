// Calculation by input code: the fluid selected, the inputs converted to the
// library's units, and the saturation or flash routine that the code's
// letters name, its results in the state variables.

#include "calc/refprop/CRefPropObj.h"

#include "calc/refprop/RefpropText.h"

#include <string_view>

namespace {

// SaturatedAtT and SaturatedAtP compare the phase with 1 to pick the liquid density for the state
// and take the vapour density for any other number.
constexpr int kLiquid = 1;
constexpr int kVapor = 2;
constexpr int kInputCodeDenserRoot = 1;

// "X", "XL", "XLIQ" or "XVAP": the saturated state of the property X.
bool IsSaturationCode(std::string_view code)
{
    // substr(1) on an empty view would throw, so an empty code starts at 0 and the size test on
    // the next line then refuses it.
    const std::string_view rest = code.substr(code.empty() ? 0 : 1);
    return !code.empty() && (rest.empty() || rest == "L" || rest == "LIQ" || rest == "VAP");
}

std::string TrimmedUpper(const std::string& code)
{
    std::string_view view(code);
    // Trailing blanks go, so a padded "TL  " reads as TL. Leading blanks stay and would be taken
    // as the first letter.
    while (!view.empty() && view.back() == ' ')
        view.remove_suffix(1);
    return UpperCased(view);
}

} // namespace

bool CRefPropObj::SetupCalculation(
    const std::string& fluid, const std::string& code, const std::string& units, double& value1, double& value2)
{
    if (!m_loaded)
        return false;
    SetFluid(fluid);
    if (m_ierr > 0)
        return false;
    // Both values are overwritten in place, so a caller that passes the same variables again would
    // have them converted twice.
    ConvertUnits(code.c_str(), units.c_str(), &value1, &value2);
    m_herr[0] = '\0';
    RefpropState& v = m_state;
    // The clearing has to come before FlashByInputCode stores its inputs, or it would erase them.
    // The molar mass and the critical values are not in this list and keep what they held.
    v.q = v.t = v.p = v.d = v.dl = v.dv = v.e = v.h = v.s = v.cv = v.cp = v.w = 0;
    return true;
}

// The chain stops at the first step that fails. The last test catches an error the library
// reported during a routine that did run; a negative m_ierr still counts as success.
bool CRefPropObj::Calculate(
    const std::string& fluid, const std::string& code, const std::string& units, double& value1, double& value2)
{
    return SetupCalculation(fluid, code, units, value1, value2) && FlashByInputCode(code, value1, value2)
        && m_ierr <= 0;
}

bool CRefPropObj::FlashByInputCode(const std::string& code, double value1, double value2)
{
    if (!m_loaded)
        return false;
    std::string routine = TrimmedUpper(code);
    const char letter1 = routine.empty() ? '\0' : routine[0];
    const char letter2 = routine.size() > 1 ? routine[1] : '\0';
    // After a volume is stored as a density, the letter must change with it, because the flash
    // table has no V. TV with 0.05 dm^3/mol stores a density of 20 and runs as TD.
    if (StoreInput(letter1, value1))
        routine[0] = 'D';
    if (StoreInput(letter2, value2))
        routine[1] = 'D';
    // A bare T or P therefore means saturated vapour, and TL or PLIQ the liquid. The flash pairs
    // do not read this value here.
    m_phase = letter2 == 'L' ? kLiquid : kVapor;
    // The temperature is on the absolute scale by now, so zero or less is refused before a library
    // routine sees it.
    if (letter1 == 'T' && value1 <= 0)
        return false;
    // True means that a routine was found and run, not that it converged; the library's own
    // verdict is in m_ierr.
    return RunRoutine(routine);
}

// True when a specific volume became the density.
bool CRefPropObj::StoreInput(char letter, double value)
{
    RefpropState& v = m_state;
    switch (letter) {
    case 'T': v.t = value; break;
    case 'P': v.p = value; break;
    case 'D': v.d = value; break;
    case 'E': v.e = value; break;
    case 'H': v.h = value; break;
    case 'S': v.s = value; break;
    case 'Q': v.q = value; break;
    case 'V':
        // A zero volume has no reciprocal. The letter stays V, so a code such as TV finds no flash
        // pair and the calculation is refused.
        if (value == 0)
            return false;
        v.d = 1 / value;
        return true;
    default: break;
    }
    return false;
}

bool CRefPropObj::RunRoutine(const std::string& code)
{
    // The saturation test comes first because TL also has two letters and would otherwise be
    // looked up as a pair. An empty code fails both tests, so code[0] is not read from it.
    if (IsSaturationCode(code))
        return RunSaturation(code[0]);
    return code.size() == 2 && RunFlash(code[0], code[1]);
}

bool CRefPropObj::RunSaturation(char letter)
{
    RefpropState& v = m_state;
    switch (letter) {
    case 'T':
        // THERMdll is asked for along with the saturation routine because SaturatedAtT goes on to
        // Therm; without it the state would have a pressure but no enthalpy or entropy.
        if (!Require({ RefpropEntry::SATTdll, RefpropEntry::THERMdll }))
            return false;
        SaturatedAtT(v.t, m_phase);
        return true;
    case 'P':
        if (!Require({ RefpropEntry::SATPdll, RefpropEntry::THERMdll }))
            return false;
        SaturatedAtP(v.p, m_phase);
        return true;
    case 'D':
        if (!Require({ RefpropEntry::SATDdll, RefpropEntry::THERMdll }))
            return false;
        // No phase is passed: the density itself decides the side, and SaturatedAtD records it as
        // the quality.
        SaturatedAtD(v.d);
        return true;
    default:
        return false;
    }
}

// Each pair in either order; the flash reads its inputs from the state.
bool CRefPropObj::RunFlash(char first, char second)
{
    struct Pair {
        char a, b;
        RefpropEntry entry;
        void (*flash)(CRefPropObj&, const RefpropState&);
    };
    // Each pair is listed in one order, with its arguments taken from the state by name. A new
    // flash needs one row here, with the entry that its Flash method calls.
    static constexpr Pair kPairs[] = {
        { 'T', 'P', RefpropEntry::TPFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashTP(v.t, v.p); } },
        { 'T', 'D', RefpropEntry::TDFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashTD(v.t, v.d); } },
        { 'T', 'H', RefpropEntry::THFLSHdll,
            [](CRefPropObj& o, const RefpropState& v) { o.FlashTH(v.t, v.h, kInputCodeDenserRoot); } },
        { 'T', 'S', RefpropEntry::TSFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashTS(v.t, v.s); } },
        { 'T', 'E', RefpropEntry::TEFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashTE(v.t, v.e); } },
        { 'T', 'Q', RefpropEntry::TQFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashTQ(v.t, v.q); } },
        { 'P', 'D', RefpropEntry::PDFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashPD(v.p, v.d); } },
        { 'P', 'H', RefpropEntry::PHFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashPH(v.p, v.h); } },
        { 'P', 'S', RefpropEntry::PSFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashPS(v.p, v.s); } },
        { 'P', 'E', RefpropEntry::PEFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashPE(v.p, v.e); } },
        { 'P', 'Q', RefpropEntry::PQFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashPQ(v.p, v.q); } },
        { 'D', 'H', RefpropEntry::DHFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashDH(v.d, v.h); } },
        { 'D', 'S', RefpropEntry::DSFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashDS(v.d, v.s); } },
        { 'D', 'E', RefpropEntry::DEFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashDE(v.d, v.e); } },
        { 'H', 'S', RefpropEntry::HSFLSHdll, [](CRefPropObj& o, const RefpropState& v) { o.FlashHS(v.h, v.s); } },
    };
    for (const Pair& pair : kPairs) {
        // Inputs are stored by letter and not by position, so PT and TP leave the same state and
        // share one row. TT or HE matches no row and ends in false.
        if (!((pair.a == first && pair.b == second) || (pair.a == second && pair.b == first)))
            continue;
        // The entry is asked for once its row is chosen, so a library without one flash can still
        // serve the other codes.
        if (!Require({ pair.entry }))
            return false;
        pair.flash(*this, m_state);
        return true;
    }
    return false;
}
