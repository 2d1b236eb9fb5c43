#include "drivers/mx100/Mx100FoundUnits.h"

#include "core/TextUtility.h"

#include <algorithm>

namespace net = daqmx::netinfo;

std::string Mx100DottedAddress(std::uint32_t address)
{
    return FormatText("%u.%u.%u.%u", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF, address & 0xFF);
}

std::string FoundSerial(const Mx100FoundUnit& unit)
{
    return daqmx::ReadText(unit.data(), net::kFoundSerial, net::kFoundSerialSize);
}

std::string FoundHostName(const Mx100FoundUnit& unit)
{
    return daqmx::ReadText(unit.data(), net::kFoundHostName, net::kFoundHostNameSize);
}

std::uint32_t FoundAddress(const Mx100FoundUnit& unit)
{
    return static_cast<std::uint32_t>(daqmx::ReadInt32(unit.data(), net::kFoundAddress));
}

std::uint32_t FoundMask(const Mx100FoundUnit& unit)
{
    return static_cast<std::uint32_t>(daqmx::ReadInt32(unit.data(), net::kFoundMask));
}

std::uint32_t FoundGateway(const Mx100FoundUnit& unit)
{
    return static_cast<std::uint32_t>(daqmx::ReadInt32(unit.data(), net::kFoundGateway));
}

std::string FoundRow(const Mx100FoundUnit& unit)
{
    const unsigned char* mac = unit.data() + net::kFoundMac;
    return FormatText("MX100  %-10s  %-9s  %-15s  %02x:%02x:%02x:%02x:%02x:%02x", FoundHostName(unit).c_str(),
        FoundSerial(unit).c_str(), Mx100DottedAddress(FoundAddress(unit)).c_str(), mac[0], mac[1], mac[2], mac[3],
        mac[4], mac[5]);
}

void SortFoundUnits(std::vector<Mx100FoundUnit>& units)
{
    std::stable_sort(units.begin(), units.end(),
        [](const Mx100FoundUnit& a, const Mx100FoundUnit& b) { return FoundSerial(a) < FoundSerial(b); });
}

int PreselectedUnit(const std::vector<Mx100FoundUnit>& units, std::uint32_t address)
{
    const auto at = std::find_if(
        units.begin(), units.end(), [&](const Mx100FoundUnit& unit) { return FoundAddress(unit) == address; });
    if (at != units.end())
        return static_cast<int>(at - units.begin());
    return units.empty() ? -1 : 0;
}

Mx100NetInfo MakeNetInfo(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway, const std::string& hostName)
{
    Mx100NetInfo info {};
    daqmx::WriteInt32(info.data(), net::kAddress, static_cast<std::int32_t>(address));
    daqmx::WriteInt32(info.data(), net::kPort, net::kUnitPort);
    daqmx::WriteInt32(info.data(), net::kMask, static_cast<std::int32_t>(mask));
    daqmx::WriteInt32(info.data(), net::kGateway, static_cast<std::int32_t>(gateway));
    const std::size_t length = std::min(hostName.size(), net::kHostNameSize - 1);
    std::copy_n(hostName.begin(), length, info.begin() + net::kHostName);
    return info;
}
