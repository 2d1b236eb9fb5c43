/*
 * Turns constant model rows, plus some lists computed here, into maps that answer each lookup by
 * model text. Most accessors go through Get(), which runs Build() once and then reads the finished
 * Tables; FamilyOf() and ModelList() work without them. The fixed and row-based tables are filled
 * first, then the wirings and ranges, with the WT1800 wirings generated by a recursive
 * enumeration. The lists are handed out as references into the one shared Tables object, so
 * nothing may change it once it is published.
 */
#include "drivers/wt/WtModels.h"

#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/wt/WtModelData.h"

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

// These three arrays are parallel: the same index must mean the same wiring kind in each. Their
// order also fixes the order of the generated wiring lists.
const char* const WtWiringNames[5] = { "P1W2", "P1W3", "P3W3", "P3W4", "V3A3" };
const char* const WtWiringDisplayNames[5] = { "1P2W", "1P3W", "3P3W", "3P4W", "3V3A" };
const int WtWiringElements[5] = { 1, 2, 2, 3, 3 };

namespace WtModels {

namespace {

constexpr int kOldModelsOption = 0x100;
// Matches the WT1800 entry in maxElements; if that rises, this must rise too, or Wirings() gives
// an empty list for the larger counts.
constexpr int kGeneratedWiringElements = 6;
constexpr int kWt1800Orders = 500;
constexpr int kWt3000Orders = 50;

using ModelTable = std::map<std::string, WtTableList>;

// The maps use exact, case-sensitive keys. Wirings and ranges have compound keys, and a lookup
// succeeds only if every part matches.
struct Tables {
    WtTableList samplingIntervals;
    std::vector<WtUnitPrefix> unitPrefixes;
    std::map<std::string, int> maxItems;
    std::map<std::string, int> maxElements;
    ModelTable elementTypes, updateRates, crestFactors, lineFilters, freqFilters, functions, elements, orders;
    ModelTable voltageModes, currentModes, integCurrentModes;
    std::map<std::pair<std::string, int>, WtTableList> wirings;
    std::map<std::pair<std::string, std::string>, WtTableList> voltageRanges;
    std::map<std::tuple<std::string, std::string, std::string>, WtTableList> currentRanges;
};

std::once_flag g_built;
std::unique_ptr<const Tables> g_tables;

// One static empty list lets Find return a reference even on a miss, without inserting a key into
// the shared maps.
const WtTableList& Empty()
{
    static const WtTableList empty;
    return empty;
}

WtTableList ListOf(const WtModelData::Row* rows, std::size_t count)
{
    WtTableList list;
    for (std::size_t i = 0; i < count; ++i)
        list.emplace_back(rows[i].command, rows[i].display);
    return list;
}

// Assigns the whole list, so a later entry with the same model text replaces an earlier one.
// FillFunctions appends instead.
void Fill(ModelTable& table, const WtModelData::EntryList* lists, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        table[lists[i].model] = ListOf(lists[i].rows, lists[i].count);
}

void FillFunctions(ModelTable& table)
{
    for (std::size_t i = 0; i < WtModelData::kFunctionListsCount; ++i) {
        const WtModelData::FunctionList& list = WtModelData::kFunctionLists[i];
        WtTableList& rows = table[list.model];
        for (std::size_t r = 0; r < list.count; ++r) {
            const WtModelData::FunctionRow& row = list.rows[r];
            // The constructor sets only the two texts; the assignments below replace the default
            // unit, flags, decimals and limits.
            WtTableEntry entry(row.command, row.display);
            entry.TakesElement = row.takesElement;
            entry.TakesOrder = row.takesOrder;
            entry.Unit = row.unit;
            entry.Decimals = row.decimals;
            entry.LowerLimit = row.lower;
            entry.UpperLimit = row.upper;
            rows.push_back(entry);
        }
    }
}

// The key format changes at 1 kHz, hence two loops over steps of 0.1 kHz: n = 9 gives "900.0E+00"
// with "0.9KHz", n = 10 gives "1.000E+03" with "1.0KHz", and n = 1000 ends at "100.000E+03". With
// OFF and the two fixed entries that makes 1003 rows.
WtTableList Wt1800LineFilters()
{
    WtTableList list { { "OFF", "OFF" } };
    for (int n = 1; n <= 9; ++n)
        list.emplace_back(FormatText("%.1fE+00", n * 100.0), FormatText("%.1fKHz", n / 10.0));
    for (int n = 10; n <= 1000; ++n)
        list.emplace_back(FormatText("%.3fE+03", n / 10.0), FormatText("%.1fKHz", n / 10.0));
    list.emplace_back("300.000E+03", "300kHz");
    list.emplace_back("1.000000E+06", "1MHz");
    return list;
}

// The total and DC come before the numbered orders, so order n sits at index n + 1 and the list
// has highest + 2 entries.
WtTableList OrderList(int highest)
{
    WtTableList list { { "TOT", "Total" }, { "DC", "DC" } };
    for (int n = 1; n <= highest; ++n)
        list.emplace_back(std::to_string(n), std::to_string(n));
    return list;
}

void FillFixedTables(Tables& t)
{
    t.samplingIntervals = { { "100", "100ms" }, { "200", "200ms" }, { "500", "500ms" }, { "1000", "1s" },
        { "2000", "2s" }, { "5000", "5s" }, { "10000", "10s" }, { "20000", "20s" }, { "30000", "30s" },
        { "60000", "60s" } };
    // The factor scales a value in the base unit to the prefixed one: 1500 times 0.001 is 1.5 with
    // "k". "m" and "M" differ only in case, so keys must be compared case-sensitively.
    t.unitPrefixes = { { "", "-----", 1.0f }, { "k", "k(ｷﾛ)", 0.001f }, { "m", "m(ﾐﾘ)", 1000.0f },
        { "M", "M(ﾒｶﾞ)", 0.000001f } };
    t.maxItems = { { "WT110", 16 }, { "WT130", 61 }, { "WT210", 19 }, { "WT230", 70 }, { "WT310", 255 },
        { "WT330", 255 }, { "WT500", 255 }, { "WT1600", 255 }, { "WT1800", 255 }, { "WT3000", 255 } };
    t.maxElements = { { "WT110", 1 }, { "WT130", 3 }, { "WT210", 1 }, { "WT230", 3 }, { "WT310", 1 },
        { "WT330", 3 }, { "WT500", 3 }, { "WT1600", 6 }, { "WT1800", 6 }, { "WT3000", 4 } };
    namespace d = WtModelData;
    Fill(t.elementTypes, d::kElementTypesLists, d::kElementTypesListsCount);
    Fill(t.updateRates, d::kUpdateRatesLists, d::kUpdateRatesListsCount);
    Fill(t.crestFactors, d::kCrestFactorsLists, d::kCrestFactorsListsCount);
    Fill(t.lineFilters, d::kLineFiltersLists, d::kLineFiltersListsCount);
    // Must follow the Fill above, which would otherwise overwrite this list if the data held rows
    // for the same model.
    t.lineFilters["WT1800"] = Wt1800LineFilters();
    Fill(t.freqFilters, d::kFreqFiltersLists, d::kFreqFiltersListsCount);
    FillFunctions(t.functions);
    Fill(t.elements, d::kElementsLists, d::kElementsListsCount);
    t.orders["WT1800"] = OrderList(kWt1800Orders);
    t.orders["WT3000"] = OrderList(kWt3000Orders);
    // Voltage and current modes are filled from the same source rows, so a change to those rows
    // affects both.
    Fill(t.voltageModes, d::kModesLists, d::kModesListsCount);
    Fill(t.currentModes, d::kModesLists, d::kModesListsCount);
    Fill(t.integCurrentModes, d::kIntegCurrentModesLists, d::kIntegCurrentModesListsCount);
}

void FillRangesAndWirings(Tables& t)
{
    namespace d = WtModelData;
    for (std::size_t i = 0; i < d::kWiringsCount; ++i) {
        const d::WiringList& w = d::kWirings[i];
        t.wirings[{ w.model, w.elements }] = ListOf(w.rows, w.count);
    }
    // Runs after the written-out wirings; BuildElementGroupTable clears its list first, so the
    // generated entries replace any rows stored under the same key.
    for (int n = 1; n <= kGeneratedWiringElements; ++n)
        BuildElementGroupTable(t.wirings[{ "WT1800", n }], n);
    for (std::size_t i = 0; i < d::kVoltageRangesCount; ++i) {
        const d::RangeList& r = d::kVoltageRanges[i];
        // The element type plays no part in this key, so voltage rows differing only in that field
        // would replace one another.
        t.voltageRanges[{ r.model, r.crestFactor }] = ListOf(r.rows, r.count);
    }
    for (std::size_t i = 0; i < d::kCurrentRangesCount; ++i) {
        const d::RangeList& r = d::kCurrentRanges[i];
        t.currentRanges[{ r.model, r.elementType, r.crestFactor }] = ListOf(r.rows, r.count);
    }
}

// Must not be called from the fill functions: that would enter call_once again on the same flag
// while it is still running.
const Tables& Get()
{
    Build();
    return *g_tables;
}

// Both branches of the conditional are const lvalues of the same type, so the reference is bound
// without copying a list.
template <class Map, class Key> const WtTableList& Find(const Map& table, const Key& key)
{
    const auto found = table.find(key);
    return found == table.end() ? Empty() : found->second;
}

int FindCount(const std::map<std::string, int>& table, const std::string& model)
{
    const auto found = table.find(model);
    return found == table.end() ? 0 : found->second;
}

} // namespace

void Build()
{
    // The tables are completed in a local object and published last. If filling throws, g_tables
    // stays null and the flag stays unset, so the next call tries again.
    std::call_once(g_built, [] {
        auto tables = std::make_unique<Tables>();
        FillFixedTables(*tables);
        FillRangesAndWirings(*tables);
        g_tables = std::move(tables);
    });
}

std::vector<std::string> ModelList()
{
    std::vector<std::string> models;
    CDriverHost* host = GetDriverHost();
    // Without a host the two older models are left out, just as when the option bit is clear.
    if (host != nullptr && (host->BuildOptions() & kOldModelsOption) != 0)
        models = { "WT110", "WT130" };
    for (const char* model : { "WT210", "WT230", "WT310", "WT330", "WT500", "WT1600", "WT1800", "WT3000" })
        models.push_back(model);
    return models;
}

// Several models can share a family, as WT110 to WT230 do. A new model needs an entry here as well
// as in ModelList and the per-model tables.
WtModelFamily FamilyOf(const std::string& model)
{
    static const std::map<std::string, WtModelFamily> families {
        { "WT110", WtModelFamily::Wt200 }, { "WT130", WtModelFamily::Wt200 }, { "WT210", WtModelFamily::Wt200 },
        { "WT230", WtModelFamily::Wt200 }, { "WT310", WtModelFamily::Wt300 }, { "WT330", WtModelFamily::Wt300 },
        { "WT500", WtModelFamily::Wt500 }, { "WT1600", WtModelFamily::Wt1600 }, { "WT1800", WtModelFamily::Wt1800 },
        { "WT3000", WtModelFamily::Wt3000 } };
    const auto found = families.find(model);
    return found == families.end() ? WtModelFamily::None : found->second;
}

int MaxItems(const std::string& model)
{
    return FindCount(Get().maxItems, model);
}

int MaxElements(const std::string& model)
{
    return FindCount(Get().maxElements, model);
}

const WtTableList& ElementTypes(const std::string& model)
{
    return Find(Get().elementTypes, model);
}

const WtTableList& UpdateRates(const std::string& model)
{
    return Find(Get().updateRates, model);
}

const WtTableList& CrestFactors(const std::string& model)
{
    return Find(Get().crestFactors, model);
}

const WtTableList& LineFilters(const std::string& model)
{
    return Find(Get().lineFilters, model);
}

const WtTableList& FreqFilters(const std::string& model)
{
    return Find(Get().freqFilters, model);
}

const WtTableList& VoltageModes(const std::string& model)
{
    return Find(Get().voltageModes, model);
}

const WtTableList& CurrentModes(const std::string& model)
{
    return Find(Get().currentModes, model);
}

const WtTableList& IntegCurrentModes(const std::string& model)
{
    return Find(Get().integCurrentModes, model);
}

const WtTableList& Elements(const std::string& model)
{
    return Find(Get().elements, model);
}

const WtTableList& Orders(const std::string& model)
{
    return Find(Get().orders, model);
}

const WtTableList& Functions(const std::string& model)
{
    return Find(Get().functions, model);
}

const WtTableList& Wirings(const std::string& model, int elements)
{
    return Find(Get().wirings, std::make_pair(model, elements));
}

const WtTableList& VoltageRanges(const std::string& model, const std::string& crestFactor)
{
    return Find(Get().voltageRanges, std::make_pair(model, crestFactor));
}

// For a model without element types the rows carry an empty element type, so the caller has to
// pass an empty string to match them.
const WtTableList& CurrentRanges(
    const std::string& model, const std::string& elementType, const std::string& crestFactor)
{
    return Find(Get().currentRanges, std::make_tuple(model, elementType, crestFactor));
}

const std::vector<WtUnitPrefix>& UnitPrefixes()
{
    return Get().unitPrefixes;
}

const WtTableList& SamplingIntervals()
{
    return Get().samplingIntervals;
}

// Each kind that fits is appended to a copy of the prefix, so sibling branches don't see each
// other's choice. A branch is stored once nothing remains, otherwise it recurses with fewer
// elements; every kind takes at least one, so this ends. For 2 elements the result is {0,0}, {1},
// {2}; order counts, so 3 elements give both {0,1} and {1,0}, 7 sequences in all.
void EnumerateWiringCombinations(std::vector<std::vector<int>>& combinations, int remaining, std::vector<int> prefix)
{
    for (int kind = 0; kind < 5; ++kind) {
        if (WtWiringElements[kind] > remaining)
            continue;
        std::vector<int> extended = prefix;
        extended.push_back(kind);
        if (remaining == WtWiringElements[kind])
            combinations.push_back(extended);
        else
            EnumerateWiringCombinations(combinations, remaining - WtWiringElements[kind], extended);
    }
}

void BuildElementGroupTable(WtTableList& list, int elements)
{
    list.clear();
    if (elements <= 0)
        return;
    std::vector<std::vector<int>> combinations;
    EnumerateWiringCombinations(combinations, elements, {});
    // Three letters cover six elements, since each lettered group takes at least two. Any further
    // group is drawn with no letter after the sum sign.
    static const char* const kLetters[] = { "A", "B", "C" };
    for (const std::vector<int>& combination : combinations) {
        // For the combination {1,0} the key becomes "P1W3,P1W2", and the display shows 1P3W:ΣA in
        // the first bracket and 1P2W in the second.
        WtTableEntry entry;
        std::size_t letter = 0;
        for (std::size_t i = 0; i < combination.size(); ++i) {
            const int kind = combination[i];
            entry.Command += WtWiringNames[kind];
            if (i + 1 < combination.size())
                entry.Command += ",";
            if (WtWiringElements[kind] == 1) {
                entry.Display += FormatText("[   %s   ]", WtWiringDisplayNames[kind]);
                // A single-element group has no sum and uses up no letter, so in {0,1} the 1P3W
                // group still gets A.
                continue;
            }
            const char* sum = letter < std::size(kLetters) ? kLetters[letter] : "";
            ++letter;
            entry.Display += FormatText(WtWiringElements[kind] == 2 ? "[       %s:Σ%s       ]"
                                                                     : "[             %s:Σ%s             ]",
                WtWiringDisplayNames[kind], sum);
        }
        list.push_back(entry);
    }
}

} // namespace WtModels
