// The answers from the fixed tables: range limits, lists, units and names,
// the unit texts in the recorder's form and the error messages.

#include "drivers/dx_plc/CDXSeries.h"

#include "drivers/common/RangeTableLookup.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kLowestDecimals = -1;
constexpr int kHighestDecimals = 5;

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

bool CDXSeries::GetRangeLimits(
    const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals)
{
    if (mode == "SKIP") {
        decimals = 0;
        lower = 0.0;
        upper = 0.0;
        return true;
    }
    const RangeDefinition* known = FindRangeDefinition(DXSeriesModels::RangeTable(), mode, range);
    const RangeDefinition entry = known != nullptr ? *known : RangeDefinition();
    if (mode != "MATH")
        decimals = entry.Decimals < kLowestDecimals || entry.Decimals > kHighestDecimals ? 0 : entry.Decimals;
    const double scale = std::pow(10.0, -decimals);
    upper = entry.Upper * scale;
    lower = entry.Lower * scale;
    return known != nullptr;
}

int CDXSeries::ListRanges(const std::string& mode, std::vector<std::string>& names)
{
    names = DXSeriesModels::RangeNames(m_context->TargetLogger, mode);
    return static_cast<int>(names.size());
}

int CDXSeries::GetRangeList(const std::string& mode, std::vector<std::string>& names)
{
    return ListRanges(mode, names);
}

std::string CDXSeries::GetRangeUnit(const std::string& mode, const std::string& range)
{
    if (mode == "VOLT")
        return EndsWith(range, "mV") ? "mV" : "V";
    if (mode == "TC" || mode == "RTD")
        return range == "Kp vs Au7Fe" || range == "J263*B" ? "K" : "℃";
    if (mode == "1-5V")
        return "V";
    return std::string();
}

bool CDXSeries::IsScalableMode(const std::string& mode)
{
    static const char* const kScalable[] = { "VOLT", "TC", "RTD", "DI", "1-5V" };
    return std::any_of(std::begin(kScalable), std::end(kScalable), [&mode](const char* m) { return mode == m; });
}

std::string CDXSeries::RangeNameFromCommand(const std::string& mode, const std::string& command)
{
    return RangeNameOfCommand(DXSeriesModels::RangeTable(), mode, command);
}

std::string CDXSeries::UnitTextFromDevice(const std::string& text)
{
    return DXSeriesProtocol::UnitTextFromDevice(text);
}

std::string CDXSeries::UnitTextToDevice(const std::string& text)
{
    return DXSeriesProtocol::UnitTextToDevice(text);
}

std::string CDXSeries::GetErrorMessage(std::string reply)
{
    return DXSeriesProtocol::ErrorMessage(reply);
}

std::string CDXSeries::LookupErrorText(int code)
{
    return DXSeriesModels::ErrorText(code);
}
