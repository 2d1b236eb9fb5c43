#include "core/PathUtility.h"

#include "support/HeldFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

std::string Folder()
{
    return zmotest::TestFolder();
}

TEST(PathUtility, AbsoluteAndRelativePaths)
{
    EXPECT_TRUE(IsAbsolutePath("/data"));
    EXPECT_FALSE(IsAbsolutePath("data/x"));
    EXPECT_FALSE(IsAbsolutePath(""));

    EXPECT_EQ(MakeAbsolutePath("/abs/name", "/base"), "/abs/name");
    EXPECT_EQ(MakeAbsolutePath("name.chn", "/base//"), "/base/name.chn");
    EXPECT_EQ(MakeAbsolutePath("name.chn", "/"), "/name.chn");

    EXPECT_EQ(SkipPathPrefix("/data/2024/a.sbd", "/data"), "2024/a.sbd");
    EXPECT_EQ(SkipPathPrefix("/data/2024/a.sbd", "/data/"), "2024/a.sbd");
    EXPECT_EQ(SkipPathPrefix("/other/a.sbd", "/data"), "/other/a.sbd");

    EXPECT_EQ(GetProgramFolder(), Folder());
}

TEST(PathUtility, CreateAndDeleteFolderTrees)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
    EXPECT_FALSE(CreateFolderPath("relative/level"));
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/relative"));
    EXPECT_FALSE(CreateFolderPath(""));
    EXPECT_FALSE(CreateFolderPath("/" + std::string(2047, 'x')));

    const std::string tree = Folder() + "/ZMDATA/2024/0305";
    EXPECT_TRUE(CreateFolderPath(tree));
    EXPECT_TRUE(CreateFolderPath(tree + "/"));
    WriteFileBytes(tree + "/a.sbd", "x");
    EXPECT_TRUE(std::filesystem::is_directory(tree));

    std::filesystem::create_directory(Folder() + "/local");
    EXPECT_FALSE(DeleteFolderTree("local"));
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/local"));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(DeleteFolderTree(Folder() + "/ZMDATA"));
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/ZMDATA"));
    EXPECT_FALSE(DeleteFolderTree(Folder() + "/ZMDATA"));

    EXPECT_GT(GetFreeDiskSpace(Folder()), 0u);
    EXPECT_EQ(GetFreeDiskSpace(Folder() + "/missing"), 0u);
}

TEST(PathUtility, ListAndDeleteFilesByWildcard)
{
    for (const char* name : { "a.csv", "B.CSV", "c.txt" })
        WriteFileBytes(Folder() + "/" + name, name);
    std::filesystem::create_directory(Folder() + "/d.csv");
    std::filesystem::last_write_time(
        Folder() + "/a.csv", std::filesystem::last_write_time(Folder() + "/a.csv") - std::chrono::hours(48));

    std::vector<std::string> files { "kept" };
    EXPECT_EQ(ListFiles(Folder() + "/*.csv", files), 3);
    EXPECT_EQ(files, (std::vector<std::string> { "kept", Folder() + "/a.csv", Folder() + "/B.CSV" }));

    std::vector<std::string> paths;
    std::vector<UINT64> sizes;
    EXPECT_EQ(ListFilesWithSizes(Folder() + "/*.csv", paths, sizes, 0), 2);
    EXPECT_EQ(sizes, (std::vector<UINT64> { 5, 5 }));
    paths.clear();
    sizes.clear();
    EXPECT_EQ(ListFilesWithSizes(Folder() + "/*.csv", paths, sizes, time(nullptr) - 3600), 1);
    EXPECT_EQ(paths, std::vector<std::string> { Folder() + "/B.CSV" });

    DeleteFiles(Folder() + "/*.CSV");
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/a.csv"));
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/B.CSV"));
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/c.txt"));
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/d.csv"));
}

TEST(PathUtility, FileInUseOnlyWhileAnotherProcessHoldsIt)
{
    const std::string path = Folder() + "/data.sbd";
    EXPECT_FALSE(IsFileInUse(path));
    WriteFileBytes(path, "x");
    EXPECT_FALSE(IsFileInUse(path));
    {
        HeldFile holder(path, win::FileShare::DenyNone);
        ASSERT_TRUE(holder.IsHeld());
        EXPECT_TRUE(IsFileInUse(path));
    }
    EXPECT_FALSE(IsFileInUse(path));
}

} // namespace
