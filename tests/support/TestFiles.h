#pragma once
// Small file helpers shared by the tests.

#include <string>

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// A fixture of tests/data, found from this source file's place.
std::string FixturePath(const std::string& name);
