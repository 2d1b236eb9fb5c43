#pragma once
// The fuzz input as a file, for parsers that read a path.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zmofuzz {

// Aborts when the file cannot be written: the target would test nothing.
void WriteInputFile(const std::string& path, const std::uint8_t* data, std::size_t size);

} // namespace zmofuzz
