// The Mollier chart's defaults file "refpropdefault.txt": applied to a list,
// it keeps the list's entries and names, and applying it again changes
// nothing (later lines win, whatever came before).

#include "calc/refprop/RefrigerantListing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

RefrigerantList SampleList()
{
    RefrigerantList list;
    for (const char* name : { "R134A", "R404A.MIX", "CO2", "r32" }) {
        RefrigerantEntry entry = InitChartRanges();
        entry.name = entry.fileName = name;
        list.push_back(entry);
    }
    return list;
}

bool SameRanges(const RefrigerantList& a, const RefrigerantList& b)
{
    for (std::size_t index = 0; index < a.size(); ++index)
        if (std::memcmp(a[index].ph.data(), b[index].ph.data(), sizeof(ChartRanges)) != 0
            || std::memcmp(a[index].ts.data(), b[index].ts.data(), sizeof(ChartRanges)) != 0)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RefrigerantList sample = SampleList();
    RefrigerantList once = sample;
    ApplyRefpropDefaults(text, once);
    if (once.size() != sample.size())
        std::abort();
    for (std::size_t index = 0; index < sample.size(); ++index)
        if (once[index].name != sample[index].name || once[index].fileName != sample[index].fileName)
            std::abort();
    RefrigerantList twice = once;
    ApplyRefpropDefaults(text, twice);
    if (!SameRanges(once, twice))
        std::abort();
    return 0;
}
