// The answers from the fixed tables: range limits, names and units, the AC
// power monitor's items, and the range of a command code.

#include "drivers/darwin/CDarwin.h"

#include "drivers/common/RangeTableLookup.h"
#include "drivers/darwin/DarwinModels.h"

#include <cmath>
#include <cstring>

namespace {

const RangeDefinition* FindRange(const std::string& mode, const std::string& range)
{
    return FindRangeDefinition(DarwinModels::RangeTable(), mode, range);
}

bool EndsWith(const std::string& text, const char* end)
{
    const std::size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

} // namespace

bool CDarwin::GetRangeLimits(
    const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals)
{
    const RangeDefinition* definition = FindRange(mode, range);
    if (definition == nullptr) {
        lower = 0.0;
        upper = 0.0;
        decimals = 0;
        return false;
    }
    if (mode != "MATH")
        decimals = definition->Decimals < -1 || definition->Decimals > 5 ? 0 : definition->Decimals;
    const double scale = std::pow(10.0, -decimals);
    upper = definition->Upper * scale;
    lower = definition->Lower * scale;
    return true;
}

int CDarwin::GetRangeList(const std::string& mode, std::vector<std::string>& names)
{
    names.clear();
    if (mode == "MATH") {
        names.push_back("----");
        return 1;
    }
    if (mode == "AC" || mode == "SKIP")
        return 0;
    for (const DarwinModels::RangeRow& row : DarwinModels::kRangeRows) {
        if (mode == row.Mode)
            names.push_back(row.Range);
    }
    return static_cast<int>(names.size());
}

std::string CDarwin::GetRangeUnit(const std::string& mode, const std::string& range)
{
    if (mode == "VOLT")
        return EndsWith(range, "mV") ? "mV" : "V";
    if (mode == "TC" || mode.compare(0, 3, "RTD") == 0)
        return range == "Kp-Au7Fe" || range == "J263*B" ? "K" : "℃";
    if (mode == "AC") {
        const int item = DarwinModels::AcItemIndex(range);
        return item < 0 ? std::string() : DarwinModels::kAcItems[item].Unit;
    }
    if (mode == "STRAIN")
        return "με";
    return std::string();
}

bool CDarwin::IsScalableMode(const std::string& mode)
{
    for (const char* scalable : { "VOLT", "TC", "RTD", "DI", "STRAIN", "mA", "AC", "PULSE" }) {
        if (mode == scalable)
            return true;
    }
    return false;
}

bool CDarwin::IsKnownMode(const std::string& range)
{
    for (const auto& [mode, ranges] : DarwinModels::RangeTable()) {
        if (ranges.count(range) != 0)
            return true;
    }
    return false;
}

bool CDarwin::GetAcItemLimits(
    const std::string& acRange, const std::string& item, double& lower, double& upper, int& decimals)
{
    const int rangeIndex = DarwinModels::AcRangeIndex(acRange);
    const int itemIndex = DarwinModels::AcItemIndex(item);
    if (rangeIndex < 0 || itemIndex < 0) {
        lower = 0.0;
        upper = 0.0;
        decimals = 0;
        return false;
    }
    const DarwinModels::AcItem& limits = DarwinModels::kAcItems[itemIndex];
    decimals = limits.Decimals[static_cast<std::size_t>(rangeIndex)];
    const double scale = std::pow(10.0, -decimals);
    upper = limits.Upper * scale;
    lower = limits.Lower * scale;
    return true;
}

void CDarwin::GetAcLists(int, std::vector<std::string>& ranges, std::vector<std::string>& wirings)
{
    ranges.insert(ranges.end(), DarwinModels::kAcRanges.begin(), DarwinModels::kAcRanges.end());
    for (const DarwinModels::AcWiring& wiring : DarwinModels::kAcWirings)
        wirings.push_back(wiring.Name);
}

std::string CDarwin::AcCodeToText(const std::string& code)
{
    const int wiring = DarwinModels::AcWiringIndex(code);
    if (wiring >= 0)
        return DarwinModels::kAcWirings[wiring].Name;
    const int item = DarwinModels::AcItemIndex(code);
    return item >= 0 ? DarwinModels::kAcItems[item].Name : std::string();
}

std::string CDarwin::AcTextToCode(const std::string& name)
{
    for (const DarwinModels::AcWiring& wiring : DarwinModels::kAcWirings) {
        if (name == wiring.Name)
            return wiring.Code;
    }
    for (const DarwinModels::AcItem& item : DarwinModels::kAcItems) {
        if (name == item.Name)
            return item.Code;
    }
    return std::string();
}

std::string CDarwin::FindRangeByCode(const std::string& mode, const std::string& code)
{
    return RangeNameOfCommand(DarwinModels::RangeTable(), mode, code);
}
