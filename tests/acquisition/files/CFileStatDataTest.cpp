#include "acquisition/files/CFileStatData.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

CFileStatData Sample()
{
    CFileStatData data;
    data.SetPath("/data/Run1.csv");
    data.Status.Mode = 0x8000;
    data.Status.Size = 123456789012LL;
    data.Status.AccessTime = 1714532401;
    data.Status.WriteTime = 1714532402;
    data.Status.ChangeTime = 1714532403;
    return data;
}

TEST(FileStatData, PacksThePathBytesThenTheStatusAndReadsThemBack)
{
    const CFileStatData data = Sample();
    int length = 0;
    const std::unique_ptr<BYTE[]> block(data.Pack(length));
    ASSERT_EQ(length, 2104);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.get())), "/data/Run1.csv");
    INT64 size = 0;
    std::memcpy(&size, block.get() + 2048 + 24, 8);
    EXPECT_EQ(size, 123456789012LL);
    INT64 written = 0;
    std::memcpy(&written, block.get() + 2048 + 40, 8);
    EXPECT_EQ(written, 1714532402);

    CFileStatData back;
    ASSERT_TRUE(back.Unpack(block.get(), length));
    EXPECT_EQ(back.GetPath(), "/data/Run1.csv");
    EXPECT_EQ(back.Status.Mode, 0x8000);
    EXPECT_EQ(back.Status.Size, 123456789012LL);
    EXPECT_EQ(back.Status.AccessTime, 1714532401);
    EXPECT_EQ(back.Status.WriteTime, 1714532402);
    EXPECT_EQ(back.Status.ChangeTime, 1714532403);
}

TEST(FileStatData, ShortBlocksAreRefusedTakingOnlyWhatTheyHold)
{
    int length = 0;
    const std::unique_ptr<BYTE[]> block(Sample().Pack(length));
    CFileStatData none;
    EXPECT_FALSE(none.Unpack(block.get(), 2047));
    EXPECT_EQ(none.GetPath(), "") << "nothing taken below the path bytes";
    CFileStatData pathOnly;
    EXPECT_FALSE(pathOnly.Unpack(block.get(), 2103));
    EXPECT_EQ(pathOnly.GetPath(), "/data/Run1.csv");
    EXPECT_EQ(pathOnly.Status.Size, 0);
}

TEST(FileStatData, AnUnterminatedPathIsCutAtItsField)
{
    std::vector<BYTE> block(2104, 'a');
    CFileStatData data;
    ASSERT_TRUE(data.Unpack(block.data(), 2104));
    EXPECT_EQ(data.GetPath().size(), 2047u);
}

TEST(FileStatData, PathParts)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* title;
        const char* extension;
    };
    for (const Case& c : { Case { "/data/Run1.csv", "/data", "Run1.csv", "Run1", "csv" },
             Case { "/data/a.b/Run", "/data/a.b", "Run", "Run", "" },
             Case { "plain.SBD", "", "plain.SBD", "plain", "SBD" } }) {
        CFileStatData data;
        data.SetPath(c.path);
        EXPECT_EQ(data.GetDriveText(), "") << c.path;
        EXPECT_EQ(data.GetFolderText(), c.folder) << c.path;
        EXPECT_EQ(data.GetFileNameText(), c.name) << c.path;
        EXPECT_EQ(data.GetTitleText(), c.title) << c.path;
        EXPECT_EQ(data.GetExtensionText(), c.extension) << c.path;
    }
}

TEST(FileStatData, StatusComesFromTheFileAndClearZeroesAll)
{
    const std::string path = zmotest::TestFolder() + "/status.txt";
    std::ofstream(path) << "12345";
    CFileStatData data;
    ASSERT_TRUE(data.SetFromPath(path));
    EXPECT_EQ(data.GetPath(), path);
    EXPECT_EQ(data.Status.Size, 5);
    EXPECT_GT(data.Status.WriteTime, 0);
    EXPECT_FALSE(CFileStatData().SetFromPath(path + ".missing"));
    data.Clear();
    EXPECT_EQ(data.GetPath(), "");
    EXPECT_EQ(data.Status.Size, 0);
    EXPECT_EQ(data.Status.WriteTime, 0);
}

} // namespace
