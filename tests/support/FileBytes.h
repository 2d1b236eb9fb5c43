#pragma once
// A file's bytes read and written whole, for the tests and the fuzz targets alike.

#include <string>

// Empty when the file cannot be read.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
