#pragma once
// One fluid or mixture offered by the Mollier chart, with the chart's
// defaults for its two diagrams.

#include <array>
#include <string>
#include <vector>

// X minimum, X maximum, Y minimum, Y maximum, then from, to, step of the
// "IsoTP", "IsoHS" and "IsoVol" lines.
using ChartRanges = std::array<double, 13>;

struct RefrigerantEntry {
    std::string name;
    // The fluid as SetFluid takes it: a fluid file's base name, or a mixture file's whole name.
    std::string fileName;
    ChartRanges ph {};
    ChartRanges ts {};
};

RefrigerantEntry InitChartRanges();

using RefrigerantList = std::vector<RefrigerantEntry>;

// The list start-up fills and the Mollier chart offers.
extern RefrigerantList g_RefrigerantList;
