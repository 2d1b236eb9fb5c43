#pragma once
// A logical palette: the colour entries a drawing context can select and
// realise. The surfaces are true colour, so realising maps no colour.

#include "win/painting/CGdiObject.h"
#include "win/painting/DibTypes.h"

#include <vector>

namespace win {

class CPalette : public CGdiObject {
public:
    CPalette();

    // FALSE without entries or with a version other than 0x300.
    BOOL CreatePalette(const LOGPALETTE* logPalette);
    BOOL DeleteObject() override;

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // The entries copied, at most count from start.
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    // The entry closest to the colour (the first of equals); 0 without entries.
    UINT GetNearestPaletteIndex(COLORREF color) const;

private:
    std::vector<PALETTEENTRY> m_entries;
};

// The palette every drawing context starts with: the twenty static colours.
CPalette& StockPalette();

} // namespace win
