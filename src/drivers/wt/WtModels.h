#pragma once
// The WT model tables: the choices each model offers as pairs of a key (sent
// to the meter, compared with its replies, stored) and a display text, keyed
// by the exact model text. Built once for the process on first use, from any
// thread, and only read afterwards. A key a table lacks gives an empty list,
// an integer table 0.

#include <string>
#include <vector>

struct WtTableEntry {
    WtTableEntry() = default;
    WtTableEntry(std::string command, std::string display)
        : Command(std::move(command))
        , Display(std::move(display))
    {
    }

    std::string Command;
    std::string Display;
    // The rest serves the measurement functions only.
    bool TakesElement = false;
    bool TakesOrder = false;
    std::string Unit;
    int Decimals = 4;
    double UpperLimit = 100.0;
    double LowerLimit = -100.0;
};

using WtTableList = std::vector<WtTableEntry>;

struct WtUnitPrefix {
    std::string Key;
    std::string Display;
    float Factor = 1.0f;
};

// The wiring kinds by index: their keys, display names and the elements each takes.
extern const char* const WtWiringNames[5];
extern const char* const WtWiringDisplayNames[5];
extern const int WtWiringElements[5];

// The families every per-model operation dispatches on, in their fixed order.
enum class WtModelFamily { None, Wt200, Wt300, Wt500, Wt1600, Wt1800, Wt3000 };

namespace WtModels {

// None for a model outside the ten.
WtModelFamily FamilyOf(const std::string& model);

// The models the unit dialog offers; "WT110" and "WT130" lead only with the
// host's option bit 0x100, read on every call.
std::vector<std::string> ModelList();
int MaxItems(const std::string& model);
int MaxElements(const std::string& model);

const WtTableList& ElementTypes(const std::string& model);
const WtTableList& UpdateRates(const std::string& model);
const WtTableList& CrestFactors(const std::string& model);
const WtTableList& LineFilters(const std::string& model);
const WtTableList& FreqFilters(const std::string& model);
const WtTableList& VoltageModes(const std::string& model);
const WtTableList& CurrentModes(const std::string& model);
const WtTableList& IntegCurrentModes(const std::string& model);
const WtTableList& Elements(const std::string& model);
const WtTableList& Orders(const std::string& model);
const WtTableList& Functions(const std::string& model);
const WtTableList& Wirings(const std::string& model, int elements);
const WtTableList& VoltageRanges(const std::string& model, const std::string& crestFactor);
const WtTableList& CurrentRanges(
    const std::string& model, const std::string& elementType, const std::string& crestFactor);
const std::vector<WtUnitPrefix>& UnitPrefixes();
// Key in milliseconds, display text.
const WtTableList& SamplingIntervals();

// Builds every table unless built already.
void Build();

// Every ordered sequence of wiring kinds taking exactly the remaining
// elements after the prefix, depth first, kinds in index order.
void EnumerateWiringCombinations(std::vector<std::vector<int>>& combinations, int remaining, std::vector<int> prefix);
// One entry a combination of that many elements: the keys joined by ",", the
// groups drawn with their sum letters.
void BuildElementGroupTable(WtTableList& list, int elements);

} // namespace WtModels
