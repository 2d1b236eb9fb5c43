#pragma once
// A device-independent bitmap carried inside a metafile record: its header
// with the colour table, and its bits, checked against the bytes the record
// really holds before anything is drawn from them.

#include "win/painting/DibTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace win {

class MetaFileDib {
public:
    // The header and colour table, and the bits, as two spans of the record.
    bool Read(std::string_view header, std::string_view bits);
    // Header, colour table and bits one after the other.
    bool ReadPacked(std::string_view packed);

    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(m_info.data()); }
    const void* Bits() const { return m_bits; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // A source rectangle counted from the picture's top, as a rectangle counted from its bottom row.
    RECT FromBottom(LONG x, LONG y, LONG width, LONG height) const;

private:
    // The header's copy, long enough for any colour table it can name.
    std::vector<std::uint8_t> m_info;
    const void* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace win
