#pragma once
// The images a program carries built in (bitmaps, icons), reached by type and
// id as the platform's resources are. The program registers each block once at
// start-up; the bytes stay the program's own (static data), never copied.

#include "win/kernel/WinTypes.h"

#include <cstddef>

constexpr UINT RT_BITMAP = 2;
constexpr UINT RT_GROUP_ICON = 14;

namespace win {

struct ResourceBlock {
    const BYTE* bytes = nullptr;
    std::size_t size = 0;
};

// A second block of the same type and id replaces the first.
void RegisterResource(UINT type, UINT id, const BYTE* bytes, std::size_t size);
// The block, or one with no bytes when the program has none of that id.
ResourceBlock FindResource(UINT type, UINT id);

} // namespace win
