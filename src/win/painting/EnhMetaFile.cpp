/*
 * Reads and builds metafile bytes field by field with memcpy, so a field may sit at an odd address
 * in the string. A foreign Windows metafile becomes a picture block in MetaFilePictOfWinMetaFile,
 * ParseMetaFilePict splits such a block, and MakeEnhMetaFileFromPicture wraps the parts into three
 * records: header, comment and end. Sizes are worked out in 64 bits and then clamped to the field.
 * The checksum goes in last, as it covers the words before and after it.
 */
#include "win/painting/EnhMetaFile.h"

#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace win {

namespace {

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr WORD kDefaultWinMetaFileVersion = 0x0300;
constexpr DWORD kEofRecordSize = 20;
constexpr LONG kHundredthsPerInch = 2540;
// The checksum's place in the comment record: type, size, data size, identifiers, version.
constexpr std::size_t kChecksumOffset = 24;

template <class T> void Append(std::string& bytes, const T& value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Checks no bounds: the caller must have made sure that the offset plus the size of T lies within
// the bytes.
template <class T> T ReadAt(const std::string& bytes, std::size_t offset)
{
    T value {};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

LONG Clamped(std::int64_t value)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<LONG>::max()));
}

// Pixels of the device into 0.01 mm, and back; sizes never below 0 nor past the field.
LONG PixelsToHundredths(LONG pixels, LONG devicePixels, LONG deviceMillimeters)
{
    // The product is taken in 64 bits before the division. With 1920 pixels over 480 mm, 960
    // pixels give 960 * 480 * 100 / 1920 = 24000.
    return devicePixels > 0 ? Clamped(std::int64_t(pixels) * deviceMillimeters * 100 / devicePixels) : 0;
}

LONG HundredthsToPixels(LONG hundredths, LONG devicePixels, LONG deviceMillimeters)
{
    return deviceMillimeters > 0 ? Clamped(std::int64_t(hundredths) * devicePixels / (std::int64_t(deviceMillimeters) * 100))
                                 : 0;
}

// The picture's width and height in 0.01 mm; a negative extent only suggests a ratio.
SIZEL FrameSize(const METAFILEPICT& picture, const MetaFileDevice& device)
{
    const LONG x = win::MetaFileExtent(picture.xExt);
    const LONG y = win::MetaFileExtent(picture.yExt);
    // Only MM_TEXT extents depend on the device; in the other modes the numbers are taken as 0.01
    // mm already.
    if (picture.mm == MM_TEXT)
        return SIZEL { PixelsToHundredths(x, device.pixels.cx, device.millimeters.cx),
            PixelsToHundredths(y, device.pixels.cy, device.millimeters.cy) };
    return SIZEL { x, y };
}

WORD WinMetaFileVersion(const std::string& winMetaFile)
{
    constexpr std::size_t kVersionOffset = 4;
    return winMetaFile.size() >= kVersionOffset + sizeof(WORD) ? ReadAt<WORD>(winMetaFile, kVersionOffset)
                                                              : kDefaultWinMetaFileVersion;
}

std::string CommentRecord(const std::string& winMetaFile)
{
    // Six DWORDs stand between the data size and the metafile: two identifiers, the version with
    // its zero WORD, the checksum, a zero DWORD and the metafile's size.
    const DWORD dataSize = static_cast<DWORD>(6 * sizeof(DWORD) + winMetaFile.size());
    // Rounds up to a multiple of 4: a metafile of 5 bytes gives 12 + 29 = 41, so the record takes
    // 44 and is padded with zeros.
    const DWORD recordSize = (3 * sizeof(DWORD) + dataSize + 3) & ~DWORD(3);
    std::string record;
    Append(record, EMR_GDICOMMENT);
    Append(record, recordSize);
    Append(record, dataSize);
    Append(record, GDICOMMENT_IDENTIFIER);
    Append(record, GDICOMMENT_WINDOWS_METAFILE);
    Append(record, WinMetaFileVersion(winMetaFile));
    Append(record, WORD(0));
    Append(record, DWORD(0)); // checksum, filled once the whole metafile is there
    Append(record, DWORD(0));
    Append(record, static_cast<DWORD>(winMetaFile.size()));
    record += winMetaFile;
    record.resize(recordSize, '\0');
    return record;
}

// The comment's checksum makes the 32-bit words of the whole metafile add up to 0, as the platform checks it
// before it trusts the embedded Windows metafile.
void FillChecksum(std::string& bytes, std::size_t checksumAt)
{
    // Counts on the checksum field still being 0 and on a length divisible by 4. The sum wraps at
    // 32 bits: words adding up to 5 store 0xFFFFFFFB.
    DWORD sum = 0;
    for (std::size_t at = 0; at + sizeof(DWORD) <= bytes.size(); at += sizeof(DWORD))
        sum += ReadAt<DWORD>(bytes, at);
    const DWORD checksum = DWORD(0) - sum;
    std::memcpy(bytes.data() + checksumAt, &checksum, sizeof checksum);
}

std::string EofRecord()
{
    std::string record;
    Append(record, EMR_EOF);
    Append(record, kEofRecordSize);
    Append(record, DWORD(0));
    // The offset of the palette entries, of which there are none: it points just past the first
    // four DWORDs, at the closing size.
    Append(record, DWORD(16));
    Append(record, kEofRecordSize);
    return record;
}

} // namespace

LONG MetaFileExtent(LONG extent)
{
    // Widened first, because the lowest LONG has no positive twin: -2147483648 becomes 2147483647.
    return Clamped(std::llabs(std::int64_t(extent)));
}

BOOL GetEnhMetaFileHeader(const std::string& bytes, ENHMETAHEADER& header)
{
    if (bytes.size() < kEnhMetaHeaderBaseSize)
        return FALSE;
    const auto type = ReadAt<DWORD>(bytes, 0);
    const auto size = ReadAt<DWORD>(bytes, sizeof(DWORD));
    const auto signature = ReadAt<DWORD>(bytes, offsetof(ENHMETAHEADER, dSignature));
    if (type != EMR_HEADER || signature != ENHMETA_SIGNATURE || size < kEnhMetaHeaderBaseSize || size > bytes.size())
        return FALSE;
    // A header of 88 bytes leaves the rest of the buffer 0, and that overwrites the struct's
    // defaults and older values; a longer one is cut at 108. On failure the caller's header stays
    // untouched.
    unsigned char raw[sizeof(ENHMETAHEADER)] = {};
    std::memcpy(raw, bytes.data(), std::min<std::size_t>(size, sizeof raw));
    std::memcpy(static_cast<void*>(&header), raw, sizeof raw);
    return TRUE;
}

std::string MakeMetaFilePict(const METAFILEPICT& picture, const std::string& winMetaFile)
{
    std::string block;
    Append(block, picture);
    return block + winMetaFile;
}

BOOL ParseMetaFilePict(const std::string& block, METAFILEPICT& picture, std::string& winMetaFile)
{
    if (block.size() < sizeof(METAFILEPICT))
        return FALSE;
    picture = ReadAt<METAFILEPICT>(block, 0);
    winMetaFile = block.substr(sizeof(METAFILEPICT));
    return TRUE;
}

std::string MetaFilePictOfWinMetaFile(const std::string& winMetaFile)
{
    METAFILEPICT picture;
    picture.mm = MM_ANISOTROPIC;
    // Without the key the bytes go on whole and the extents stay 0, which suggests no size.
    if (winMetaFile.size() < kPlaceableHeaderSize || ReadAt<DWORD>(winMetaFile, 0) != kPlaceableKey)
        return MakeMetaFilePict(picture, winMetaFile);
    const auto left = ReadAt<std::int16_t>(winMetaFile, 6);
    const auto top = ReadAt<std::int16_t>(winMetaFile, 8);
    const auto right = ReadAt<std::int16_t>(winMetaFile, 10);
    const auto bottom = ReadAt<std::int16_t>(winMetaFile, 12);
    const auto inch = ReadAt<WORD>(winMetaFile, 14);
    // Guards the division. A box 720 units wide at 1440 units per inch gives 720 * 2540 / 1440 =
    // 1270.
    if (inch != 0) {
        picture.xExt = Clamped(std::llabs(std::int64_t(right) - left) * kHundredthsPerInch / inch);
        picture.yExt = Clamped(std::llabs(std::int64_t(bottom) - top) * kHundredthsPerInch / inch);
    }
    return MakeMetaFilePict(picture, winMetaFile.substr(kPlaceableHeaderSize));
}

std::string MakeEnhMetaFileFromPicture(
    const METAFILEPICT& picture, const std::string& winMetaFile, const MetaFileDevice& device)
{
    const SIZEL frame = FrameSize(picture, device);
    const std::string comment = CommentRecord(winMetaFile);
    const std::string eof = EofRecord();

    ENHMETAHEADER header;
    header.nSize = sizeof header;
    header.rclFrame = RECTL { 0, 0, frame.cx, frame.cy };
    // Bounds include their last pixel, hence the 1 taken off: 960 pixels end at 959, and an empty
    // frame ends at 0, not -1.
    header.rclBounds = RECTL { 0, 0,
        std::max<LONG>(HundredthsToPixels(frame.cx, device.pixels.cx, device.millimeters.cx) - 1, 0),
        std::max<LONG>(HundredthsToPixels(frame.cy, device.pixels.cy, device.millimeters.cy) - 1, 0) };
    header.nBytes = static_cast<DWORD>(sizeof header + comment.size() + eof.size());
    header.nRecords = 3;
    header.nHandles = 1;
    header.szlDevice = SIZEL { device.pixels.cx, device.pixels.cy };
    header.szlMillimeters = SIZEL { device.millimeters.cx, device.millimeters.cy };
    header.szlMicrometers = SIZEL { Clamped(std::int64_t(device.millimeters.cx) * 1000),
        Clamped(std::int64_t(device.millimeters.cy) * 1000) };

    std::string bytes;
    Append(bytes, header);
    bytes += comment + eof;
    FillChecksum(bytes, sizeof header + kChecksumOffset);
    return bytes;
}

} // namespace win
