/*
 * Converts between device-independent bitmaps and Image. ReadDibLayout checks a header and fills a
 * DibLayout with sizes and colours, which DecodeDibRows then uses to read pixels, either directly
 * or through the run-length decoder. EncodeDibRows goes the other way and matches colours to a
 * table for depths up to 8 bits. Rows in the bitmap run from the bottom up and in Image from the
 * top down, so both directions flip them.
 */
#include "win/painting/DibPixels_p.h"

#include "win/painting/DibLimits.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace win {
namespace {

// Copies the bytes out because the source may not be aligned for the record.
template <class Record> Record ReadRecord(const std::uint8_t* at)
{
    Record record;
    std::memcpy(&record, at, sizeof record);
    return record;
}

bool KnownBitCount(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

void ReadColors(const std::uint8_t* table, std::size_t count, std::size_t entrySize, std::vector<COLORREF>& colors)
{
    colors.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = table + i * entrySize;
        // Table entries are stored blue, green, red; a fourth byte, where there is one, is
        // skipped.
        colors[i] = RGB(entry[2], entry[1], entry[0]);
    }
}

// Pixel data may name an index past a short table; such pixels come out black.
COLORREF ColorAt(const std::vector<COLORREF>& colors, unsigned index)
{
    return index < colors.size() ? colors[index] : RGB(0, 0, 0);
}

COLORREF PixelOf(const DibLayout& layout, const std::uint8_t* row, int x)
{
    switch (layout.bitCount) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it by 5.
        return ColorAt(layout.colors, (row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
        // Even columns take the high half of the byte, odd ones the low half.
        return ColorAt(layout.colors, (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F);
    case 8:
        return ColorAt(layout.colors, row[x]);
    case 16: {
        // Low byte first, five bits a channel with red on top. The shift by 3 widens them to eight
        // bits, so full white 0x7FFF becomes 248 in each channel.
        const unsigned word = row[2 * x] | (row[2 * x + 1] << 8);
        return RGB(((word >> 10) & 0x1F) << 3, ((word >> 5) & 0x1F) << 3, (word & 0x1F) << 3);
    }
    case 24:
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default:
        return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

// Run-length encoded rows: runs of one index, absolute runs padded to 16 bits, and the escapes for the end of a
// row, the end of the picture and a move; pixels that no run reaches take the first colour.
class RunLengthDecoder {
public:
    RunLengthDecoder(const DibLayout& layout, const std::uint8_t* bits, Image& image)
        : m_layout(layout)
        , m_bits(bits)
        , m_image(image)
    {
    }

    void Run()
    {
        const bool nibbles = m_layout.compression == BI_RLE4;
        // Stops when no whole pair of bytes is left or the rows are full, so data without an end
        // marker still ends.
        while (m_at + 2 <= m_layout.imageSize && m_y < m_layout.height) {
            const unsigned count = m_bits[m_at];
            const unsigned value = m_bits[m_at + 1];
            m_at += 2;
            if (count > 0) {
                // With 4 bits the two halves of the value alternate: count 5 and value 0x12 give
                // 1, 2, 1, 2, 1.
                for (unsigned i = 0; i < count; ++i)
                    Put(nibbles ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            } else if (value == 0) {
                m_x = 0;
                ++m_y;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                if (m_at + 2 > m_layout.imageSize)
                    return;
                // A move is relative to the current position, and the pixels it skips keep the
                // background colour.
                m_x += m_bits[m_at];
                m_y += m_bits[m_at + 1];
                m_at += 2;
            } else {
                Absolute(value, nibbles);
            }
        }
    }

private:
    void Absolute(unsigned count, bool nibbles)
    {
        // Two indexes share a byte, rounded up: 5 of them take 3 bytes.
        const std::size_t bytes = nibbles ? (count + 1) / 2 : count;
        // A run that claims more bytes than remain is dropped whole, and moving to the end stops
        // the loop in Run.
        if (m_at + bytes > m_layout.imageSize)
            return void(m_at = m_layout.imageSize);
        for (unsigned i = 0; i < count; ++i) {
            const unsigned byte = m_bits[m_at + (nibbles ? i / 2 : i)];
            Put(nibbles ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
        }
        // Literal data is padded to an even length, so 3 bytes advance by 4.
        m_at += (bytes + 1) & ~std::size_t(1);
    }

    void Put(unsigned index)
    {
        // Runs and moves may leave the picture. Pixels outside are dropped, but the column still
        // advances, so a run that is too long does not wrap into the next row.
        if (m_x >= 0 && m_x < m_layout.width && m_y >= 0 && m_y < m_layout.height)
            m_image.SetPixel(m_x, m_layout.height - 1 - m_y, ColorAt(m_layout.colors, index));
        ++m_x;
    }

    const DibLayout& m_layout;
    const std::uint8_t* m_bits;
    Image& m_image;
    std::size_t m_at = 0;
    int m_x = 0;
    int m_y = 0;
};

// The nearest palette entry of a colour. The last answer is kept: a picture
// is runs of few colours, and the search costs up to 256 steps a pixel.
class PaletteMatch {
public:
    PaletteMatch(const std::vector<COLORREF>& table, int bitCount)
        : m_table(table)
        , m_count(std::min<std::size_t>(table.size(), std::size_t(1) << std::min(bitCount, 8)))
    {
    }

    unsigned IndexOf(COLORREF color)
    {
        // The flag is needed because m_lastColor starts as black, which would otherwise match
        // before any search.
        if (!m_known || color != m_lastColor) {
            m_lastIndex = Search(color);
            m_lastColor = color;
            m_known = true;
        }
        return m_lastIndex;
    }

private:
    unsigned Search(COLORREF color) const
    {
        unsigned best = 0;
        long bestDistance = std::numeric_limits<long>::max();
        // An exact match has distance 0 and ends the search; among equals the first entry wins.
        for (std::size_t i = 0; i < m_count && bestDistance > 0; ++i) {
            const long dr = long(GetRValue(m_table[i])) - GetRValue(color);
            const long dg = long(GetGValue(m_table[i])) - GetGValue(color);
            const long db = long(GetBValue(m_table[i])) - GetBValue(color);
            const long distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                best = unsigned(i);
                bestDistance = distance;
            }
        }
        return best;
    }

    const std::vector<COLORREF>& m_table;
    std::size_t m_count;
    COLORREF m_lastColor = 0;
    unsigned m_lastIndex = 0;
    bool m_known = false;
};

void PutPixel(std::uint8_t* row, int x, int bitCount, COLORREF color, PaletteMatch& palette)
{
    switch (bitCount) {
    case 1:
        // The bits are merged with OR, so the row must be zero beforehand, which EncodeDibRows
        // sees to.
        row[x / 8] |= std::uint8_t(palette.IndexOf(color) << (7 - x % 8));
        break;
    case 4:
        row[x / 2] |= std::uint8_t(palette.IndexOf(color) << (x % 2 == 0 ? 4 : 0));
        break;
    case 8:
        row[x] = std::uint8_t(palette.IndexOf(color));
        break;
    case 24:
        row[3 * x] = GetBValue(color);
        row[3 * x + 1] = GetGValue(color);
        row[3 * x + 2] = GetRValue(color);
        break;
    default:
        row[4 * x] = GetBValue(color);
        row[4 * x + 1] = GetGValue(color);
        row[4 * x + 2] = GetRValue(color);
        row[4 * x + 3] = 0;
        break;
    }
}

} // namespace

bool ReadDibLayout(const void* info, DibLayout& layout)
{
    if (info == nullptr)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(info);
    const auto size = ReadRecord<DWORD>(bytes);
    std::size_t colorCount = 0;
    std::size_t entrySize = 4;
    // The older core header has no count of used colours and entries of 3 bytes, not 4.
    if (size == sizeof(BITMAPCOREHEADER)) {
        const auto core = ReadRecord<BITMAPCOREHEADER>(bytes);
        layout.width = core.bcWidth;
        layout.height = core.bcHeight;
        layout.bitCount = core.bcBitCount;
        layout.compression = BI_RGB;
        colorCount = layout.bitCount <= 8 ? std::size_t(1) << layout.bitCount : 0;
        entrySize = 3;
    } else if (size >= sizeof(BITMAPINFOHEADER)) {
        const auto header = ReadRecord<BITMAPINFOHEADER>(bytes);
        layout.width = header.biWidth;
        layout.height = header.biHeight;
        layout.bitCount = header.biBitCount;
        layout.compression = header.biCompression;
        // A count of zero means the full table for the depth, such as 16 entries for 4 bits, and
        // none above 8 bits.
        colorCount = header.biClrUsed != 0 ? header.biClrUsed
            : layout.bitCount <= 8         ? std::size_t(1) << layout.bitCount
                                           : 0;
        layout.imageSize = header.biSizeImage;
    } else {
        return false;
    }
    // Top-down bitmaps, which have a negative height, are refused here too.
    if (layout.width <= 0 || layout.height <= 0 || !KnownBitCount(layout.bitCount))
        return false;
    const bool runLength = (layout.compression == BI_RLE8 && layout.bitCount == 8)
        || (layout.compression == BI_RLE4 && layout.bitCount == 4);
    if (layout.compression != BI_RGB && !runLength)
        return false;
    layout.headerSize = size;
    layout.tableSize = colorCount * entrySize;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units, so
    // 16 bytes.
    layout.rowBytes = ((std::size_t(layout.width) * layout.bitCount + 31) / 32) * 4;
    // For plain rows the size follows from the layout and the header's figure is ignored.
    // Run-length data keeps that figure, which bounds the decoder.
    if (!runLength)
        layout.imageSize = layout.rowBytes * std::size_t(layout.height);
    // The table starts after the size the header states, so longer headers are stepped over.
    ReadColors(bytes + size, layout.bitCount <= 8 ? colorCount : 0, entrySize, layout.colors);
    return true;
}

bool DecodeDibRows(const DibLayout& layout, const void* bits, int rows, Image& image)
{
    if (bits == nullptr || rows <= 0 || rows > layout.height
        || std::uint64_t(layout.width) * std::uint64_t(rows) > kMaxDibPixels)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(bits);
    // The first colour fills the image beforehand, as run-length data may leave pixels unset.
    image = Image(layout.width, rows, ColorAt(layout.colors, 0));
    if (layout.compression != BI_RGB) {
        // Encoded rows have no fixed length and the decoder flips by the full height, so a partial
        // picture cannot be decoded.
        if (rows != layout.height)
            return false;
        RunLengthDecoder(layout, bytes, image).Run();
        return true;
    }
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* row = bytes + std::size_t(r) * layout.rowBytes;
        // The first stored row is the lowest: with 3 rows, r = 0 lands on y = 2.
        for (int x = 0; x < layout.width; ++x)
            image.SetPixel(x, rows - 1 - r, PixelOf(layout, row, x));
    }
    return true;
}

void EncodeDibRows(
    const Image& image, int bitCount, const std::vector<COLORREF>& table, int startScan, int rows, void* bits)
{
    const std::size_t rowBytes = ((std::size_t(image.Width()) * bitCount + 31) / 32) * 4;
    auto* bytes = static_cast<std::uint8_t*>(bits);
    // Clears the padding and the bits that PutPixel merges into; the caller's buffer must hold
    // rowBytes * rows bytes.
    std::memset(bytes, 0, rowBytes * std::size_t(rows));
    PaletteMatch palette(table, bitCount);
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* row = bytes + std::size_t(r) * rowBytes;
        // startScan counts from the bottom: in an image 10 high, startScan 2 begins at y = 7. The
        // caller keeps startScan + rows within the height.
        const int y = image.Height() - 1 - (startScan + r);
        for (int x = 0; x < image.Width(); ++x)
            PutPixel(row, x, bitCount, image.GetPixel(x, y), palette);
    }
}

} // namespace win
