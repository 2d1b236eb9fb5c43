#pragma once
// The units a network search found: the records the set-up library fills,
// their texts read within their fields, their order and list rows, and the
// network settings sent back to one of them.

#include "drivers/mx100/DaqmxRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Mx100FoundUnit = std::array<unsigned char, daqmx::netinfo::kFoundUnitSize>;
using Mx100NetInfo = std::array<unsigned char, daqmx::netinfo::kNetInfoSize>;

// "a.b.c.d", the first field in the most significant byte.
std::string Mx100DottedAddress(std::uint32_t address);

std::string FoundSerial(const Mx100FoundUnit& unit);
std::string FoundHostName(const Mx100FoundUnit& unit);
std::uint32_t FoundAddress(const Mx100FoundUnit& unit);
std::uint32_t FoundMask(const Mx100FoundUnit& unit);
std::uint32_t FoundGateway(const Mx100FoundUnit& unit);
// "MX100  host  serial  address  mac".
std::string FoundRow(const Mx100FoundUnit& unit);
// Ascending by serial, byte by byte.
void SortFoundUnits(std::vector<Mx100FoundUnit>& units);
// The first unit at the address, else 0; -1 when there is none.
int PreselectedUnit(const std::vector<Mx100FoundUnit>& units, std::uint32_t address);
// The unit's new settings; the host name keeps its first 64 characters.
Mx100NetInfo MakeNetInfo(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway, const std::string& hostName);
