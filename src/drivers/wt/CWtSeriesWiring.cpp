// The wiring element groups and the sum groups a wiring forms.

#include "drivers/wt/CWtSeries.h"

#include "core/TextUtility.h"
#include "win/text/Cp932.h"

#include <algorithm>

namespace {

constexpr int kMostElements = 6;

bool IsKind(const std::string& text, const char* kind)
{
    return win::CompareMultibyteNoCase(text, kind) == 0;
}

bool IsMultiElementKind(const std::string& text)
{
    for (int kind = 0; kind < 5; ++kind) {
        if (WtWiringElements[kind] > 1 && IsKind(text, WtWiringNames[kind]))
            return true;
    }
    return false;
}

// The model's wiring key the text names, compared without case; empty when none.
std::string FindWiringKey(const std::string& model, const std::string& wiring)
{
    for (int elements = 1; elements <= kMostElements; ++elements) {
        for (const WtTableEntry& entry : WtModels::Wirings(model, elements)) {
            if (IsKind(wiring, entry.Command.c_str()))
                return entry.Command;
        }
    }
    return std::string();
}

} // namespace

void CWtSeries::EnumerateWiringCombinations(
    std::vector<std::vector<int>>& combinations, int remaining, std::vector<int> prefix)
{
    WtModels::EnumerateWiringCombinations(combinations, remaining, std::move(prefix));
}

void CWtSeries::BuildElementGroupTable(WtTableList& list, int elements)
{
    WtModels::BuildElementGroupTable(list, elements);
}

int CWtSeries::CountSigmaGroups(const std::string& wiring)
{
    const std::string& model = m_context->Equipment;
    std::vector<std::string> kinds;
    if (model == "WT1800") {
        SplitFields(wiring, ",", kinds);
        return static_cast<int>(std::count_if(kinds.begin(), kinds.end(), IsMultiElementKind));
    }
    static const char* const kCountingModels[] = { "WT130", "WT230", "WT330", "WT500", "WT3000", "WT1600" };
    if (std::find(std::begin(kCountingModels), std::end(kCountingModels), model) == std::end(kCountingModels))
        return 0;
    const std::string key = FindWiringKey(model, wiring);
    if (key.empty())
        return 0;
    SplitFields(key, ",", kinds);
    const int groups = static_cast<int>(std::count_if(kinds.begin(), kinds.end(), IsMultiElementKind));
    if (model != "WT1600" || groups == 0)
        return groups;
    return static_cast<int>(kinds.size());
}

int CWtSeries::CountWiringSigmaGroups()
{
    return CountSigmaGroups(m_context->Wiring);
}
