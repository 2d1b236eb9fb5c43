/*
 * Stores palette entries as a vector, copies ranges in and out, and finds the entry nearest to a
 * colour. The object counts as created once CreatePalette has accepted a description, and a
 * refused description leaves the earlier entries as they were.
 */
#include "win/painting/CPalette.h"

#include <algorithm>
#include <limits>

namespace win {

CPalette::CPalette()
    : CGdiObject(CGdiObject::Kind::Palette)
{
}

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette)
{
    if (logPalette == nullptr || logPalette->palVersion != 0x300 || logPalette->palPalEntry.empty()
        || logPalette->palPalEntry.size() > std::numeric_limits<WORD>::max())
        return FALSE;
    m_entries = logPalette->palPalEntry;
    MarkCreated(true);
    return TRUE;
}

BOOL CPalette::DeleteObject()
{
    m_entries.clear();
    return CGdiObject::DeleteObject();
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    // A start below the size also keeps the subtraction that follows from wrapping below zero.
    if (entries == nullptr || start >= m_entries.size())
        return 0;
    // The range is cut at the end of the table: with 20 entries, start 18 and count 5 copy 2.
    const UINT copied = std::min<UINT>(count, UINT(m_entries.size()) - start);
    std::copy_n(m_entries.begin() + start, copied, entries);
    return copied;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    if (entries == nullptr || start >= m_entries.size())
        return 0;
    const UINT copied = std::min<UINT>(count, UINT(m_entries.size()) - start);
    // Entries are overwritten in place; the table never grows here.
    std::copy_n(entries, copied, m_entries.begin() + start);
    return copied;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF color) const
{
    UINT best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (UINT i = 0; i < m_entries.size(); ++i) {
        const long dr = long(m_entries[i].peRed) - GetRValue(color);
        const long dg = long(m_entries[i].peGreen) - GetGValue(color);
        const long db = long(m_entries[i].peBlue) - GetBValue(color);
        // The squared distance orders colours as the true one would, so no root is needed. Against
        // the stock palette, RGB(200, 200, 200) is 3 * 64 = 192 away from entry 7, the nearest.
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

CPalette& StockPalette()
{
    // Built on the first call and shared by reference afterwards, so a change to it shows for all
    // its users.
    static CPalette stock = [] {
        LOGPALETTE description;
        const COLORREF colors[] = { RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),
            RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
            RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),
            RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255) };
        for (COLORREF c : colors)
            description.palPalEntry.push_back(PALETTEENTRY { GetRValue(c), GetGValue(c), GetBValue(c), 0 });
        CPalette palette;
        palette.CreatePalette(&description);
        return palette;
    }();
    return stock;
}

} // namespace win
