#pragma once
// Version information of the program files: our programs carry it as an ELF
// note of name/value texts.

#include <string>

namespace win {

enum class VersionLookup {
    NoVersionInformation,
    NameNotFound,
    Found,
};

// value is set only when the result is Found.
VersionLookup ReadVersionString(const std::string& path, const std::string& name, std::string& value);

} // namespace win
