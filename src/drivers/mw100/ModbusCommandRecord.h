#pragma once
// One command row of an MW100 unit's Modbus table, as six texts.

#include <array>
#include <string>

struct ModbusCommandRecord {
    static constexpr int kFields = 6;
    ModbusCommandRecord() { Fields[0] = "OFF"; }
    bool operator==(const ModbusCommandRecord&) const = default;
    std::array<std::string, kFields> Fields;
};
