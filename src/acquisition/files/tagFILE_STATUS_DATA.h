#pragma once
// The base record of one file of the list catalogue: a zero-terminated path
// and the file's status in the fixed layout of the 64-bit status call.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct FILE_STATUS64 {
    std::uint32_t Device = 0;
    std::uint16_t Inode = 0;
    std::uint16_t Mode = 0;
    std::int16_t Links = 0;
    std::int16_t User = 0;
    std::int16_t Group = 0;
    std::uint32_t SpecialDevice = 0;
    INT64 Size = 0;
    INT64 AccessTime = 0;
    INT64 WriteTime = 0;
    INT64 ChangeTime = 0;
};

struct tagFILE_STATUS_DATA {
    static constexpr std::size_t kPathSize = 2048;
    static constexpr std::size_t kStatusSize = 56;

    char FilePath[kPathSize] = {};
    FILE_STATUS64 Status;
};
