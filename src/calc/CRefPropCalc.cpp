/*
 * Adds fluid property functions, computed through the Refprop binding, to the calculator. The
 * constructor gives each table entry a row with the next id, and EvaluateBuiltin turns an id back
 * into the entry and calls its operation. REFPROPSETUP has to run before the property functions
 * that depend on it, since it stores the fluid and units that later requests carry. Text arguments
 * arrive as numbers that index the calculator's string literals.
 */
#include "calc/CRefPropCalc.h"

#include "calc/CalcArgument.h"
#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefpropText.h"

#include <cstdio>
#include <iterator>
#include <mutex>

namespace {

using PropertyOperation = double (CRefPropObj::*)(const RefpropRequest&);

// The position in the table fixes the id, so inserting or moving an entry renumbers those after
// it.
struct RefpropFunction {
    const char* name;
    // The arguments as written; the inputs past them are 0.
    int argc;
    // Null for REFPROPSETUP.
    PropertyOperation operation;
};

// In the order of their ids from 300.
constexpr RefpropFunction kFunctions[] = {
    { "REFPROPSETUP", 2, nullptr },
    { "TEMPERATURE", 3, &CRefPropObj::CalcTemperature },
    { "PRESSURE", 3, &CRefPropObj::CalcPressure },
    { "DENSITY", 3, &CRefPropObj::CalcDensity },
    { "LIQUIDDENSITY", 3, &CRefPropObj::CalcLiquidDensity },
    { "VAPORDENSITY", 3, &CRefPropObj::CalcVaporDensity },
    { "VOLUME", 3, &CRefPropObj::CalcVolume },
    { "ENERGY", 3, &CRefPropObj::CalcEnergy },
    { "ENTHALPY", 3, &CRefPropObj::CalcEnthalpy },
    { "ENTROPY", 3, &CRefPropObj::CalcEntropy },
    { "ISOCHORICHEATCAPACITY", 3, &CRefPropObj::CalcIsochoricHeatCapacity },
    { "CV", 3, &CRefPropObj::CalcIsochoricHeatCapacity },
    { "ISOBARICHEATCAPACITY", 3, &CRefPropObj::CalcIsobaricHeatCapacity },
    { "CP", 3, &CRefPropObj::CalcIsobaricHeatCapacity },
    { "SPEEDOFSOUND", 3, &CRefPropObj::CalcSpeedOfSound },
    { "SOUND", 3, &CRefPropObj::CalcSpeedOfSound },
    { "QUALITY", 3, &CRefPropObj::CalcQuality },
    { "VISCOSITY", 3, &CRefPropObj::CalcViscosity },
    { "THERMALCONDUCTIVITY", 3, &CRefPropObj::CalcThermalConductivity },
    { "SURFACETENSION", 3, &CRefPropObj::CalcSurfaceTension },
    { "DIELECTRICCONSTANT", 3, &CRefPropObj::CalcDielectricConstant },
    { "MELT", 2, &CRefPropObj::CalcMelt },
    { "SUBLIMATION", 2, &CRefPropObj::CalcSublimation },
    { "CRITICALPOINT", 1, &CRefPropObj::CalcCriticalPoint },
    { "TRIPLEPOINT", 3, &CRefPropObj::CalcTriplePoint },
    { "MOLARMASS", 3, &CRefPropObj::CalcMolarMass },
    { "EOSMAX", 3, &CRefPropObj::CalcEosMax },
    { "EOSMIN", 3, &CRefPropObj::CalcEosMin },
};

// EvaluateBuiltin checks only the id range before indexing, so the table must have exactly one
// entry for each id.
static_assert(std::size(kFunctions) == CRefPropCalc::kLastFunctionId - CRefPropCalc::kFirstFunctionId + 1);

double Argument(const double* values, int count, int index)
{
    return index < count ? values[index] : 0;
}

} // namespace

CRefPropCalc::CRefPropCalc()
{
    int id = kFirstFunctionId;
    for (const RefpropFunction& function : kFunctions) {
        // The braces zero the fields not set below. A name too long for the row would be cut, but
        // still terminated.
        CALC_FUNC row {};
        std::snprintf(row.name, sizeof row.name, "%s", function.name);
        row.kind = 1;
        row.argc = function.argc;
        row.id = id++;
        m_baseTable.push_back(row);
    }
}

CRefPropCalc::~CRefPropCalc() = default;

// The library keeps one current fluid for the process: the Mollier chart's
// computations and the calculator's never interleave.
int CRefPropCalc::Evaluate(
    CGetBuffer* scan, int measuredCount, int computedCount, DWORD recordLow, DWORD recordHigh, BOOL noBranch)
{
    // Held until the whole evaluation is over, so a fluid set by one statement is still current
    // for the next. The mutex is recursive, so the same thread may lock it again further in.
    const std::lock_guard<std::recursive_mutex> lock(RefPropObj().RefpropLock);
    return CCalc::Evaluate(scan, measuredCount, computedCount, recordLow, recordHigh, noBranch);
}

double CRefPropCalc::EvaluateBuiltin(int id, const double* values, int count)
{
    CRefPropObj& binding = RefPropObj();
    // Other ids, and these too while the library is not loaded, go to the base class.
    if (id < kFirstFunctionId || id > kLastFunctionId || !binding.m_loaded)
        return CCalc::EvaluateBuiltin(id, values, count);
    // The first argument has to name a literal; without one the result is 0 and the binding is not
    // called.
    const std::string* code = Literal(values, count, 0);
    if (code == nullptr)
        return 0;
    // With ids from 300, id 302 picks entry 2, PRESSURE.
    const RefpropFunction& function = kFunctions[id - kFirstFunctionId];
    if (function.operation == nullptr) {
        SetUp(*code, Literal(values, count, 1));
        return 0;
    }
    // The entry's argc decides which inputs are passed on, not the count written: MELT takes one
    // number and CRITICALPOINT none, and the rest are 0.
    const RefpropRequest request { m_fluid, UpperCased(*code), m_units,
        function.argc > 1 ? Argument(values, count, 1) : 0, function.argc > 2 ? Argument(values, count, 2) : 0 };
    return (binding.*function.operation)(request);
}

const std::string* CRefPropCalc::Literal(const double* values, int count, int index) const
{
    const int number = calcargument::Int(Argument(values, count, index));
    const std::vector<std::string>& literals = GetStringLiterals();
    // The index needs its own check, because a missing argument reads as 0 and would otherwise
    // name the first literal. The pointer returned leads into the literal list and is good only
    // while that list is unchanged.
    if (index >= count || number < 0 || number >= static_cast<int>(literals.size()))
        return nullptr;
    return &literals[static_cast<std::size_t>(number)];
}

// A second argument that names no literal leaves the unit text empty, as one argument does.
void CRefPropCalc::SetUp(const std::string& fluid, const std::string* units)
{
    // Both values are replaced on each call, so a setup without units clears those of an earlier
    // one. The fluid name keeps its case; the units are upper-cased.
    m_fluid = fluid;
    m_units = units != nullptr ? UpperCased(*units) : std::string();
    RefPropObj().SetFluid(m_fluid);
}
