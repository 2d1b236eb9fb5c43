/*
 * Checks that GetFileStatus reports size, times and kind for a file, recognises a folder and fails
 * for a missing path.
 */
#include "win/io/FileStatus.h"

#include "support/TestEnvironment.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

TEST(FileStatus, GivesSizeTimesAndKindOfFilesAndFolders)
{
    const std::string path = zmotest::TestFolder() + "/状態.dat";
    ASSERT_TRUE(win::WriteFileAtomically(path, "12345"));
    // A last-write time far in the past differs from the creation time, so mixing up the two
    // fields would fail below.
    const timespec times[2] = { { 1714532400, 0 }, { 1714532400, 0 } };
    // The system call takes the name as it is on disk, hence the conversion to UTF-8.
    ASSERT_EQ(::utimensat(AT_FDCWD, win::Cp932ToUtf8(path).c_str(), times, 0), 0);

    win::FileStatus status;
    ASSERT_TRUE(win::GetFileStatus(path, status));
    EXPECT_FALSE(status.isFolder);
    EXPECT_EQ(status.size, 5u);
    EXPECT_EQ(status.modified, 1714532400);
    EXPECT_GT(status.created, 1714532400) << "made now, whatever the last-write time says";
    EXPECT_LE(status.created, static_cast<INT64>(std::time(nullptr)) + 1);

    ASSERT_TRUE(win::GetFileStatus(zmotest::TestFolder(), status));
    EXPECT_TRUE(status.isFolder);
    EXPECT_FALSE(win::GetFileStatus(zmotest::TestFolder() + "/missing", status));
}
