/*
 * Writes small files as raw bytes and reads them back through win::TextModeFile, checking the line
 * splitting a C text-mode fgets gives. ReadAll collects lines until ReadLine returns false, so the
 * expected vectors also fix where reading ends.
 */
#include "win/io/TextModeFile.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> ReadAll(const std::string& bytes, std::size_t bufferSize)
{
    const std::string path = zmotest::TestFolder() + "/text.txt";
    WriteFileBytes(path, bytes);
    win::TextModeFile file;
    EXPECT_TRUE(file.Open(path));
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line, bufferSize))
        lines.push_back(line);
    return lines;
}

TEST(TextModeFile, ReadsLinesAsTextModeFgetsDoes)
{
    struct Case {
        std::string bytes;
        std::size_t bufferSize;
        std::vector<std::string> lines;
    };
    // Only the \r directly before a \n is dropped. A buffer of 4 holds three characters and the
    // terminator, so "abcdefg\n" comes in pieces, and "abc\n" leaves its \n for the next call.
    const Case cases[] = {
        { "ab\r\ncd\r\n", 1023, { "ab\n", "cd\n" } },
        { "ab\ncd", 1023, { "ab\n", "cd" } },
        { "a\rb\r\r\n", 1023, { "a\rb\r\n" } },
        { "abcdefg\n", 4, { "abc", "def", "g\n" } },
        { "abc\n", 4, { "abc", "\n" } },
        { "", 1023, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.bytes, c.bufferSize), c.lines) << c.bytes;
}

TEST(TextModeFile, CarriageReturnAndLineFeedAcrossTheReadBuffer)
{
    // The \r lands at offset 8191 and the \n at 8192, so a reader taking 8192 bytes at a time gets
    // the pair in two parts.
    const std::string first(8191, 'x');
    const std::vector<std::string> lines = ReadAll(first + "\r\nz\n", 10000);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], first + "\n");
    EXPECT_EQ(lines[1], "z\n");
}

TEST(TextModeFile, RewindReadsFromTheStartAndAMissingFileDoesNotOpen)
{
    const std::string path = zmotest::TestFolder() + "/text.txt";
    WriteFileBytes(path, "one\r\ntwo\r\n");
    win::TextModeFile file;
    ASSERT_TRUE(file.Open(path));
    std::string line;
    ASSERT_TRUE(file.ReadLine(line, 1023));
    ASSERT_TRUE(file.ReadLine(line, 1023));
    EXPECT_FALSE(file.ReadLine(line, 1023));
    ASSERT_TRUE(file.Rewind());
    ASSERT_TRUE(file.ReadLine(line, 1023));
    EXPECT_EQ(line, "one\n");
    // A failed Open on an object that had a file open leaves it closed.
    EXPECT_FALSE(file.Open(zmotest::TestFolder() + "/missing.txt"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.ReadLine(line, 1023));
}

} // namespace
