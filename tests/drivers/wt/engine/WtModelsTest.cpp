#include "drivers/wt/WtTestHost.h"

#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtModels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const kModels[]
    = { "WT110", "WT130", "WT210", "WT230", "WT310", "WT330", "WT500", "WT1600", "WT1800", "WT3000" };

std::vector<std::string> Keys(const WtTableList& list)
{
    std::vector<std::string> keys;
    for (const WtTableEntry& entry : list)
        keys.push_back(entry.Command);
    return keys;
}

const WtTableEntry* Row(const WtTableList& list, const std::string& key)
{
    for (const WtTableEntry& entry : list) {
        if (entry.Command == key)
            return &entry;
    }
    return nullptr;
}

// Every list of every table, named for the messages.
std::vector<std::pair<std::string, const WtTableList*>> AllLists()
{
    std::vector<std::pair<std::string, const WtTableList*>> lists;
    for (const std::string model : kModels) {
        using Lookup = const WtTableList& (*)(const std::string&);
        const std::pair<const char*, Lookup> keyed[] = { { "types", WtModels::ElementTypes },
            { "rates", WtModels::UpdateRates }, { "crest", WtModels::CrestFactors }, { "line", WtModels::LineFilters },
            { "freq", WtModels::FreqFilters }, { "volt", WtModels::VoltageModes }, { "curr", WtModels::CurrentModes },
            { "integ", WtModels::IntegCurrentModes }, { "elements", WtModels::Elements },
            { "orders", WtModels::Orders }, { "functions", WtModels::Functions } };
        for (const auto& [name, lookup] : keyed)
            lists.push_back({ model + " " + name, &lookup(model) });
        for (const char* crest : { "3", "6" }) {
            lists.push_back({ model + " volt " + crest, &WtModels::VoltageRanges(model, crest) });
            for (const char* type : { "", "50A", "5A", "30A", "2A" })
                lists.push_back({ model + " curr " + type + crest, &WtModels::CurrentRanges(model, type, crest) });
        }
        for (int n = 1; n <= 6; ++n)
            lists.push_back({ model + " wiring " + std::to_string(n), &WtModels::Wirings(model, n) });
    }
    lists.push_back({ "intervals", &WtModels::SamplingIntervals() });
    return lists;
}

TEST(WtModels, GeneratesTheWt1800LineFiltersAndLeavesAbsentModelsEmpty)
{
    const WtTableList& filters = WtModels::LineFilters("WT1800");
    ASSERT_EQ(1003u, filters.size());
    EXPECT_EQ("OFF", filters[0].Command);
    EXPECT_EQ("100.0E+00", filters[1].Command);
    EXPECT_EQ("0.1KHz", filters[1].Display);
    EXPECT_EQ("1.000E+03", filters[10].Command);
    EXPECT_EQ("1.0KHz", filters[10].Display);
    EXPECT_EQ("100.000E+03", filters[1000].Command);
    EXPECT_EQ("300kHz", filters[1001].Display);
    EXPECT_EQ("300.000E+03", filters[1001].Command);
    EXPECT_EQ("1MHz", filters[1002].Display);
    EXPECT_EQ("1.000000E+06", filters[1002].Command);
    EXPECT_TRUE(WtModels::LineFilters("WT110").empty());
    EXPECT_TRUE(WtModels::ElementTypes("WT500").empty());
    EXPECT_TRUE(WtModels::VoltageModes("WT1800").empty());
    EXPECT_TRUE(WtModels::IntegCurrentModes("WT3000").empty());
    EXPECT_TRUE(WtModels::Orders("WT500").empty());
    EXPECT_TRUE(WtModels::UpdateRates("wt500").empty()) << "the model text exactly";
    EXPECT_EQ(0, WtModels::MaxItems("WT9"));
    EXPECT_EQ(70, WtModels::MaxItems("WT230"));
    EXPECT_EQ(4, WtModels::MaxElements("WT3000"));
    const WtTableList& orders = WtModels::Orders("WT1800");
    ASSERT_EQ(502u, orders.size());
    EXPECT_EQ("TOT", orders[0].Command);
    EXPECT_EQ("Total", orders[0].Display);
    EXPECT_EQ("500", orders.back().Command);
    EXPECT_EQ(52u, WtModels::Orders("WT3000").size());
}

TEST(WtModels, TheModelListAsksTheHostForTheOlderModelsEveryTime)
{
    wttest::WtTestHost host;
    const std::vector<std::string> without = WtModels::ModelList();
    ASSERT_EQ(8u, without.size());
    EXPECT_EQ("WT210", without.front());
    EXPECT_EQ("WT3000", without.back());
    host.options |= 0x100;
    const std::vector<std::string> with = WtModels::ModelList();
    ASSERT_EQ(10u, with.size());
    EXPECT_EQ("WT110", with[0]);
    EXPECT_EQ("WT130", with[1]);
}

TEST(WtModels, UnitPrefixesCarrySinglePrecisionFactors)
{
    const std::vector<WtUnitPrefix>& prefixes = WtModels::UnitPrefixes();
    ASSERT_EQ(4u, prefixes.size());
    const std::pair<const char*, float> expected[]
        = { { "", 1.0f }, { "k", 0.001f }, { "m", 1000.0f }, { "M", 0.000001f } };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i].first, prefixes[i].Key);
        EXPECT_EQ(expected[i].second, prefixes[i].Factor);
    }
    EXPECT_EQ("k(ｷﾛ)", prefixes[1].Display);
}

TEST(WtModels, FunctionListsHoldEachModelsRowsWithTheirFlagsAndLimits)
{
    const std::pair<const char*, std::size_t> counts[]
        = { { "WT110", 16 }, { "WT130", 16 }, { "WT210", 19 }, { "WT230", 19 }, { "WT310", 28 }, { "WT330", 28 },
              { "WT500", 43 }, { "WT1600", 58 }, { "WT1800", 109 }, { "WT3000", 49 } };
    for (const auto& [model, count] : counts)
        EXPECT_EQ(count, WtModels::Functions(model).size()) << model;
    const WtTableList& wt1800 = WtModels::Functions("WT1800");
    EXPECT_EQ("NONE", wt1800.front().Command);
    EXPECT_EQ("EAI", wt1800.back().Command);
    for (const char* key : { "PHI", "FU", "FI" }) {
        EXPECT_EQ(-100.0, Row(wt1800, key)->LowerLimit) << key;
        EXPECT_EQ(100.0, Row(wt1800, key)->UpperLimit) << key;
    }
    EXPECT_EQ(-180.0, Row(WtModels::Functions("WT500"), "PHI")->LowerLimit);
    EXPECT_NE(nullptr, Row(wt1800, "HVF ")) << "the key ends in a blank";
    EXPECT_NE(nullptr, Row(wt1800, "Zk"));
    EXPECT_EQ("Ω", Row(wt1800, "Zk")->Unit);
    EXPECT_TRUE(Row(wt1800, "UK")->TakesOrder);
    EXPECT_EQ("F20", Row(wt1800, "F20")->Display);
    EXPECT_EQ("Event8", Row(wt1800, "EV8")->Display);

    const WtTableList& wt3000 = WtModels::Functions("WT3000");
    for (std::size_t i = 0; i < wt3000.size(); ++i) {
        const bool upToPhi = i <= 7;
        EXPECT_EQ(upToPhi, wt3000[i].TakesOrder) << wt3000[i].Command;
        if (upToPhi) {
            EXPECT_TRUE(wt3000[i].TakesElement) << wt3000[i].Command;
        }
    }
    EXPECT_EQ("PHI", wt3000[7].Command);
    EXPECT_TRUE(Row(WtModels::Functions("WT310"), "NONE")->TakesElement);
    for (const char* model : { "WT500", "WT1600", "WT1800" })
        EXPECT_FALSE(Row(WtModels::Functions(model), "NONE")->TakesElement) << model;
    EXPECT_EQ("MATH", Row(WtModels::Functions("WT310"), "MATH")->Unit);
    EXPECT_EQ("", Row(WtModels::Functions("WT210"), "MATH")->Unit);
    for (const std::string model : kModels) {
        const WtTableEntry* time = Row(WtModels::Functions(model), "TIME");
        ASSERT_NE(nullptr, time) << model;
        EXPECT_EQ(0, time->Decimals) << model;
        EXPECT_EQ(0.0, time->LowerLimit) << model;
        EXPECT_EQ(86400.0, time->UpperLimit) << model;
        const bool older = model == "WT110" || model == "WT130" || model == "WT210" || model == "WT230";
        EXPECT_EQ(!older, time->TakesElement) << model;
    }
    EXPECT_EQ(nullptr, Row(WtModels::Functions("WT500"), "UK"));
}

TEST(WtModels, RangesFollowModelElementTypeAndCrestFactor)
{
    const WtTableList& fine = WtModels::CurrentRanges("WT1600", "5A", "6");
    ASSERT_EQ(10u, fine.size());
    EXPECT_EQ("Auto", fine[0].Display);
    EXPECT_EQ("5mA", fine[1].Display);
    EXPECT_EQ("2.5A", fine[9].Display);
    EXPECT_TRUE(WtModels::CurrentRanges("WT1600", "", "6").empty());
    EXPECT_EQ("1.00E+00", Row(WtModels::CurrentRanges("WT1800", "5A", "3"), "1.00E+00")->Command);
    EXPECT_EQ("1A", Row(WtModels::CurrentRanges("WT1800", "5A", "6"), "1.000E+00")->Display);
    EXPECT_EQ("1A", Row(WtModels::CurrentRanges("WT1800", "50A", "3"), "1.0E+00")->Display);
    EXPECT_EQ("5mA", Row(WtModels::CurrentRanges("WT210", "", "3"), "  5.0E-03")->Display);
    EXPECT_EQ("10mA", Row(WtModels::CurrentRanges("WT310", "", "6"), " 10.0E-03")->Display);
    EXPECT_EQ("150V", Row(WtModels::VoltageRanges("WT230", "3"), "150.0E+00")->Display);
    EXPECT_EQ(Keys(WtModels::Wirings("WT330", 3)), Keys(WtModels::Wirings("WT330", 2)));
    EXPECT_EQ(4u, WtModels::Wirings("WT330", 2).size());
    EXPECT_TRUE(WtModels::Wirings("WT110", 2).empty());
    EXPECT_EQ("[ 1P2W:ΣB ]", WtModels::Wirings("WT1600", 3)[1].Display.substr(24));
}

TEST(WtModels, EveryListHoldsUniqueKeysAndRangesRiseFromAuto)
{
    for (const auto& [name, list] : AllLists()) {
        std::set<std::string> keys;
        for (const WtTableEntry& entry : *list)
            EXPECT_TRUE(keys.insert(entry.Command).second) << name << " repeats " << entry.Command;
        const bool range = name.find(" volt ") != std::string::npos || name.find(" curr ") != std::string::npos;
        if (!range || list->empty())
            continue;
        EXPECT_EQ("Auto", list->front().Display) << name;
        EXPECT_EQ("", list->front().Command) << name;
        for (std::size_t i = 2; i < list->size(); ++i) {
            EXPECT_LT(
                std::strtod((*list)[i - 1].Command.c_str(), nullptr), std::strtod((*list)[i].Command.c_str(), nullptr))
                << name << " at " << (*list)[i].Command;
        }
    }
}

// The bracketed fields a model draws for each kind of a wiring key.
std::vector<std::string> AllowedFields(const std::string& model, int kind)
{
    const std::string name = WtWiringDisplayNames[kind];
    auto pad = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    if (model == "WT130" || model == "WT230" || model == "WT330")
        return { "[" + pad(15) + name + pad(15) + "]" };
    if (WtWiringElements[kind] == 1) {
        std::vector<std::string> fields { "[   " + name + "   ]" };
        if (model == "WT1600") {
            for (const char* letter : { "A", "B", "C" })
                fields.push_back("[ " + name + ":Σ" + letter + " ]");
        }
        return fields;
    }
    const int before = WtWiringElements[kind] == 2 ? 7 : 13;
    if (model == "WT500")
        return { "[" + pad(before) + name + ":Σ" + pad(before + 1) + "]" };
    std::vector<std::string> fields;
    for (const char* letter : { "A", "B", "C" })
        fields.push_back("[" + pad(before) + name + ":Σ" + letter + pad(before) + "]");
    return fields;
}

TEST(WtModels, EveryWiringDrawsOnePaddedFieldPerCodeOfItsKey)
{
    for (const std::string model : kModels) {
        for (int n = 1; n <= 6; ++n) {
            for (const WtTableEntry& entry : WtModels::Wirings(model, n)) {
                std::string display = entry.Display;
                std::size_t start = 0;
                int elements = 0;
                while (start < entry.Command.size()) {
                    const std::size_t comma = entry.Command.find(',', start);
                    const std::string code = entry.Command.substr(start, comma - start);
                    start = comma == std::string::npos ? entry.Command.size() : comma + 1;
                    int kind = 0;
                    while (kind < 5 && code != WtWiringNames[kind])
                        ++kind;
                    ASSERT_LT(kind, 5) << model << " " << entry.Command;
                    elements += WtWiringElements[kind];
                    const std::size_t end = display.find(']');
                    ASSERT_NE(std::string::npos, end) << model << " " << entry.Command;
                    const std::string field = display.substr(0, end + 1);
                    display.erase(0, end + 1);
                    const std::vector<std::string> allowed = AllowedFields(model, kind);
                    EXPECT_NE(allowed.end(), std::find(allowed.begin(), allowed.end(), field))
                        << model << " " << entry.Command << ": " << field;
                }
                EXPECT_EQ("", display) << model << " " << entry.Command;
                if (model != "WT130" && model != "WT230" && model != "WT330") {
                    EXPECT_EQ(n, elements) << model << " " << entry.Command;
                }
            }
        }
    }
}

TEST(WtModels, BuildsTheElementGroupsDepthFirst)
{
    CWtSeries driver;
    WtTableList list;
    const std::size_t counts[] = { 0, 1, 3, 7, 15, 35, 79 };
    for (int n = 0; n <= 6; ++n) {
        driver.BuildElementGroupTable(list, n);
        EXPECT_EQ(counts[n], list.size()) << n;
    }
    EXPECT_EQ("P1W2,P1W2,P1W2,P1W2,P1W2,P1W2", list.front().Command);
    EXPECT_EQ("V3A3,V3A3", list.back().Command);
    EXPECT_EQ(
        "[       1P3W:ΣA       ][       1P3W:ΣB       ][       1P3W:ΣC       ]", Row(list, "P1W3,P1W3,P1W3")->Display);
    driver.BuildElementGroupTable(list, 3);
    const std::vector<std::pair<std::string, std::string>> three = {
        { "P1W2,P1W2,P1W2", "[   1P2W   ][   1P2W   ][   1P2W   ]" },
        { "P1W2,P1W3", "[   1P2W   ][       1P3W:ΣA       ]" },
        { "P1W2,P3W3", "[   1P2W   ][       3P3W:ΣA       ]" },
        { "P1W3,P1W2", "[       1P3W:ΣA       ][   1P2W   ]" },
        { "P3W3,P1W2", "[       3P3W:ΣA       ][   1P2W   ]" },
        { "P3W4", "[             3P4W:ΣA             ]" },
        { "V3A3", "[             3V3A:ΣA             ]" },
    };
    ASSERT_EQ(three.size(), list.size()) << "a second call replaces the list";
    for (std::size_t i = 0; i < three.size(); ++i) {
        EXPECT_EQ(three[i].first, list[i].Command);
        EXPECT_EQ(three[i].second, list[i].Display);
    }
    EXPECT_EQ(Keys(list), Keys(WtModels::Wirings("WT1800", 3)));
    std::vector<std::vector<int>> combinations;
    driver.EnumerateWiringCombinations(combinations, 2, { 4 });
    EXPECT_EQ((std::vector<std::vector<int>> { { 4, 0, 0 }, { 4, 1 }, { 4, 2 } }), combinations);
}

TEST(WtModels, CountsTheSumGroupsOfAWiringByModel)
{
    const struct {
        const char* model;
        const char* wiring;
        int groups;
    } cases[] = {
        { "WT500", "P1W2,P1W3", 1 },
        { "WT500", "P1W2,P1W2", 0 },
        { "WT3000", "P1W3,P3W3", 2 },
        { "WT1600", "P1W3,P1W2", 2 },
        { "WT1600", "P1W2,P1W2", 0 },
        { "WT1600", "P3W3,P3W4,P1W2", 3 },
        { "WT1600", "P3W4", 1 },
        { "WT1800", "P1W3,P1W3,P1W2", 2 },
        { "WT1800", "X,p3w4", 1 },
        { "WT130", "P1W2", 0 },
        { "WT130", "V3A3", 1 },
        { "WT130", "p3w4", 1 },
        { "WT210", "P1W3", 0 },
        { "WT500", "P1W3,P1W3", 0 },
        { "WT9", "P1W3", 0 },
    };
    CWtSeries driver;
    for (const auto& c : cases) {
        driver.Context().Equipment = c.model;
        EXPECT_EQ(c.groups, driver.CountSigmaGroups(c.wiring)) << c.model << " " << c.wiring;
    }
    driver.Context().Equipment = "WT1800";
    driver.Context().Wiring = "P3W4,V3A3";
    EXPECT_EQ(2, driver.CountWiringSigmaGroups());
}

TEST(WtSeriesConstruction, ANewDriverIsNumberedAndLeavesOthersAndTheTablesAlone)
{
    CWtSeries first;
    first.Context().Equipment = "WT1800";
    const std::size_t rows = WtModels::Functions("WT1800").size();
    CWtSeries second;
    EXPECT_EQ("WT1800", first.GetModelName());
    EXPECT_EQ("WT500", second.GetModelName());
    EXPECT_EQ(1, second.Context().NumOfElement);
    EXPECT_EQ(0, second.GetChannelMax());
    for (const int channel : { 1, 500, 1000 })
        EXPECT_EQ(channel, second.Context().RangeInfo[static_cast<std::size_t>(channel - 1)].LoggerChannel);
    EXPECT_EQ(1000, second.GetMinimumInterval());
    second.Context().CommType = WtSeriesContext::kEthernet;
    EXPECT_EQ("", second.GetConnectionText()) << "no address";
    EXPECT_EQ(rows, WtModels::Functions("WT1800").size());
}

TEST(WtSeriesConstruction, EightDriversBuiltAtOnceSeeCompleteTables)
{
    std::vector<std::thread> threads;
    std::vector<std::size_t> filters(8);
    for (std::size_t i = 0; i < 8; ++i) {
        threads.emplace_back([&filters, i] {
            CWtSeries driver;
            filters[i] = WtModels::LineFilters("WT1800").size() + WtModels::Wirings("WT1800", 6).size();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const std::size_t count : filters)
        EXPECT_EQ(1003u + 79u, count);
}

} // namespace
