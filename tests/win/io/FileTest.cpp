/*
 * Checks the sharing modes of win::File and the functions that save a file as a whole. The sharing
 * tests open one path through two File objects in the same process and read a refusal from
 * IsSharingViolation and Error. The save tests look at what is left on disk: bytes, mode bits,
 * links and temporary files.
 */
#include "win/io/File.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using win::FileAccess;
using win::FileCreation;
using win::FileShare;

std::string FileFolder()
{
    return zmotest::TestFolder();
}

// Shortens the delay between retries, a setting that outlives a single File object. TearDown also
// runs after a failed assertion, so later tests get the default back.
class FileSharing : public testing::Test {
protected:
    void SetUp() override { win::SetSharingRetryDelay(1); }
    void TearDown() override { win::SetSharingRetryDelay(win::kDefaultSharingRetryDelayMs); }
};

TEST_F(FileSharing, SecondOpenFollowsTheModesOfTheFirst)
{
    // Two opens fit together only when neither denies an access the other has. With a first open
    // of Write and DenyWrite, a reader that asks for DenyWrite is refused, because it would deny
    // the writing already under way, while a reader with DenyNone is let in.
    const struct {
        FileAccess firstAccess;
        FileShare firstShare;
        FileAccess secondAccess;
        FileShare secondShare;
        bool allowed;
    } cases[] = {
        { FileAccess::Read, FileShare::DenyWrite, FileAccess::Read, FileShare::DenyWrite, true },
        { FileAccess::Read, FileShare::DenyWrite, FileAccess::Write, FileShare::DenyNone, false },
        { FileAccess::Write, FileShare::DenyWrite, FileAccess::Read, FileShare::DenyWrite, false },
        { FileAccess::Write, FileShare::DenyWrite, FileAccess::Read, FileShare::DenyNone, true },
        { FileAccess::Write, FileShare::DenyWrite, FileAccess::Write, FileShare::DenyWrite, false },
        { FileAccess::Read, FileShare::DenyNone, FileAccess::Read, FileShare::DenyReadWrite, false },
        { FileAccess::Read, FileShare::DenyNone, FileAccess::ReadWrite, FileShare::DenyNone, true },
        { FileAccess::ReadWrite, FileShare::DenyReadWrite, FileAccess::Read, FileShare::DenyNone, false },
        { FileAccess::Read, FileShare::DenyRead, FileAccess::Write, FileShare::DenyNone, true },
        { FileAccess::Read, FileShare::DenyRead, FileAccess::Read, FileShare::DenyNone, false },
    };
    const std::string path = FileFolder() + "/shared.bin";
    std::ofstream(path) << "data";
    int row = 0;
    for (const auto& c : cases) {
        // Both objects live for one row only, since a hold left over from one row would change the
        // outcome of the next.
        win::File first;
        ASSERT_TRUE(first.Open(path, c.firstAccess, c.firstShare)) << row;
        win::File second;
        EXPECT_EQ(second.Open(path, c.secondAccess, c.secondShare), c.allowed) << row;
        EXPECT_EQ(second.IsSharingViolation(), !c.allowed) << row;
        if (!c.allowed) {
            EXPECT_EQ(second.Error(), EACCES) << row;
            // The same open must succeed once the first holder is gone. This shows that the hold
            // caused the refusal, and that a refused File can be used again.
            first.Close();
            EXPECT_TRUE(second.Open(path, c.secondAccess, c.secondShare)) << row;
        }
        ++row;
    }
}

TEST_F(FileSharing, RefusedCreateLeavesTheFileAndRetriesEnd)
{
    const std::string path = FileFolder() + "/kept.bin";
    std::ofstream(path) << "data";
    win::File reader;
    ASSERT_TRUE(reader.Open(path, FileAccess::Read, FileShare::DenyWrite));
    win::File writer;
    EXPECT_FALSE(writer.OpenWithRetries(path, FileAccess::Write, FileShare::DenyNone, FileCreation::CreateAlways, 3));
    EXPECT_TRUE(writer.IsSharingViolation());
    // CreateAlways empties an existing file, so the sharing check has to come before any
    // truncation for these bytes to survive.
    EXPECT_EQ(ReadFileBytes(path), "data");

    // Other failures end at once.
    EXPECT_FALSE(writer.OpenWithRetries(
        FileFolder() + "/missing", FileAccess::Read, FileShare::DenyNone, FileCreation::OpenExisting, 0));
    EXPECT_EQ(writer.Error(), ENOENT);
    EXPECT_FALSE(writer.IsSharingViolation());

    reader.Close();
    ASSERT_TRUE(writer.Open(path, FileAccess::Write, FileShare::DenyNone, FileCreation::CreateAlways));
    // The same creation mode now goes through and leaves the file empty.
    EXPECT_EQ(writer.Size(), 0);
}

TEST_F(FileSharing, ReadWriteAndReplaceWhileHeld)
{
    // cp932 names reach the disk as UTF-8.
    const std::string path = FileFolder() + "/データ.txt";
    win::File file;
    ASSERT_TRUE(file.Open(path, FileAccess::ReadWrite, FileShare::DenyWrite, FileCreation::OpenAlways));
    EXPECT_TRUE(std::filesystem::exists(FileFolder() + "/\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf\x2e\x74\x78\x74"));
    ASSERT_TRUE(file.Write("old contents"));
    // Offset 4 skips "old " and leaves "contents" to read.
    ASSERT_TRUE(file.Seek(4));
    std::string rest;
    ASSERT_TRUE(file.ReadToEnd(rest));
    EXPECT_EQ(rest, "contents");

    // The holder keeps the old file; the path shows the new one.
    ASSERT_TRUE(file.ReplaceContents("new"));
    win::File reader;
    ASSERT_TRUE(reader.Open(path, FileAccess::Read, FileShare::DenyNone));
    ASSERT_TRUE(reader.ReadToEnd(rest));
    EXPECT_EQ(rest, "new");
    ASSERT_TRUE(file.Seek(0));
    // ReadToEnd replaces what the string held: "new" from the read before does not show up in
    // front of the result.
    ASSERT_TRUE(file.ReadToEnd(rest));
    EXPECT_EQ(rest, "old contents");
}

TEST(WholeFileSave, KeepsModeReplacesLinksAndReportsFailures)
{
    const std::string path = FileFolder() + "/mode.txt";
    std::ofstream(path) << "old";
    // An atomic save puts a new file in place of the old one, so the mode has to be carried over
    // explicitly.
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(win::WriteFileAtomically(path, "new"));
    struct stat info { };
    stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadFileBytes(path), "new");

    const std::string link = FileFolder() + "/link.txt";
    std::filesystem::create_symlink(path, link);
    // This function writes through a link to its target and keeps the link, whereas SaveWholeFile
    // below puts a regular file in the link's place and leaves the target alone.
    ASSERT_TRUE(win::WriteFileAtomically(link, "through"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(path), "through");
    ASSERT_EQ(win::SaveWholeFile(link, "replaced", FileShare::DenyWrite, 1), win::SaveResult::Saved);
    EXPECT_FALSE(std::filesystem::is_symlink(link)) << "a whole-file save replaces a link";
    EXPECT_EQ(ReadFileBytes(link), "replaced");
    EXPECT_EQ(ReadFileBytes(path), "through");

    int error = 0;
    // The parent folder does not exist, so the save fails at opening, and the cause comes back
    // through the last argument.
    EXPECT_EQ(win::SaveWholeFile(FileFolder() + "/none/x.txt", "x", FileShare::DenyWrite, 1, &error),
        win::SaveResult::OpenFailed);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(FileFolder()), std::filesystem::directory_iterator()), 3);
}

TEST(WholeFileSave, RemovesTemporariesOfADeadSaveOnly)
{
    // A child that has ended and been waited for yields a process number that no longer belongs to
    // a running process. It leaves through _exit so that it does not run the test program's exit
    // handlers or flush copied buffers.
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    ASSERT_GT(dead, 0);
    // Until it is waited for, an ended child remains as a zombie and its number still counts as
    // existing.
    waitpid(dead, nullptr, 0);
    const std::string path = FileFolder() + "/settings.ini";
    // A temporary is named after the target, then ".~", the process number, a dash and a further
    // number. For process 1234 this gives "settings.ini.~1234-3".
    const std::string deadTemp = path + ".~" + std::to_string(dead) + "-3";
    // The parent is a running process other than this one, so its temporary may belong to a save
    // in progress and must stay.
    const std::string liveTemp = path + ".~" + std::to_string(getppid()) + "-4";
    // It shares the prefix but carries no process number, so the cleanup must not take it for a
    // temporary.
    const std::string otherFile = FileFolder() + "/settings.ini.~notes";
    for (const std::string& file : { deadTemp, liveTemp, otherFile })
        std::ofstream(file) << "partial";
    ASSERT_TRUE(win::WriteFileAtomically(path, "saved"));
    EXPECT_FALSE(std::filesystem::exists(deadTemp));
    EXPECT_TRUE(std::filesystem::exists(liveTemp));
    EXPECT_TRUE(std::filesystem::exists(otherFile));
    EXPECT_EQ(ReadFileBytes(path), "saved");
}

} // namespace
