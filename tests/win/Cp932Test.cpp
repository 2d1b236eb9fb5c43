#include "win/Cp932.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp932, CompareOrdersCharactersAsSixteenBitCodes)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"A", "B", -1},
        {"B", "a", -1},
        {"Name10", "Name2", -1},
        {"Basic", "BasicSetting", -1},
        {"BasicSetting", "ChannelInfo00", -1},
        {"ChannelInfo99", "DOInfo00", -1},
        {"z", "ア", -1},      // 0x7A < 0x8341
        {"ア", "ｱ", 1},       // 0x8341 > 0xB1: double-byte counts as one 16-bit code
        {"基本", "基本", 0},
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

} // namespace
