#pragma once
// The fuzz input as a file, for parsers that read a path, and a file's bytes
// read back for comparisons.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zmofuzz {

// Aborts when the file cannot be written: the target would test nothing.
void WriteInputFile(const std::string& path, const std::uint8_t* data, std::size_t size);
// Empty when the file cannot be read.
std::string ReadFileBytes(const std::string& path);

} // namespace zmofuzz
