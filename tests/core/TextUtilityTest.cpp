#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

namespace {

std::string Joined(const std::vector<std::string>& fields)
{
    std::string text;
    for (const std::string& field : fields)
        text += "<" + field + ">";
    return text;
}

TEST(SplitFields, SimpleQuotingRules)
{
    const struct {
        const char* text;
        const char* separator;
        const char* fields;
    } cases[] = {
        { "", ",", "<>" },
        { "a,b,", ",", "<a><b><>" },
        { "\"x,y\",z", ",", "<\"x,y\"><z>" },
        { "\"open,rest", ",", "<\"open,rest>" },
        { "a::b::c", "::", "<a><b><c>" },
        // One character after the closing quote is skipped, whatever it is.
        { "\"q\"Xr,s", ",", "<\"q\"><r><s>" },
    };
    for (const auto& c : cases) {
        std::vector<std::string> fields;
        const int count = SplitFields(c.text, c.separator, fields);
        EXPECT_EQ(Joined(fields), c.fields) << c.text;
        EXPECT_EQ(count, static_cast<int>(fields.size()));
    }
    std::vector<std::string> kept { "k" };
    EXPECT_EQ(SplitFields("a,b", ",", kept, FALSE), 3);
}

TEST(SplitQuotedFields, DoubleAndSingleQuotes)
{
    const struct {
        const char* text;
        const char* fields;
    } cases[] = {
        { "", "" },
        { "a,b", "<a><b>" },
        { "'x,y',z", "<'x,y'><z>" },
        { "\"x,y\"", "<\"x,y\">" },
        { "a,'x,y'", "<a><'x,y'>" },
        { "'x,y',", "<'x,y'><>" },
        { "'x\n,y',z", "<'x\n><y'><z>" },
        { "'open,rest", "<'open><rest>" },
        { "\"a\",\"b,c\"", "<\"a\"><\"b,c\">" },
        { "STagIO,0001,'Temp, in','T,1'", "<STagIO><0001><'Temp, in'><'T,1'>" },
    };
    for (const auto& c : cases) {
        std::vector<std::string> fields;
        SplitQuotedFields(c.text, ",", fields);
        EXPECT_EQ(Joined(fields), c.fields) << c.text;
    }
}

TEST(ReplaceIdentifier, ReplacesWholeWordsOnly)
{
    const struct {
        const char* text;
        const char* name;
        const char* result;
    } cases[] = {
        { "CH1+CH10", "CH1", "X+CH10" },
        { "CH1", "CH1", "X" },
        { "ABC(CH1)", "ABC", "X(CH1)" },
        { "2*ABC(1)", "ABC", "2*ABC(1)" },
        { "a_CH1+CH1*CH1", "CH1", "a_CH1+X*X" },
        { "CH1チ", "CH1", "Xチ" },
        { "+CH1チ", "CH1", "+CH1チ" },
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceIdentifier(text, c.name, "X");
        EXPECT_EQ(text, c.result) << c.text;
    }
    std::string text = "CH1+CH1";
    ReplaceIdentifier(text, "CH1", "CH1+CH1");
    EXPECT_EQ(text, "CH1+CH1+CH1+CH1");
    ReplaceIdentifier(text, "CH1", "");
    EXPECT_EQ(text, "CH1+CH1+CH1+CH1");
}

TEST(ConvertToHalfWidth, ConvertsKanaLettersAndSymbols)
{
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        { "ガギグ", "ｶﾞｷﾞｸﾞ" },
        { "ＡＢｃ０９　漢字", "ABc09 漢字" },
        { "ヴヵヶヮゎ", "ｳﾞｶｹﾜﾜ" },
        { "ぱぴゃ", "ﾊﾟﾋﾟｬ" },
        { "ヰヱゐゑ", "ヰヱヰヱ" },
        { "（１＋２）×３＝￥＄％", "(1+2)x3=\\$%" },
        { "「ー」、。・", "｢-｣､｡･" },
        { "～＼…【】≠", "～＼…【】≠" },
        { "abc\x83", "abc\x83" },
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ConvertToHalfWidth(text);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(ConvertToHalfWidth, HiraganaAndKatakanaOfOneSoundMeet)
{
    auto convert = [](unsigned code) {
        std::string text { static_cast<char>(code >> 8), static_cast<char>(code & 0xFF) };
        ConvertToHalfWidth(text);
        return text;
    };
    for (unsigned hiragana = 0x829F; hiragana <= 0x82F1; ++hiragana) {
        unsigned katakana = hiragana - 0x829F + 0x8340;
        if (katakana >= 0x837F)
            ++katakana;
        const std::string half = convert(katakana);
        EXPECT_EQ(convert(hiragana), half) << std::hex << hiragana;
        if (katakana == 0x8390 || katakana == 0x8391)
            continue;
        // Half-width katakana and marks only.
        ASSERT_FALSE(half.empty());
        for (const char c : half) {
            const unsigned byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0xA6 && byte <= 0xDF) << std::hex << katakana;
        }
    }
}

TEST(TextUtility, TrimNumericAndSizes)
{
    EXPECT_EQ(TrimChars("  ab c \t", " \t"), "ab c");
    EXPECT_EQ(TrimChars("xxxx", "x"), "");
    EXPECT_EQ(TrimChars(" a ", ""), " a ");
    EXPECT_TRUE(IsNumericText(""));
    EXPECT_TRUE(IsNumericText("-1.5+"));
    EXPECT_FALSE(IsNumericText("1e5"));

    const struct {
        UINT64 bytes;
        double value;
        const char* unit;
    } sizes[] = {
        { 0, 0, "Byte" },
        { 999, 999, "Byte" },
        { 1000, 0.9765625, "KB" },
        { 1023999, 1023999 / 1024.0, "KB" },
        { 1024000, 0.9765625, "MB" },
        { 1048576, 1, "MB" },
        { 1ULL << 60, 1, "?B" },
    };
    for (const auto& s : sizes) {
        std::string unit;
        EXPECT_DOUBLE_EQ(ScaleByteSize(s.bytes, &unit), s.value) << s.bytes;
        EXPECT_EQ(unit, s.unit) << s.bytes;
    }
}

TEST(TextUtility, RoundToDigitsHalfAwayFromZero)
{
    const struct {
        double value;
        int digits;
        INT64 result;
    } cases[] = {
        { 1.25, 1, 13 },
        { 1.24, 1, 12 },
        { -2.5, 0, -3 },
        { -0.5, 0, -1 },
        { 0.0, 3, 0 },
        { 1234.0, -2, 12 },
        { 0.001, 4, 10 },
        { NAN, 2, 0 },
        { 1e300, 2, INT64(0x7FFFFFFFFFFFFFFF) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToDigits(c.value, c.digits), c.result) << c.value << " " << c.digits;
}

TEST(TextUtility, LocalTimesAndErrorTexts)
{
    // The tests run in JST-9.
    EXPECT_EQ(MakeTime64(1970, 1, 1, 9, 0, 0), 0);
    EXPECT_EQ(MakeTime64(2024, 3, 5, 14, 7, 9), 1709615229);
    EXPECT_EQ(MakeTime64(2024, 2, 30, 0, 0, 0), MakeTime64(2024, 3, 1, 0, 0, 0));

    EXPECT_EQ(GetErrnoText(ENOENT), "No such file or directory");
    EXPECT_EQ(GetSystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(GetSystemErrorText(99999), "");
}

} // namespace
