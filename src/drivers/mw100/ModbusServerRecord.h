#pragma once
// One server row of an MW100 unit's Modbus table, as three texts.

#include <array>
#include <string>

struct ModbusServerRecord {
    static constexpr int kFields = 3;
    bool operator==(const ModbusServerRecord&) const = default;
    std::array<std::string, kFields> Fields;
};
