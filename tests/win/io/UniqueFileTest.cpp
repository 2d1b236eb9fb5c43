/*
 * Checks that win::CreateUniqueFile numbers its files from 1, skips names already taken and
 * reports why a folder can't be used. The taken names are set up on disk first, one as a file and
 * one as a link.
 */
#include "win/io/UniqueFile.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

} // namespace

TEST(UniqueFile, TakesTheFirstFreeNumberAndNeverTouchesAnExistingFileOrLink)
{
    const std::string folder = zmotest::TestFolder() + "/unique";
    ASSERT_TRUE(win::CreateFolders(folder));
    std::ofstream(folder + "/TEMP-1.sbd") << "kept";
    // The link's target never exists, so a test that follows links would call TEMP-2.sbd free and
    // create the target through it.
    ASSERT_EQ(0, ::symlink((folder + "/target").c_str(), (folder + "/TEMP-2.sbd").c_str()));

    const std::string first = win::CreateUniqueFile(folder, "TEMP", ".sbd");
    // Gets number 4 only because the first call left TEMP-3.sbd on disk.
    const std::string second = win::CreateUniqueFile(folder, "TEMP", ".sbd");

    EXPECT_EQ(folder + "/TEMP-3.sbd", first);
    EXPECT_EQ(folder + "/TEMP-4.sbd", second);
    EXPECT_EQ("", ReadFileBytes(first));
    EXPECT_EQ("kept", ReadFileBytes(folder + "/TEMP-1.sbd"));
    EXPECT_FALSE(win::FileExists(folder + "/target")) << "a dangling link is not followed";
}

TEST(UniqueFile, AFolderThatCannotTakeFilesGivesAnEmptyPathAndTheError)
{
    int error = 0;
    EXPECT_EQ("", win::CreateUniqueFile(zmotest::TestFolder() + "/missing", "TEMP", ".sbd", &error));
    EXPECT_EQ(ENOENT, error);
}
