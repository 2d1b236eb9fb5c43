/*
 * Wraps a Windows metafile into an enhanced metafile and checks the bytes at fixed offsets,
 * following the chain of records: header, comment holding the original bytes, end record. The
 * other tests check how the frame is derived from the extents, which headers the reader accepts,
 * and how a placeable header supplies a picture's size. Dword, Long and Word read the fields, and
 * kScreen gives the device that converts between pixels and millimetres.
 */
#include "win/painting/EnhMetaFile.h"
#include "win/painting/GdiTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Copies the bytes because an offset into a string need not be aligned. The caller must make sure
// that four bytes exist there; the value is read in the machine's own byte order.
std::uint32_t Dword(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

std::int32_t Long(const std::string& bytes, std::size_t offset)
{
    return static_cast<std::int32_t>(Dword(bytes, offset));
}

std::uint16_t Word(const std::string& bytes, std::size_t offset)
{
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A Windows metafile of its header only (9 words), version 0x0300, and one odd byte so that padding shows.
std::string SmallWinMetaFile()
{
    // Nine words are 18 bytes, and the extra byte makes 19, a length that is not a multiple of 4.
    const std::uint16_t words[] = { 1, 9, 0x0300, 9, 0, 0, 0, 0, 0 };
    std::string bytes(reinterpret_cast<const char*>(words), sizeof words);
    return bytes + '\x7F';
}

// 1920 pixels over 480 mm, and 1080 over 270 mm, are both exactly 4 pixels a millimetre.
constexpr win::MetaFileDevice kScreen { SIZE { 1920, 1080 }, SIZE { 480, 270 } };

} // namespace

TEST(EnhMetaFile, APictureBecomesHeaderCommentAndEndRecordsAtTheRecordLayoutsOffsets)
{
    const std::string wmf = SmallWinMetaFile();
    METAFILEPICT picture { MM_ANISOTROPIC, 10000, 5000 };
    const std::string emf = win::MakeEnhMetaFileFromPicture(picture, wmf, kScreen);

    // Header: 108 bytes, frame in 0.01 mm, bounds in pixels (4 pixels a millimetre), the device.
    EXPECT_EQ(1u, Dword(emf, 0));
    EXPECT_EQ(108u, Dword(emf, 4));
    EXPECT_EQ(0, Long(emf, 8));
    // 10000 hundredths of a millimetre are 100 mm, or 400 pixels, so the last pixel inside is 399.
    EXPECT_EQ(399, Long(emf, 16)) << "bounds right, inclusive";
    EXPECT_EQ(199, Long(emf, 20));
    EXPECT_EQ(0, Long(emf, 24));
    EXPECT_EQ(0, Long(emf, 28));
    EXPECT_EQ(10000, Long(emf, 32)) << "frame right";
    EXPECT_EQ(5000, Long(emf, 36)) << "frame bottom";
    EXPECT_EQ(0x464D4520u, Dword(emf, 40));
    EXPECT_EQ(0x10000u, Dword(emf, 44));
    EXPECT_EQ(emf.size(), Dword(emf, 48)) << "bytes of the whole file";
    EXPECT_EQ(3u, Dword(emf, 52)) << "records";
    EXPECT_EQ(1u, Word(emf, 56)) << "handles";
    EXPECT_EQ(1920, Long(emf, 72));
    EXPECT_EQ(1080, Long(emf, 76));
    EXPECT_EQ(480, Long(emf, 80));
    EXPECT_EQ(270, Long(emf, 84));
    EXPECT_EQ(480000, Long(emf, 100)) << "micrometres";

    // The comment with the embedded Windows metafile, padded to 4 bytes.
    const std::size_t comment = 108;
    // Six 4-byte fields stand between the comment's size field and the metafile. With 19 bytes of
    // metafile the data is 43 bytes, and the record is 12 + 43 = 55, rounded up to 56.
    const std::size_t dataSize = 24 + wmf.size();
    EXPECT_EQ(70u, Dword(emf, comment));
    EXPECT_EQ((12 + dataSize + 3) / 4 * 4, Dword(emf, comment + 4));
    // The data size leaves out the padding, unlike the record size above it.
    EXPECT_EQ(dataSize, Dword(emf, comment + 8));
    EXPECT_EQ(0x43494447u, Dword(emf, comment + 12));
    EXPECT_EQ(0x80000001u, Dword(emf, comment + 16));
    EXPECT_EQ(0x0300u, Word(emf, comment + 20)) << "the metafile's own version";
    EXPECT_EQ(0u, Word(emf, comment + 22));
    EXPECT_EQ(0u, Dword(emf, comment + 28)) << "flags";
    EXPECT_EQ(wmf.size(), Dword(emf, comment + 32));
    EXPECT_EQ(wmf, emf.substr(comment + 36, wmf.size()));

    // The end record closes the file.
    const std::size_t eof = comment + Dword(emf, comment + 4);
    // Here the end record starts at 108 + 56 = 164 and the file has 184 bytes. The test stops if
    // this fails, because the reads below rely on those 20 bytes.
    ASSERT_EQ(eof + 20, emf.size());
    EXPECT_EQ(14u, Dword(emf, eof));
    EXPECT_EQ(20u, Dword(emf, eof + 4));
    EXPECT_EQ(0u, Dword(emf, eof + 8));
    EXPECT_EQ(16u, Dword(emf, eof + 12));
    // The last field repeats the size of the end record.
    EXPECT_EQ(20u, Dword(emf, eof + 16));

    ENHMETAHEADER header;
    ASSERT_TRUE(win::GetEnhMetaFileHeader(emf, header));
    EXPECT_EQ(10000, header.rclFrame.right);
    EXPECT_EQ(5000, header.rclFrame.bottom);
    EXPECT_EQ(3u, header.nRecords);
}

TEST(EnhMetaFile, TheFrameFollowsTheMappingModeOfTheExtents)
{
    // Expected values are the right and bottom of the frame in hundredths of a millimetre. In
    // MM_TEXT, 400 pixels at 4 a millimetre are 100 mm, or 10000, and a single pixel is 25.
    // Negative extents count by their size, and INT32_MIN, whose positive value does not fit,
    // becomes INT32_MAX.
    struct Case {
        METAFILEPICT picture;
        LONG right;
        LONG bottom;
    } const cases[] = {
        { { MM_TEXT, 400, 200 }, 10000, 5000 }, // pixels, 4 a millimetre
        { { MM_ANISOTROPIC, 2540, 1270 }, 2540, 1270 },
        { { MM_ISOTROPIC, -3000, -1500 }, 3000, 1500 }, // only a suggested ratio
        { { MM_ANISOTROPIC, 0, 0 }, 0, 0 },
        { { MM_ANISOTROPIC, INT32_MIN, -1 }, INT32_MAX, 1 }, // kept within the field
        { { MM_TEXT, INT32_MAX, 1 }, INT32_MAX, 25 },
    };
    for (const Case& c : cases) {
        ENHMETAHEADER header;
        ASSERT_TRUE(win::GetEnhMetaFileHeader(win::MakeEnhMetaFileFromPicture(c.picture, "", kScreen), header));
        EXPECT_EQ(c.right, header.rclFrame.right) << c.picture.mm << " " << c.picture.xExt;
        EXPECT_EQ(c.bottom, header.rclFrame.bottom) << c.picture.mm << " " << c.picture.yExt;
    }
}

TEST(EnhMetaFile, HeadersThatAreNoneOrCutShortAreRefusedAndAnOldShortHeaderIsRead)
{
    const std::string emf = win::MakeEnhMetaFileFromPicture(METAFILEPICT { MM_ANISOTROPIC, 100, 50 }, "", kScreen);
    ENHMETAHEADER header;
    EXPECT_FALSE(win::GetEnhMetaFileHeader("", header));
    // 87 bytes are one short of the smallest header accepted below.
    EXPECT_FALSE(win::GetEnhMetaFileHeader(emf.substr(0, 87), header));
    std::string wrongSignature = emf;
    wrongSignature[40] = 'X';
    EXPECT_FALSE(win::GetEnhMetaFileHeader(wrongSignature, header));
    std::string overlong = emf.substr(0, 108);
    // The size field now claims 200 bytes while only 108 are there.
    overlong[4] = char(200);
    EXPECT_FALSE(win::GetEnhMetaFileHeader(overlong, header)) << "a size past the bytes";

    std::string old = emf.substr(0, 88);
    // Changing the low byte is enough to turn 108 into 88, as the higher bytes of the size are
    // zero.
    old[4] = 88;
    ASSERT_TRUE(win::GetEnhMetaFileHeader(old, header));
    EXPECT_EQ(100, header.rclFrame.right);
    // The field lies at offset 100, past the 88 bytes, so it has to read as zero.
    EXPECT_EQ(0, header.szlMicrometers.cx) << "not in the old header";
}

TEST(EnhMetaFile, PicturesOfferedAsWindowsMetafilesTakeTheirSizeFromAPlaceableHeader)
{
    const std::string wmf = SmallWinMetaFile();
    METAFILEPICT picture;
    std::string bits;
    ASSERT_TRUE(win::ParseMetaFilePict(win::MetaFilePictOfWinMetaFile(wmf), picture, bits));
    EXPECT_EQ(MM_ANISOTROPIC, picture.mm);
    EXPECT_EQ(0, picture.xExt) << "no size suggested";
    EXPECT_EQ(wmf, bits);

    // Key, handle, bounding box (0, 0)-(1440, 720) at 1440 units an inch, reserved, checksum.
    const std::uint16_t placeable[] = { 0xCDD7, 0x9AC6, 0, 0, 0, 1440, 720, 1440, 0, 0, 0 };
    const std::string withHeader = std::string(reinterpret_cast<const char*>(placeable), sizeof placeable) + wmf;
    ASSERT_TRUE(win::ParseMetaFilePict(win::MetaFilePictOfWinMetaFile(withHeader), picture, bits));
    // The box is 1440 units wide at 1440 an inch: one inch, or 2540 hundredths of a millimetre.
    // Half of that, 720 units, gives 1270.
    EXPECT_EQ(2540, picture.xExt);
    EXPECT_EQ(1270, picture.yExt);
    EXPECT_EQ(wmf, bits) << "the placeable header is dropped";

    EXPECT_FALSE(win::ParseMetaFilePict(std::string(11, '\0'), picture, bits));
}
