#pragma once
// What a typed cell of the MW100 Modbus tables becomes: the short codes the
// legend offers turned into the unit's words, and defaults for what the unit
// would refuse.

#include <string>

namespace Mw100ModbusCells {

// "OFF", "READ", "WRITE" or empty.
std::string Kind(const std::string& typed);
// Digits as typed; anything else the fallback.
std::string Number(const std::string& typed, const char* fallback);
// One of the eight data types; "FLOAT_L" for what names none.
std::string DataType(const std::string& typed);
// "C%03d"; an empty first channel "C001", an empty last "C060".
std::string Channel(const std::string& typed, bool first);
// Digits as typed after leading "+" signs; anything else the fallback.
std::string ServerNumber(const std::string& typed, const char* fallback);

} // namespace Mw100ModbusCells
