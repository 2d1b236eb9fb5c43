// Conversion between the library's molar units and the five unit systems
// the calculator's refrigerant functions offer; mass-based units go through
// the molar mass of the current composition.

#include "calc/refprop/CRefPropObj.h"

#include "calc/refprop/RefpropText.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// The position of a letter is the row of its units in kUnitRows, so T is 0, P is 1 and N is 9. The
// two must be kept in the same order.
constexpr char kKindLetters[] = "TPDVHSWUKN";
constexpr int kVolumeKind = 3;
constexpr int kDensityKind = 2;

// The columns follow the numbers from UnitSystem: 0 the default, 1 MKS, 2 CGS, 3 a name starting
// with E, 4 another name starting with M. Case does not matter, since ConvertValue compares in
// upper case.
struct UnitRow {
    const char* library;
    const char* systems[kRefpropUnitSystems];
};

constexpr UnitRow kUnitRows[kRefpropUnitKinds] = {
    { "K", { "C", "C", "K", "F", "C" } },
    { "kPa", { "MPa", "kPa", "MPa", "psia", "MPa" } },
    { "mol/dm^3", { "kg/m^3", "kg/m^3", "g/cm^3", "lb/ft^3", "KG/M^3" } },
    { "dm^3/mol", { "m^3/kg", "m^3/kg", "cm^3/g", "ft^3/lb", "M^3/KG" } },
    { "J/mol", { "kJ/kg", "kJ/kg", "J/g", "Btu/lb", "KJ/KG" } },
    { "J/mol-K", { "kJ/kg-K", "kJ/kg-K", "J/g-K", "Btu/lb-R", "KJ/KG-K" } },
    { "m/s", { "m/s", "m/s", "cm/s", "ft/s", "m/s" } },
    { "uPa-s", { "uPa-s", "uPa-s", "uPa-s", "lb/ft-s", "uPa-s" } },
    { "W/m-K", { "mW/m-K", "W/m-K", "mW/m-K", "Btu/h-ft-F", "mW/m-K" } },
    { "N/m", { "mN/m", "mN/m", "dyn/cm", "lbf/ft", "mN/m" } },
};

constexpr double kCelsiusOffset = 273.15;
constexpr double kRankineOffset = 459.67;
constexpr double kKelvinPerRankine = 0.5555555555555556;
constexpr double kMegapascalPerPsi = 0.0068947572931683625;
constexpr double kPoundPerCubicFoot = 16.018463373960145;
// Joules per gram in one Btu per pound; times the molar mass it gives J/mol. The entropy factor
// below is this one times 1.8, for the Rankine degree.
constexpr double kBtuPerPound = 2.324444444444445;
constexpr double kBtuPerPoundRankine = 4.184000000000001;
constexpr double kMetrePerFoot = 0.30479999999999996;
constexpr double kPascalSecondPerPoundFootSecond = 1.4881639435695542;
constexpr double kBtuPerHourFootFahrenheit = 1729.5772055263933;
constexpr double kNewtonPerMetrePerPoundForceFoot = 14.59390293720637;
// Stands in for a zero density or volume so that the reciprocals stay finite; the floor below
// turns the tiny result back into zero.
constexpr double kDensityZero = 1e-50;
constexpr double kDensityFloor = 1e-30;
// Whole numbers in this range are markers and not measurements, so output conversion must not
// scale them.
constexpr double kSentinelLow = -9999999;
constexpr double kSentinelHigh = -9999900;

// x times f to the power e (e is +1 or -1).
double Scale(double x, double f, int e)
{
    // For example, Scale(200, 1000, -1) is 0.2. Dividing by the same factor on the way back keeps
    // the two directions consistent.
    return e > 0 ? x * f : x / f;
}

int KindIndex(char letter)
{
    // strchr also finds the terminating zero, so an empty letter would get index 10, past the last
    // row; it is ruled out first. An unknown letter gives -1 and its value is left unconverted.
    const char* found = letter != '\0' ? std::strchr(kKindLetters, letter) : nullptr;
    return found != nullptr ? static_cast<int>(found - kKindLetters) : -1;
}

int UnitSystem(const std::string& units)
{
    const std::string upper = UpperCased(units);
    int system = 0;
    if (!upper.empty() && upper[0] == 'E')
        system = 3;
    if (!upper.empty() && upper[0] == 'M')
        system = 4;
    // MKS also starts with M and has just been given 4, so this test must come after the
    // first-letter tests. Names that match none of them, the empty one included, keep system 0.
    if (upper == "MKS")
        system = 1;
    if (upper == "CGS")
        system = 2;
    return system;
}

std::string Normalised(const char* text)
{
    std::string_view view(text != nullptr ? text : "");
    while (!view.empty() && view.back() == ' ')
        view.remove_suffix(1);
    return UpperCased(view);
}

// Goes through kelvin: e of 1 converts to it and -1 from it. 212 F gives (212 + 459.67) * 5/9 =
// 373.15 K, which leaves as 100 C.
double Temperature(const std::string& unit, double x, int e)
{
    if (unit == "C")
        return x + kCelsiusOffset * e;
    if (unit == "F")
        return e > 0 ? (x + kRankineOffset) * kKelvinPerRankine : x / kKelvinPerRankine - kRankineOffset;
    return x;
}

// The middle unit is MPa, not the library's kPa, so the library's own unit needs a rule too: 500
// kPa becomes 0.5.
double Pressure(const std::string& unit, double x, int e)
{
    if (unit == "KPA")
        return Scale(x, 1000, -e);
    if (unit == "PSIA")
        return Scale(x, kMegapascalPerPsi, e);
    return x;
}

// Densities to and from mol/dm3; specific volumes by the same rule both ways.
double Density(const std::string& unit, double x, int e, double m)
{
    // One kg/m^3 is one g/dm^3, so dividing by the molar mass gives mol/dm^3: 1000 kg/m^3 at 100
    // g/mol is 10.
    if (unit == "KG/M^3")
        return Scale(x, m, -e);
    if (unit == "G/CM^3")
        return Scale(x, 1000 / m, e);
    if (unit == "LB/FT^3")
        return Scale(x, kPoundPerCubicFoot / m, e);
    // The volume rules ignore e because each is its own inverse. At 100 g/mol, 0.001 m^3/kg gives
    // 1 / 0.001 / 100 = 10 mol/dm^3, and 1 / 10 / 100 gives 0.001 again.
    if (unit == "DM^3/MOL")
        return 1 / x;
    if (unit == "M^3/KG")
        return 1 / x / m;
    if (unit == "CM^3/G")
        return 1000 / x / m;
    if (unit == "FT^3/LB")
        return (1 / x) * kPoundPerCubicFoot / m;
    return x;
}

double DensityPass(const std::string& unit, double x, int e, double m)
{
    // A volume of 0 m^3/kg becomes a huge but finite density in the first pass; its reciprocal in
    // the second pass is far below the floor and comes out as 0.
    const double converted = Density(unit, x == 0 ? kDensityZero : x, e, m);
    return std::fabs(converted) < kDensityFloor ? 0 : converted;
}

// The mass-based units of energies or of entropies and heat capacities.
struct MassUnits {
    const char* kilojoule;
    const char* joule;
    const char* btu;
    double btuFactor;
};

constexpr MassUnits kEnergyUnits = { "KJ/KG", "J/G", "BTU/LB", kBtuPerPound };
constexpr MassUnits kEntropyUnits = { "KJ/KG-K", "J/G-K", "BTU/LB-R", kBtuPerPoundRankine };

double PerMass(const MassUnits& units, const std::string& unit, double x, int e, double m)
{
    // kJ/kg and J/g are the same number, so they share a rule: 40 kJ/kg at 100 g/mol is 4000
    // J/mol. J/mol itself matches no rule and passes unchanged.
    if (unit == units.kilojoule || unit == units.joule)
        return Scale(x, m, e);
    if (unit == units.btu)
        return Scale(x, m * units.btuFactor, e);
    return x;
}

double Other(char kind, const std::string& unit, double x, int e)
{
    struct Rule {
        char kind;
        const char* unit;
        double factor; // negative: a divisor
    };
    static constexpr Rule kRules[] = {
        { 'W', "CM/S", -100 },
        { 'W', "FT/S", kMetrePerFoot },
        { 'U', "UPA-S", -1000000 },
        { 'U', "LB/FT-S", kPascalSecondPerPoundFootSecond },
        { 'K', "W/M-K", 1000 },
        { 'K', "BTU/H-FT-F", kBtuPerHourFootFahrenheit },
        { 'N', "MN/M", -1000 },
        { 'N', "DYN/CM", -1000 },
        { 'N', "LBF/FT", kNewtonPerMetrePerPoundForceFoot },
    };
    // The factors lead to m/s, Pa-s, mW/m-K and N/m, and a unit without a rule passes unchanged. A
    // negative factor flips the direction: 250 uPa-s is divided by 1000000 to give 0.00025.
    for (const Rule& rule : kRules)
        if (rule.kind == kind && unit == rule.unit)
            return rule.factor < 0 ? Scale(x, -rule.factor, -e) : Scale(x, rule.factor, e);
    return x;
}

double Pass(char kind, const std::string& unit, double x, int e, double m)
{
    switch (kind) {
    case 'T':
        return Temperature(unit, x, e);
    case 'P':
        return Pressure(unit, x, e);
    case 'D':
        return DensityPass(unit, x, e, m);
    case 'H':
        return PerMass(kEnergyUnits, unit, x, e, m);
    case 'S':
        return PerMass(kEntropyUnits, unit, x, e, m);
    default:
        return Other(kind, unit, x, e);
    }
}

bool IsSentinel(double value)
{
    return value >= kSentinelLow && value <= kSentinelHigh && value == std::floor(value);
}

} // namespace

void CRefPropObj::SetUnitNames()
{
    for (int kind = 0; kind < kRefpropUnitKinds; ++kind) {
        m_libraryUnits[kind] = kUnitRows[kind].library;
        for (int system = 0; system < kRefpropUnitSystems; ++system)
            m_unitNames[kind][system] = kUnitRows[kind].systems[system];
    }
}

// Has two modes. A code starting with a minus sign converts value1 from library units and returns
// it, leaving the variable alone; other codes convert both values to library units in place and
// return 0. A pending error returns 0 and changes nothing.
double CRefPropObj::ConvertUnits(const char* code, const char* units, double* value1, double* value2)
{
    const std::string codeText = code != nullptr ? code : "";
    if (m_ierr > 0)
        return 0;
    // The names are copied on the first conversion; an empty first entry shows that this has not
    // happened yet.
    if (m_libraryUnits[0].empty())
        SetUnitNames();
    const int system = UnitSystem(units != nullptr ? units : "");
    const char letter1 = codeText.empty() ? '\0' : codeText[0];
    const char letter2 = codeText.size() > 1 ? codeText[1] : '\0';
    // V converts as a density with the volume units.
    const auto convert = [&](char letter, double value, bool output) {
        const int kind = KindIndex(letter);
        if (kind < 0)
            return value;
        // The volume keeps its own row of unit names but goes out as kind D, because Pass has no
        // case for V.
        const char kindText[] = { kind == kVolumeKind ? kKindLetters[kDensityKind] : letter, '\0' };
        const std::string& library = m_libraryUnits[kind];
        const std::string& chosen = m_unitNames[kind][system];
        return output ? ConvertValue(value, kindText, library.c_str(), chosen.c_str())
                      : ConvertValue(value, kindText, chosen.c_str(), library.c_str());
    };
    // With the code -P and the default system, a library pressure of 500 kPa returns 0.5 MPa.
    // value2 is not used in this mode.
    if (letter1 == '-') {
        if (value1 == nullptr || IsSentinel(*value1))
            return 0;
        return convert(letter2, *value1, true);
    }
    if (value1 != nullptr)
        *value1 = convert(letter1, *value1, false);
    if (value2 != nullptr)
        *value2 = convert(letter2, *value2, false);
    return 0;
}

double CRefPropObj::ConvertValue(double value, const char* kind, const char* from, const char* to)
{
    if (to == nullptr || *to == '\0')
        return value;
    const std::string kindText = Normalised(kind);
    const std::string fromUnit = Normalised(from);
    const std::string toUnit = Normalised(to);
    // Without the library's routine the last stored molar mass is used, so mass-based results then
    // depend on the state holding a valid one.
    const double m = IsBound(RefpropEntry::WMOLdll) ? MolarMass() : m_state.wm;
    const char letter = kindText.empty() ? '\0' : kindText[0];
    // The inner pass takes the value to the middle unit and the outer one from there, so each unit
    // needs one rule and not one per pair: 14.696 psia is about 0.101325 MPa, then 101.325 kPa.
    return Pass(letter, toUnit, Pass(letter, fromUnit, value, 1, m), -1, m);
}
