// The found-unit records a network search receives, listed, sorted and
// preselected as the search list does: texts stay within their fields
// whatever the bytes, sorting keeps every record, and the preselected row
// is a row of the list.

#include "drivers/mx100/Mx100FoundUnits.h"
#include "support/FuzzEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace net = daqmx::netinfo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    std::vector<Mx100FoundUnit> units;
    for (std::size_t at = 0; at < size && static_cast<int>(units.size()) < net::kMostFoundUnits;
         at += net::kFoundUnitSize) {
        Mx100FoundUnit unit {};
        std::memcpy(unit.data(), data + at, std::min(size - at, unit.size()));
        units.push_back(unit);
    }
    const std::vector<Mx100FoundUnit> received = units;
    for (const Mx100FoundUnit& unit : units) {
        if (FoundSerial(unit).size() > net::kFoundSerialSize || FoundHostName(unit).size() > net::kFoundHostNameSize)
            std::abort();
        if (FoundRow(unit).empty())
            std::abort();
        const Mx100NetInfo info = MakeNetInfo(FoundAddress(unit), FoundMask(unit), FoundGateway(unit), FoundHostName(unit));
        if (info[net::kNetInfoSize - 1] != 0)
            std::abort();
    }
    SortFoundUnits(units);
    if (!std::is_permutation(units.begin(), units.end(), received.begin()))
        std::abort();
    for (std::size_t k = 1; k < units.size(); ++k)
        if (FoundSerial(units[k]) < FoundSerial(units[k - 1]))
            std::abort();
    const std::uint32_t edited = units.empty() ? 0 : FoundAddress(units.back());
    const int row = PreselectedUnit(units, edited);
    if (units.empty() ? row != -1 : row < 0 || row >= static_cast<int>(units.size())
            || FoundAddress(units[static_cast<std::size_t>(row)]) != edited)
        std::abort();
    return 0;
}
