/*
 * Reads a device-independent bitmap in two steps: the header's own fields give the length of
 * header and colour table, then the layout is checked against that length and the bits at hand. A
 * packed bitmap is split at that length and passes through the same checks. The header is copied
 * but the bits are borrowed, so the record's bytes must outlive the object.
 */
#include "win/painting/MetaFileDib_p.h"

#include "win/painting/DibLimits.h"
#include "win/painting/DibPixels_p.h"
#include "win/painting/MetaFileRecord_p.h"

namespace win {
namespace {

constexpr std::size_t kLargestTable = 256;

// The bytes of header and colour table the header names, or 0 when it names more than a colour table holds.
std::size_t NamedHeaderBytes(const MetaFileRecord& header)
{
    const DWORD size = header.Dword(0);
    // The leading size tells the header forms apart. A core header has three-byte colours: 8 bits
    // a pixel give 12 + 256 * 3 = 780 bytes.
    if (size == sizeof(BITMAPCOREHEADER)) {
        const unsigned bitCount = header.Word(10);
        return size + (bitCount <= 8 ? (std::size_t(1) << bitCount) * sizeof(RGBTRIPLE) : 0);
    }
    if (size < sizeof(BITMAPINFOHEADER) || size > header.Size())
        return 0;
    const unsigned bitCount = header.Word(14);
    const DWORD used = header.Dword(32);
    if (used > kLargestTable)
        return 0;
    // A count of zero stands for the full table of the depth: 4 bits a pixel give 40 + 16 * 4 =
    // 104 bytes.
    const std::size_t colours = used != 0 ? used : bitCount <= 8 ? std::size_t(1) << bitCount : 0;
    return size + colours * sizeof(RGBQUAD);
}

} // namespace

bool MetaFileDib::Read(std::string_view header, std::string_view bits)
{
    const MetaFileRecord fields(header);
    const std::size_t named = NamedHeaderBytes(fields);
    if (fields.IsShort() || named == 0 || named > header.size())
        return false;
    m_info.assign(header.begin(), header.begin() + std::ptrdiff_t(named));
    DibLayout layout;
    if (!ReadDibLayout(m_info.data(), layout) || layout.headerSize + layout.tableSize > m_info.size()
        || layout.imageSize > bits.size()
        || std::uint64_t(layout.width) * std::uint64_t(layout.height) > kMaxDibPixels)
        return false;
    m_bits = bits.data();
    m_width = layout.width;
    m_height = layout.height;
    return true;
}

bool MetaFileDib::ReadPacked(std::string_view packed)
{
    const std::size_t named = NamedHeaderBytes(MetaFileRecord(packed));
    if (named == 0 || named > packed.size())
        return false;
    return Read(packed.substr(0, named), packed.substr(named));
}

RECT MetaFileDib::FromBottom(LONG x, LONG y, LONG width, LONG height) const
{
    // Widened before subtracting, so that extreme coordinates cannot overflow. In a picture 100
    // high, y 10 and height 20 give 70.
    return SpanRect(x, static_cast<long long>(m_height) - y - height, width, height);
}

} // namespace win
