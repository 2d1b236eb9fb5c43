#include "core/IniFile.h"

#include "core/OperationLog.h"
#include "support/FileSizeLimit.h"
#include "support/HeldFile.h"
#include "support/MemoryBound.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

std::string ParsedText(std::string text)
{
    IniFile ini;
    ini.Parse(text.data());
    return ini.GetText();
}

class IniFileFiles : public testing::Test {
protected:
    void SetUp() override
    {
        win::SetSharingRetryDelay(1);
        SetLogFolder(zmotest::TestFolder());
    }
    void TearDown() override { win::SetSharingRetryDelay(win::kDefaultSharingRetryDelayMs); }
    std::string PathOf(const std::string& name) const { return zmotest::TestFolder() + "/" + name; }
};

TEST(IniFile, SavedSettingsEqualFixtureByteForByte)
{
    // Set in no particular order: the file is written in the multibyte order.
    IniFile ini;
    ini.SetInt("WindowSize", "Width", 1024);
    ini.SetInt("WindowSize", "Height", 768);
    ini.SetString("基本", "Z", "z");
    ini.SetString("Old", "a", "1");
    ini.RenameSection("Old", "ｱｲ");
    std::string emptySections = "[4.演算式]\n[チャネル]\n";
    ini.Parse(emptySections.data());
    ini.SetString("FuncKey", "F2", "停止");
    ini.SetString("FuncKey", "F10", "");
    ini.SetString("FuncKey", "F1", "開始");
    ini.SetInt("SamplingInfo", "Type", 0);
    ini.SetDouble("Environment", "Rate", 0.5);
    ini.SetBool("Environment", "ErrorRetry", FALSE);
    ini.SetString("Environment", "DataFolder", "/home/user/ZMDATA");
    ini.SetBool("Environment", "AutoStart", 7);
    ini.SetInt("DOInfo00", "Mode", 1);
    ini.SetInt("ChannelInfo10", "Range", 4);
    ini.SetInt("ChannelInfo01", "Range", 3);
    ini.SetInt("ChannelInfo00", "Range", 2);
    ini.SetInt("BasicSetting", "Interval", 1000);
    std::string channelSection = "3.チャネル設定_0001";
    ini.SetString(channelSection, "Title", "CH1");
    ini.SetString("Unused", "x", "1");
    ini.DeleteSection("Unused");
    ini.SetString("1.基本条件", "タイトル", "試験");
    ini.SetString("1.基本条件", "コメント", "");
    ini.SetInt("1.基本条件", "Version", 4);

    const std::string path = zmotest::TestFolder() + "/settings.ini";
    ASSERT_TRUE(ini.Save(path, TRUE));
    const std::string fixture = ReadFileBytes(FixturePath("IniFileSettings.ini"));
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(ReadFileBytes(path), fixture);

    // Without the first line the text is the rest of the fixture; the store is then empty and has no path.
    ASSERT_TRUE(ini.SaveAndClear(path, FALSE));
    EXPECT_EQ(ReadFileBytes(path), fixture.substr(fixture.find("\r\n") + 2));
    EXPECT_TRUE(ini.GetSections().empty());
    EXPECT_TRUE(ini.GetPath().empty());
    ini.SetInt("A", "b", 1);
    EXPECT_FALSE(ini.Save());

    // Loading the fixture and saving it again reproduces it.
    IniFile loaded(FixturePath("IniFileSettings.ini"));
    EXPECT_EQ(loaded.GetString("FuncKey", "F1"), "開始");
    EXPECT_EQ(loaded.GetInt("WindowSize", "Width"), 1024);
    ASSERT_TRUE(loaded.Save(path));
    EXPECT_EQ(ReadFileBytes(path), fixture);
}

TEST(IniFile, ParseRulesOnTrickyLines)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        // The first key and the first section of a name win; a second section is not merged.
        { "[A]\nx=1\nx=2\n[A]\ny=3\n", "[A]\r\nx=1\r\n" },
        // Blanks around "=" stay in key and value; further "=" belong to the value.
        { "[S]\na = b\nk==v\n", "[S]\r\na = b\r\nk==v\r\n" },
        // Leading white space is dropped before sections and comments; only "#" starts a comment.
        { "  [S]\n\t#comment\n;k=v\n", "[S]\r\n;k=v\r\n" },
        // The last character is dropped whatever it is; a blank after "[" is dropped, one before "]" kept.
        { "[S] \nk=v\n", "[S]]\r\nk=v\r\n" },
        { "[ S]\nk=v\n", "[S]\r\nk=v\r\n" },
        { "[S ]\nk=v\n", "[S ]\r\nk=v\r\n" },
        // Empty section names take no keys; keys before the first section are skipped.
        { "[]\nk=v\n[\nk=v\n", "" },
        { "k=v\n[S]\n=x\nnoequals\nk=v\n", "[S]\r\nk=v\r\n" },
        // LF and CR LF read the same; trailing CRs go, trailing blanks stay.
        { "[S]\r\nk=v\r\nm=w \r\r\n", "[S]\r\nk=v\r\nm=w \r\n" },
        // A zero byte ends the text.
        { std::string("[S]\nk=v\0[T]\nm=n\n", 18), "[S]\r\nk=v\r\n" },
        // A full-width blank is text, not white space.
        { "[S]\n　k=v\n", "[S]\r\n　k=v\r\n" },
        // A section without keys is kept.
        { "[E]\n[S]\nk=v", "[E]\r\n[S]\r\nk=v\r\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsedText(c.text), c.expected) << c.text;

    IniFile ini;
    std::string text = "[S]\na = b\nk==v\n";
    ini.Parse(text.data());
    EXPECT_EQ(ini.GetString("S", "a "), " b");
    EXPECT_EQ(ini.GetString("S", "k"), "=v");
}

TEST(IniFile, ParsingIntoAFilledStoreKeepsItsSections)
{
    IniFile ini;
    ini.SetString("A", "x", "old");
    std::string text = "[A]\nx=new\ny=1\n[B]\nz=2\n";
    ini.Parse(text.data());
    EXPECT_EQ(ini.GetText(), "[A]\r\nx=old\r\n[B]\r\nz=2\r\n");
}

TEST(IniFile, LookupsAndDefaults)
{
    IniFile ini;
    EXPECT_EQ(ini.GetString("S", "k", "def"), "def");
    ini.SetString("S", "letters", "abc");
    ini.SetString("S", "empty", "");
    ini.SetString("S", "digits", "42abc");
    EXPECT_EQ(ini.GetInt("S", "letters", 7), 0);
    EXPECT_EQ(ini.GetInt("S", "digits", 7), 42);
    EXPECT_EQ(ini.GetInt("S", "empty", 7), 7);
    EXPECT_EQ(ini.GetStringDef("S", "empty", std::string("d")), "d");
    // Reading a missing key or section adds nothing to the store.
    EXPECT_EQ(ini.GetInt("S", "missing", 5), 5);
    EXPECT_EQ(ini.GetInt("T", "missing", 5), 5);
    EXPECT_EQ(ini.GetText(), "[S]\r\ndigits=42abc\r\nempty=\r\nletters=abc\r\n");

    char buffer[4] = { 'x', 'x', 'x', 'x' };
    EXPECT_EQ(ini.GetStringN("S", "letters", buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(ini.GetStringN("S", "digits", buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "42a");
    IniFile empty;
    EXPECT_EQ(empty.GetStringN("S", "k", buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "42a");
}

TEST(IniFile, TypedValuesRoundTrip)
{
    IniFile ini;
    ini.SetDouble("S", "real", 123.4567);
    EXPECT_EQ(ini.GetString("S", "real"), "123.457");
    EXPECT_DOUBLE_EQ(ini.GetDouble("S", "real"), 123.457);
    EXPECT_DOUBLE_EQ(ini.GetDouble("S", "none", 0.1234567), 0.123457);
    ini.SetDouble("S", "small", 1e-7);
    EXPECT_EQ(ini.GetString("S", "small"), "1e-07");

    ini.SetDoubleBits("S", "bits", 1.0);
    EXPECT_EQ(ini.GetString("S", "bits"), "3ff0000000000000");
    ini.SetDoubleBits("S", "bitsPi", 3.141592653589793);
    EXPECT_EQ(ini.GetDoubleBits("S", "bitsPi"), 3.141592653589793);
    ini.SetDoubleBits("S", "bitsNegative", -2.5);
    EXPECT_EQ(ini.GetString("S", "bitsNegative"), "c004000000000000");
    EXPECT_EQ(ini.GetDoubleBits("S", "bitsNone", 9.5), 9.5);

    ini.SetInt64("S", "big", -9000000000123LL);
    EXPECT_EQ(ini.GetString("S", "big"), "-9000000000123");
    std::vector<INT64> bigs;
    EXPECT_EQ(ini.GetInt64List("S", "big", bigs), 1);
    EXPECT_EQ(bigs[0], -9000000000123LL);

    ini.SetBool("S", "flag", 5);
    EXPECT_EQ(ini.GetString("S", "flag"), "1");
    EXPECT_EQ(ini.GetBool("S", "flag"), TRUE);
    EXPECT_EQ(ini.GetBool("S", "none", 3), TRUE);
    ini.SetInt("S", "negative", -12);
    EXPECT_EQ(ini.GetInt("S", "negative"), -12);
}

TEST(IniFile, ArraysFillAsEachKindDoes)
{
    IniFile ini;
    ini.SetString("S", "two", "7,8");
    ini.SetString("S", "empty", "");

    int ints[4] = { 1, 2, 3, 4 };
    EXPECT_EQ(ini.GetIntArray("S", "two", ints, 4), 2);
    EXPECT_EQ(std::vector<int>(ints, ints + 4), (std::vector<int> { 7, 8, 3, 4 }));
    EXPECT_EQ(ini.GetIntArray("S", "empty", ints, 4), 0);
    EXPECT_EQ(std::vector<int>(ints, ints + 4), (std::vector<int> { 0, 0, 0, 0 }));

    double doubles[4] = { 1, 2, 3, 4 };
    EXPECT_EQ(ini.GetDoubleArray("S", "two", doubles, 4), 2);
    EXPECT_EQ(std::vector<double>(doubles, doubles + 4), (std::vector<double> { 7, 8, 0, 0 }));

    short shorts[4] = { 1, 2, 3, 4 };
    EXPECT_EQ(ini.GetShortArray("S", "empty", shorts, 4), 0);
    EXPECT_EQ(ini.GetShortArray("S", "two", shorts, 1), 1);
    EXPECT_EQ(std::vector<short>(shorts, shorts + 4), (std::vector<short> { 7, 2, 3, 4 }));

    std::string texts[3] = { "a", "b", "c" };
    EXPECT_EQ(ini.GetStringArray("S", "empty", texts, 3), 0);
    EXPECT_EQ(texts[2], "c");
    EXPECT_EQ(ini.GetStringArray("S", "two", texts, 3), 3);
    EXPECT_EQ(texts[0] + "|" + texts[1] + "|" + texts[2], "7|8|");

    const signed char chars[] = { -56, 100 };
    ini.SetCharArray("S", "chars", chars, 2);
    EXPECT_EQ(ini.GetString("S", "chars"), "-56,100");
    signed char charsBack[2] = {};
    EXPECT_EQ(ini.GetCharArray("S", "chars", charsBack, 2), 2);
    EXPECT_EQ(charsBack[0], -56);

    const BYTE flags[] = { 0, 9, 1 };
    ini.SetBoolArray("S", "flags", flags, 3);
    EXPECT_EQ(ini.GetString("S", "flags"), "0,1,1");
    ini.SetString("S", "flagText", "0,5,,");
    BYTE flagsBack[4] = { 7, 7, 7, 7 };
    EXPECT_EQ(ini.GetBoolArray("S", "flagText", flagsBack, 4), 4);
    EXPECT_EQ(std::vector<BYTE>(flagsBack, flagsBack + 4), (std::vector<BYTE> { 0, 1, 0, 0 }));

    const long longs[] = { 2147483647L, -1L };
    ini.SetLongArray("S", "longs", longs, 2);
    long longsBack[2] = {};
    EXPECT_EQ(ini.GetLongArray("S", "longs", longsBack, 2), 2);
    EXPECT_EQ(longsBack[0], 2147483647L);
    EXPECT_EQ(longsBack[1], -1L);

    const double reals[] = { 0.5, 2.7182818 };
    ini.SetDoubleArray("S", "reals", reals, 2);
    EXPECT_EQ(ini.GetString("S", "reals"), "0.5,2.71828");
}

// A list line of millions of fields, as a crafted file holds one: reading a few entries of it, or even the whole
// list, costs about what the line and the numbers take, not a text for each field.
TEST(IniFile, AnArrayOfAFewEntriesFromAHugeLineCopiesNoMoreThanItKeeps)
{
    const int result = zmotest::RunWithBoundedMemory(
        [] {
            constexpr std::size_t kFields = std::size_t(8) << 20;
            std::string line;
            line.reserve(2 * kFields);
            for (std::size_t field = 0; field < kFields; ++field)
                line += field == 0 ? "7" : ",7";
            IniFile ini;
            ini.SetString("S", "huge", line);
            line = std::string();
            int ints[4] = {};
            std::string texts[2];
            short shorts[2] = {};
            double doubles[2] = {};
            if (ini.GetIntArray("S", "huge", ints, 4) != int(kFields) || ints[3] != 7
                || ini.GetStringArray("S", "huge", texts, 2) != 2 || texts[1] != "7"
                || ini.GetShortArray("S", "huge", shorts, 2) != 2 || ini.GetDoubleArray("S", "huge", doubles, 2) != int(kFields))
                return 1;
            std::vector<int> all;
            return ini.GetIntList("S", "huge", all) == int(kFields) && all.back() == 7 ? 0 : 2;
        },
        std::size_t(512) << 20, 160 * 1024);
    EXPECT_EQ(0, result);
}

TEST(IniFile, ListsRoundTrip)
{
    IniFile ini;
    ini.SetIntList("S", "ints", { 1, -2, 30 });
    EXPECT_EQ(ini.GetString("S", "ints"), "1,-2,30");
    std::vector<int> ints { 99 };
    EXPECT_EQ(ini.GetIntList("S", "ints", ints), 3);
    EXPECT_EQ(ints, (std::vector<int> { 1, -2, 30 }));

    ini.SetDoubleList("S", "reals", { 1.5, 1e10 });
    std::vector<double> reals;
    EXPECT_EQ(ini.GetDoubleList("S", "reals", reals), 2);
    EXPECT_EQ(reals, (std::vector<double> { 1.5, 1e10 }));

    ini.SetLongList("S", "longs", { 5L, 6L });
    std::vector<long> longs;
    EXPECT_EQ(ini.GetLongList("S", "longs", longs), 2);

    ini.SetInt64List("S", "int64s", { 0x7FFFFFFFFFFFFFFFLL, -1 });
    std::vector<INT64> int64s;
    EXPECT_EQ(ini.GetInt64List("S", "int64s", int64s), 2);
    EXPECT_EQ(int64s[0], 0x7FFFFFFFFFFFFFFFLL);

    // Texts holding "," come back split; empty fields stay.
    ini.SetStringList("S", "texts", { "a", "", "b,c" });
    std::vector<std::string> texts;
    EXPECT_EQ(ini.GetStringList("S", "texts", texts), 4);
    EXPECT_EQ(texts, (std::vector<std::string> { "a", "", "b", "c" }));
    EXPECT_EQ(ini.GetStringList("S", "none", texts), 0);

    ini.SetBoolVector("S", "bools", { true, false, true });
    EXPECT_EQ(ini.GetString("S", "bools"), "1,0,1");
    ini.SetString("S", "boolText", "2,0");
    std::vector<bool> bools;
    EXPECT_EQ(ini.GetBoolVector("S", "boolText", bools), 2);
    EXPECT_EQ(bools, (std::vector<bool> { true, false }));

    ini.SetStringListSep("S", "sep", { "a,b", "c" }, '|');
    EXPECT_EQ(ini.GetString("S", "sep"), "a,b|c");
    EXPECT_EQ(ini.GetStringListSep("S", "sep", '|'), (std::vector<std::string> { "a,b", "c" }));

    const std::vector<std::string> anyText { "line\r\nbreak=[x]", "日本語,#" };
    ini.SetStringListBase64("S", "b64", anyText, '\t');
    EXPECT_EQ(ini.GetStringListBase64("S", "b64", '\t'), anyText);

    std::vector<std::string> fields;
    EXPECT_EQ(IniFile::SplitValue("", ",", fields), 0);
    EXPECT_EQ(IniFile::SplitValue("a,,b,", ",", fields), 4);
    EXPECT_EQ(fields, (std::vector<std::string> { "a", "", "b", "" }));
}

TEST(IniFile, RectanglesAndFontsNeedTheirExactFieldCount)
{
    IniFile ini;
    const RECT rect { -1, 2, 300, 400 };
    ini.SetRect("S", "rect", rect);
    EXPECT_EQ(ini.GetString("S", "rect"), "-1,2,300,400");
    RECT back { 9, 9, 9, 9 };
    ini.GetRect("S", "rect", back);
    EXPECT_EQ(
        std::vector<LONG>({ back.left, back.top, back.right, back.bottom }), (std::vector<LONG> { -1, 2, 300, 400 }));
    for (const char* wrong : { "1,2,3", "1,2,3,4,5", "" }) {
        ini.SetString("S", "wrong", wrong);
        RECT kept { 9, 8, 7, 6 };
        ini.GetRect("S", "wrong", kept);
        EXPECT_EQ(kept.left + kept.top + kept.right + kept.bottom, 30) << wrong;
    }

    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 128;
    font.lfPitchAndFamily = 49;
    std::strcpy(font.lfFaceName, "ＭＳ ゴシック");
    ini.SetFont("S", "font", font);
    EXPECT_EQ(ini.GetString("S", "font"), "-12,0,0,0,700,1,0,0,128,0,0,0,49,ＭＳ ゴシック");
    LOGFONT fontBack;
    ini.GetFont("S", "font", fontBack);
    EXPECT_EQ(fontBack.lfHeight, -12);
    EXPECT_EQ(fontBack.lfWeight, 700);
    EXPECT_EQ(fontBack.lfCharSet, 128);
    EXPECT_EQ(fontBack.lfPitchAndFamily, 49);
    EXPECT_STREQ(fontBack.lfFaceName, "ＭＳ ゴシック");

    // A face name holding "," gives fifteen fields: the caller's font stays.
    ini.SetString("S", "comma", "-12,0,0,0,700,1,0,0,128,0,0,0,49,A,B");
    LOGFONT kept;
    kept.lfHeight = 33;
    ini.GetFont("S", "comma", kept);
    EXPECT_EQ(kept.lfHeight, 33);
    // Face names are cut to 31 bytes.
    ini.SetString("S", "long", "1,0,0,0,0,0,0,0,0,0,0,0,0," + std::string(40, 'F'));
    ini.GetFont("S", "long", kept);
    EXPECT_EQ(std::string(kept.lfFaceName), std::string(31, 'F'));
}

TEST(IniFile, Base64ValuesReadTheirDefaultWhenInvalid)
{
    IniFile ini;
    ini.SetBase64("S", "text", "a=b\r\n[c]");
    EXPECT_EQ(ini.GetString("S", "text"), "YT1iDQpbY10=");
    EXPECT_EQ(ini.GetBase64("S", "text", "d"), "a=b\r\n[c]");
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        { "YT1", "def" }, // not a multiple of 4
        { "YT1*", "def" }, // outside the alphabet
        { "YT\xB1z", "def" }, // a byte of 128 or more
        { "", "def" }, // empty
        { "YQBi", "a" }, // a zero byte cuts the text
        { "AAAA", "" }, // valid, decodes to nothing before the zero
    };
    for (const auto& c : cases) {
        ini.SetString("S", "value", c.stored);
        EXPECT_EQ(ini.GetBase64("S", "value", "def"), c.expected) << c.stored;
    }
}

TEST(IniFile, CopiesAndSectionOperations)
{
    IniFile ini;
    ini.SetString("A", "k", "1");
    ini.SetString("B", "k", "2");
    ini.SetString("C", "k", "3");
    EXPECT_EQ(ini.GetString("B", "k"), "2");
    ini.RenameSection("B", "A");
    EXPECT_EQ(ini.GetString("A", "k"), "2");
    EXPECT_EQ(ini.GetString("B", "k", "gone"), "gone");
    ini.RenameSection("C", "C");
    EXPECT_EQ(ini.GetString("C", "k"), "3");

    IniFile copy;
    copy = ini;
    ini.DeleteSection("C");
    EXPECT_EQ(copy.GetString("C", "k"), "3");
    EXPECT_EQ(ini.GetString("C", "k", "gone"), "gone");
    std::vector<std::string> names { "x" };
    copy.GetSectionNames(names, FALSE);
    EXPECT_EQ(names, (std::vector<std::string> { "x", "A", "C" }));

    EXPECT_EQ(copy.GetTextLength(), copy.GetText().size());
    std::vector<char> buffer(copy.GetTextLength() + 1, 'x');
    copy.GetText(buffer.data());
    EXPECT_EQ(std::string(buffer.data()), copy.GetText());
    copy.GetText(buffer.data(), 8);
    EXPECT_EQ(std::string(buffer.data()), "[A]\r\n");
}

TEST_F(IniFileFiles, LoadSaveAndClearRules)
{
    const std::string path = PathOf("a.ini");
    IniFile missing;
    EXPECT_FALSE(missing.Load(path));
    EXPECT_EQ(missing.GetPath(), path);
    // Nothing to write: TRUE, and no file is created.
    EXPECT_TRUE(missing.SaveAndClear());
    EXPECT_FALSE(std::filesystem::exists(path));
    missing.SetInt("S", "k", 1);
    EXPECT_TRUE(missing.SaveAndClear());
    EXPECT_EQ(ReadFileBytes(path), std::string(IniFile::kHeaderLine) + "\r\n[S]\r\nk=1\r\n");

    WriteFileBytes(path, "kept");
    IniFile empty;
    EXPECT_TRUE(empty.Save(path));
    EXPECT_EQ(ReadFileBytes(path), "kept");

    WriteFileBytes(path, "");
    IniFile fromEmpty;
    EXPECT_FALSE(fromEmpty.Load(path));
}

TEST_F(IniFileFiles, LoadFromHandleNeedsOneHundredBytes)
{
    const std::string path = PathOf("block.bin");
    const std::string block = "[S]\r\nk=" + std::string(92, 'v') + "\r\n";
    ASSERT_EQ(block.size(), 101u);
    WriteFileBytes(path, block + "tail");
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    IniFile ini;
    ini.SetString("Old", "k", "v");
    EXPECT_FALSE(ini.LoadFromHandle(fd, 99));
    EXPECT_TRUE(ini.GetSections().empty());
    lseek(fd, 0, SEEK_SET);
    EXPECT_TRUE(ini.LoadFromHandle(fd, block.size()));
    EXPECT_EQ(ini.GetString("S", "k"), std::string(92, 'v'));
    EXPECT_TRUE(ini.GetPath().empty());
    char rest[5] = {};
    EXPECT_EQ(read(fd, rest, 4), 4);
    EXPECT_STREQ(rest, "tail");
    close(fd);
}

TEST_F(IniFileFiles, HeldFileFailsAfterTheRetries)
{
    const std::string path = PathOf("held.ini");
    WriteFileBytes(path, "[S]\r\nk=old\r\n");
    SetLogFolder(zmotest::TestFolder());
    HeldFile holder(path, win::FileShare::DenyReadWrite);
    ASSERT_TRUE(holder.IsHeld());

    const auto start = std::chrono::steady_clock::now();
    IniFile reader;
    EXPECT_FALSE(reader.Load(path));
    // 200 attempts with a 1 ms wait after each failed one.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));

    IniFile writer;
    writer.SetString("S", "k", "new");
    EXPECT_FALSE(writer.SaveAndClear(path));
    EXPECT_EQ(writer.GetString("S", "k"), "new");
    EXPECT_EQ(writer.GetPath(), path);
    EXPECT_NE(ReadFileBytes(GetLogFilePath()).find("ファイルオープンエラー [" + path + "] [13] "), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\nk=old\r\n");

    holder.Release();
    EXPECT_TRUE(reader.Load(path));
    EXPECT_EQ(reader.GetString("S", "k"), "old");
}

TEST_F(IniFileFiles, SaveWaitsWhileAnotherProcessDeniesWriters)
{
    const std::string path = PathOf("waited.ini");
    HeldFile holder(path, win::FileShare::DenyWrite, 150);
    ASSERT_TRUE(holder.IsHeld());
    IniFile ini;
    ini.SetString("S", "k", "v");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ini.Save(path, FALSE));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\nk=v\r\n");
}

TEST_F(IniFileFiles, FailedSaveLeavesThePreviousFileWhole)
{
    const std::string path = PathOf("whole.ini");
    const std::string previous = "[S]\r\nk=previous\r\n";
    WriteFileBytes(path, previous);

    IniFile ini;
    ini.SetString("S", "k", std::string(64 * 1024, 'x'));
    // A write that fails part way.
    BOOL saved = TRUE;
    BOOL savedAndCleared = TRUE;
    {
        const zmotest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Applied());
        saved = ini.Save(path);
        savedAndCleared = ini.SaveAndClear(path);
    }

    EXPECT_FALSE(saved);
    EXPECT_FALSE(savedAndCleared);
    EXPECT_FALSE(ini.GetSections().empty());
    EXPECT_EQ(ReadFileBytes(path), previous);
    // No temporary file is left behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(zmotest::TestFolder())) {
        if (entry.is_regular_file() && entry.path().filename() != "Log.txt")
            names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string> { "whole.ini" });

    // A folder that does not exist cannot receive the file.
    EXPECT_FALSE(ini.Save(PathOf("no/such/folder.ini")));
}

} // namespace
