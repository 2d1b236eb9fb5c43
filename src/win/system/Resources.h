#pragma once
// The program's compiled-in resources, reached by id as the platform's
// resource access reaches them: bitmaps and tool-bar button tables. The
// parts of the program that own them register them before first use.

#include "win/kernel/WinTypes.h"

#include <vector>

namespace win {

class CBitmap;

// pixels: top row first, width × height colours. A later call replaces the bitmap.
void AddBitmapResource(UINT id, int width, int height, std::vector<COLORREF> pixels);
// A 32-bit bitmap of the resource; FALSE for an unknown id.
BOOL LoadBitmapResource(UINT id, CBitmap& bitmap);

// A tool bar's buttons by command id, ID_SEPARATOR (0) for a separator.
void AddToolBarResource(UINT id, std::vector<UINT> buttons);
// Null for an unknown id.
const std::vector<UINT>* FindToolBarResource(UINT id);

} // namespace win
