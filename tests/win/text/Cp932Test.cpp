#include "win/text/Cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Cp932, CompareOrdersCharactersAsSixteenBitCodes)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        { "A", "B", -1 },
        { "B", "a", -1 },
        { "Name10", "Name2", -1 },
        { "Basic", "BasicSetting", -1 },
        { "BasicSetting", "ChannelInfo00", -1 },
        { "ChannelInfo99", "DOInfo00", -1 },
        { "z", "ア", -1 }, // 0x7A < 0x8341
        { "ア", "ｱ", 1 }, // 0x8341 > 0xB1: double-byte counts as one 16-bit code
        { "基本", "基本", 0 },
    };
    for (const Case& c : cases) {
        const int result = win::CompareMultibyte(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(Cp932, CaseInsensitiveCompareFoldsAsciiAndFullWidthLetters)
{
    EXPECT_EQ(win::CompareMultibyteNoCase("Temp", "TEMP"), 0);
    EXPECT_EQ(win::CompareMultibyteNoCase("ＡＢ", "ａｂ"), 0);
    EXPECT_NE(win::CompareMultibyteNoCase("ア", "ァ"), 0);
    // A trail byte that looks like a capital letter is not folded.
    EXPECT_NE(win::CompareMultibyteNoCase("\x83\x41", "\x83\x61"), 0);
}

TEST(Cp932, TruncateNeverSplitsACharacter)
{
    EXPECT_EQ(win::TruncateBytes("aアb", 2), "a");
    EXPECT_EQ(win::TruncateBytes("aアb", 3), "aア");
    EXPECT_EQ(win::TruncateBytes("abc", 10), "abc");
    EXPECT_EQ(win::TruncateBytes("ア", 0), "");
}

// "Aア温ｶB": one byte, two bytes, two bytes, a half-width katakana of one byte (a lead-range byte is never one
// alone), one byte; a monospaced measure gives a byte 5 pixels.
TEST(Cp932, EveryCutForBytesOrWidthEndsAtACharacterBoundary)
{
    const std::string text = "Aア温ｶB";
    ASSERT_EQ(text.size(), 7u);
    const win::TextWidthMeasure fiveAByte = [](std::string_view part) { return int(part.size()) * 5; };
    struct Cut {
        std::size_t maxBytes;
        int maxWidth;
        const char* expected;
    } cuts[] = {
        { 0, 100, "" },
        { 1, 100, "A" },
        { 2, 100, "A" },
        { 3, 100, "Aア" },
        { 4, 100, "Aア" },
        { 5, 100, "Aア温" },
        { 6, 100, "Aア温ｶ" },
        { 7, 100, "Aア温ｶB" },
        { 99, 100, "Aア温ｶB" },
        { 99, 0, "" },
        { 99, 4, "" },
        { 99, 5, "A" },
        { 99, 14, "A" },
        { 99, 15, "Aア" },
        { 99, 24, "Aア" },
        { 99, 25, "Aア温" },
        { 99, 30, "Aア温ｶ" },
        { 99, 34, "Aア温ｶ" },
        { 99, 35, "Aア温ｶB" },
        { 3, 25, "Aア" },
        { 6, 24, "Aア" },
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(std::to_string(cut.maxBytes) + " bytes, " + std::to_string(cut.maxWidth) + " px");
        EXPECT_EQ(win::CutAtCharacter(text, cut.maxBytes, cut.maxWidth, fiveAByte), cut.expected);
        if (cut.maxWidth == 100) {
            EXPECT_EQ(win::TruncateBytes(text, cut.maxBytes), cut.expected);
        }
        if (cut.maxBytes == 99) {
            EXPECT_EQ(win::CutToWidth(text, cut.maxWidth, fiveAByte), cut.expected);
        }
    }
    // The cut asks the measure only for whole characters.
    std::vector<std::string> measured;
    win::CutToWidth(text, 22, [&measured](std::string_view part) {
        measured.emplace_back(part);
        return int(part.size()) * 5;
    });
    for (const std::string& part : measured)
        EXPECT_EQ(win::TruncateBytes(part, part.size()), part);
}

TEST(Cp932, ToSlashesLeavesTrailBytesAlone)
{
    // "表" is 0x95 0x5C in cp932: its trail byte is not a separator.
    EXPECT_EQ(win::ToSlashes("C:\\表\\data"), "C:/表/data");
    EXPECT_EQ(std::string("表").size(), 2u);
}

TEST(Cp932, ConvertsToAndFromUtf8)
{
    const std::string cp932 = "基本条件";
    const std::string utf8 = win::Cp932ToUtf8(cp932);
    EXPECT_EQ(utf8, reinterpret_cast<const char*>(u8"基本条件"));
    EXPECT_EQ(win::Utf8ToCp932(utf8), cp932);
    EXPECT_EQ(win::Cp932ToUtf8("abc"), "abc");
}

// Below 0x80 both forms are the same bytes, backslash and tilde included; one byte above makes the whole text
// convert.
TEST(Cp932, AsciiTextsStayAsTheyAreAndAMixedOneStillConverts)
{
    const std::string ascii = "C:\\ZMDATA\\~log\x01\x7f 12.50";
    EXPECT_EQ(win::Cp932ToUtf8(ascii), ascii);
    EXPECT_EQ(win::Utf8ToCp932(ascii), ascii);
    EXPECT_EQ(win::Cp932ToUtf8(""), "");
    const std::string mixed = "T1 温度\\";
    EXPECT_EQ(win::Cp932ToUtf8(mixed), reinterpret_cast<const char*>(u8"T1 温度\\"));
    EXPECT_EQ(win::Utf8ToCp932(win::Cp932ToUtf8(mixed)), mixed);
}

} // namespace

namespace {

// Character by character, as the order is defined.
int ReferenceCompare(const std::string& a, const std::string& b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t la = win::CharLength(a, i), lb = win::CharLength(b, j);
        unsigned ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (la == 2)
            ca = ca * 256 + static_cast<unsigned char>(a[i + 1]);
        if (lb == 2)
            cb = cb * 256 + static_cast<unsigned char>(b[j + 1]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += la;
        j += lb;
    }
    return i < a.size() ? 1 : (j < b.size() ? -1 : 0);
}

TEST(Cp932, CompareAgreesWithCharacterWiseOrderOnRandomTexts)
{
    // Bytes drawn from the ranges where single bytes, leads and trails overlap.
    const unsigned char alphabet[] = { 0x41, 0x5C, 0x7E, 0x81, 0x82, 0x83, 0x9F, 0xA0, 0xB1, 0xDF, 0xE0, 0xFC };
    unsigned seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 20000; ++round) {
        std::string a, b;
        const std::size_t length = next() % 7;
        for (std::size_t k = 0; k < length; ++k)
            a.push_back(static_cast<char>(alphabet[next() % sizeof alphabet]));
        b = a.substr(0, next() % (a.size() + 1));
        for (std::size_t k = next() % 4; k > 0; --k)
            b.push_back(static_cast<char>(alphabet[next() % sizeof alphabet]));
        const int expected = ReferenceCompare(a, b);
        const int actual = win::CompareMultibyte(a, b);
        ASSERT_EQ((actual > 0) - (actual < 0), expected)
            << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
    }
}

} // namespace
