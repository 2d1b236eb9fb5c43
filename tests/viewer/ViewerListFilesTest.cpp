#include "viewer/ViewerListFiles.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

std::string ListFile(const std::string& bytes)
{
    const std::string path = zmotest::TestFolder() + "/list.txt";
    WriteFileBytes(path, bytes);
    return path;
}

} // namespace

TEST(ViewerListFiles, EveryLineIsOneDataFileHoweverLongOrEmpty)
{
    const std::string longPath = "/data/" + std::string(600, 'a') + ".sbd";
    const struct {
        std::string bytes;
        std::vector<std::string> files;
    } cases[] = {
        { "/data/a.sbd\r\n/data/b.sbd\r\n", { "/data/a.sbd", "/data/b.sbd" } },
        { "/data/a.sbd\n\n/data/b.sbd", { "/data/a.sbd", "", "/data/b.sbd" } },
        { longPath + "\r\n/data/b.sbd\r\n", { longPath, "/data/b.sbd" } },
        { "D:\\data\\表\\a.sbd\r\n", { "D:/data/表/a.sbd" } },
        { "/data/a.sbd\n\n", { "/data/a.sbd", "" } },
        { "", {} },
    };
    for (const auto& c : cases) {
        std::vector<std::string> files = { "/data/earlier.sbd" };
        EXPECT_TRUE(ReadFileListFile(ListFile(c.bytes), files)) << c.bytes;
        EXPECT_EQ(c.files, files) << c.bytes;
    }
}

TEST(ViewerListFiles, EveryLineIsTheChannelPositionItStartsWith)
{
    std::vector<int> channels = { 99 };
    EXPECT_TRUE(
        ReadChannelListFile(ListFile("3\r\n12\r\nabc\r\n\r\n 7 x\n-1\n" + std::string(600, '5') + "\n"), channels));
    ASSERT_EQ(7u, channels.size());
    EXPECT_EQ((std::vector<int> { 3, 12, 0, 0, 7, -1 }), std::vector<int>(channels.begin(), channels.begin() + 6));
}

TEST(ViewerListFiles, AListThatCannotBeReadLeavesItsListEmpty)
{
    const std::string missing = zmotest::TestFolder() + "/none.txt";
    std::vector<std::string> files = { "/data/earlier.sbd" };
    std::vector<int> channels = { 1, 2 };
    EXPECT_FALSE(ReadFileListFile(missing, files));
    EXPECT_FALSE(ReadChannelListFile(missing, channels));
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(channels.empty());
    EXPECT_FALSE(ReadFileListFile(zmotest::TestFolder(), files));
    EXPECT_TRUE(files.empty());
}
