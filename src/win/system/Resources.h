#pragma once
// The program's compiled-in resources, reached by id as the platform's
// resource access reaches them: images carried as packed blocks (bitmaps,
// icons), bitmaps drawn by code, and tool-bar button tables. The parts of the
// program that own them register them before first use.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <vector>

constexpr UINT RT_BITMAP = 2;
constexpr UINT RT_GROUP_ICON = 14;

namespace win {

class CBitmap;

struct ResourceBlock {
    const BYTE* bytes = nullptr;
    std::size_t size = 0;
};

// The bytes stay the program's own (static data), never copied. A second
// block of the same type and id replaces the first.
void RegisterResource(UINT type, UINT id, const BYTE* bytes, std::size_t size);
// The block, or one with no bytes when the program has none of that id.
ResourceBlock FindResource(UINT type, UINT id);

// pixels: top row first, width × height colours. A later call replaces the bitmap.
void AddBitmapResource(UINT id, int width, int height, std::vector<COLORREF> pixels);
// A 32-bit bitmap of the resource; FALSE for an unknown id.
BOOL LoadBitmapResource(UINT id, CBitmap& bitmap);

// A tool bar's buttons by command id, ID_SEPARATOR (0) for a separator.
void AddToolBarResource(UINT id, std::vector<UINT> buttons);
// Null for an unknown id.
const std::vector<UINT>* FindToolBarResource(UINT id);

} // namespace win
