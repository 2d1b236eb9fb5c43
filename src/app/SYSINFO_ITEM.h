#pragma once
// One item of the system-information catalogues: its type code, its name and
// the names of its formats in format-index order.

#include <cstddef>
#include <string>
#include <vector>

struct SYSINFO_ITEM {
    static constexpr std::size_t kMaxFormats = 31;

    SYSINFO_ITEM() = default;
    // formats: a null-terminated list (null for none), cut after kMaxFormats names.
    SYSINFO_ITEM(int type, const char* name, const char* const* formats)
        : Type(type)
        , Name(name)
    {
        for (std::size_t i = 0; formats != nullptr && formats[i] != nullptr && i < kMaxFormats; ++i)
            Formats.emplace_back(formats[i]);
    }

    int Type = 0;
    std::string Name;
    std::vector<std::string> Formats;
};
