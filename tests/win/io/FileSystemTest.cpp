/*
 * Checks the file helpers against real files: wildcard matching, listings, links, copies, moves,
 * tree removal and the folders of the program. A test builds its files in the test folder with
 * Touch or std::filesystem, calls the win function and compares the result with the disk. The
 * exact entry counts hold only if no matching files are left there from elsewhere.
 */
#include "win/io/FileSystem.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::string Folder()
{
    return zmotest::TestFolder();
}

// Replaces a file that already exists. The temporary stream closes at the end of the statement, so
// the bytes are in the file on return. The path is not converted, which suits the ASCII names used
// here.
void Touch(const std::string& path, const std::string& text = "x")
{
    std::ofstream(path) << text;
}

TEST(FileSystem, WildcardsMatchCharactersWithoutCase)
{
    // A star may stand for no characters at all, while a question mark needs exactly one, so "a?"
    // fails on "a". The pattern "*.*" accepts a name without a dot, as on Windows. For "a*b*c" on
    // "aXbYbZc" the matcher must let a star run past a "b" to reach the final "c".
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        { "*.chn", "COND.CHN", true },
        { "*.*", "noextension", true },
        { "*", "", true },
        { "?b", "ab", true },
        { "a?", "a", false },
        { "a*b*c", "aXbYbZc", true },
        { "a*b*c", "aXbYbZ", false },
        { "*ア*", "xアy", true },
        { "?", "ア", true }, // one character, two bytes
        { "*A", "ア", false }, // 0x83 0x41: the trail byte is no letter
        { "ａ*", "Ａb", true }, // full-width letters fold too
        { "data_??.sbd", "DATA_01.SBD", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(win::MatchWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(FileSystem, FindFilesListsMatchesInNameOrder)
{
    // The files are made out of order and in mixed case, so the order checked below cannot come
    // from the order of creation.
    Touch(Folder() + "/b.chn", "12345");
    Touch(Folder() + "/A.CHN");
    Touch(Folder() + "/c.txt");
    std::filesystem::create_directory(Folder() + "/d.chn");
    const std::vector<win::FileEntry> entries = win::FindFiles(Folder() + "/*.chn");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "A.CHN");
    EXPECT_EQ(entries[1].name, "b.chn");
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_FALSE(entries[1].isFolder);
    EXPECT_TRUE(entries[2].isFolder);
    EXPECT_NEAR(static_cast<double>(entries[1].modified), static_cast<double>(time(nullptr)), 60.0);
    EXPECT_TRUE(win::FindFiles(Folder() + "/missing/*").empty());
}

TEST(FileSystem, ListingsTellLinksFromTheirTargets)
{
    Touch(Folder() + "/target.dat", "123");
    ASSERT_EQ(0, symlink((Folder() + "/target.dat").c_str(), (Folder() + "/link.dat").c_str()));
    ASSERT_EQ(0, symlink((Folder() + "/gone.dat").c_str(), (Folder() + "/dangling.dat").c_str()));
    const std::vector<win::FileEntry> entries = win::FindFiles(Folder() + "/*.dat");
    ASSERT_EQ(entries.size(), 2u) << "a dangling link is not listed";
    EXPECT_EQ(entries[0].name, "link.dat");
    EXPECT_TRUE(entries[0].isLink);
    // The size is that of the target, 3 bytes, although isLink describes the entry itself.
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_FALSE(entries[1].isLink);
    EXPECT_TRUE(win::IsSymbolicLink(Folder() + "/link.dat"));
    // The question is about the link and not its target, so a dangling link counts while the
    // missing name it points to does not.
    EXPECT_TRUE(win::IsSymbolicLink(Folder() + "/dangling.dat"));
    EXPECT_FALSE(win::IsSymbolicLink(Folder() + "/target.dat"));
    EXPECT_FALSE(win::IsSymbolicLink(Folder() + "/gone.dat"));
}

TEST(FileSystem, APatternUnderTheRootListsTheRoot)
{
    // Nothing stands before the only slash of "/tm*", so the folder part is empty and has to be
    // read as the root. Other names may match too, hence the search through the whole list.
    bool sawTmp = false;
    for (const win::FileEntry& entry : win::FindFiles("/tm*"))
        sawTmp = sawTmp || (entry.name == "tmp" && entry.isFolder);
    EXPECT_TRUE(sawTmp);
}

TEST(FileSystem, FoldersCopiesMovesAndDeletes)
{
    const std::string deep = Folder() + "/a/b/c";
    EXPECT_TRUE(win::CreateFolders(deep + "/"));
    EXPECT_TRUE(win::FolderExists(deep));
    Touch(Folder() + "/a/file");
    // A plain file stands where a parent folder would be needed.
    EXPECT_FALSE(win::CreateFolders(Folder() + "/a/file/sub"));

    const std::string source = Folder() + "/a/b/source.txt";
    Touch(source, "payload");
    // The last argument says whether an existing target makes the copy fail. The first copy
    // succeeds because there is no target yet, the second is refused, and the third overwrites.
    EXPECT_TRUE(win::CopyFile(source, Folder() + "/copy.txt", true));
    EXPECT_FALSE(win::CopyFile(source, Folder() + "/copy.txt", true));
    EXPECT_TRUE(win::CopyFile(source, Folder() + "/copy.txt", false));
    EXPECT_EQ(std::filesystem::last_write_time(source), std::filesystem::last_write_time(Folder() + "/copy.txt"));
    // Copying a file onto itself must be refused before the target is opened for writing, or the
    // source would be emptied. The 7 bytes of "payload" have to survive.
    EXPECT_FALSE(win::CopyFile(source, source, false));
    EXPECT_EQ(std::filesystem::file_size(source), 7u);
    // Without the third argument a move refuses an existing target and leaves the source in place
    // for the next move.
    EXPECT_FALSE(win::MoveFile(source, Folder() + "/copy.txt"));
    EXPECT_TRUE(win::MoveFile(source, Folder() + "/moved.txt"));
    EXPECT_FALSE(win::FileExists(source));
    EXPECT_TRUE(win::MoveFile(Folder() + "/moved.txt", Folder() + "/copy.txt", true));
    EXPECT_TRUE(win::DeleteFile(Folder() + "/copy.txt"));
    EXPECT_FALSE(win::DeleteFile(Folder() + "/copy.txt"));

    EXPECT_GT(win::GetDiskFreeBytes(Folder()), 0u);
    // Zero is the answer for a folder that cannot be queried.
    EXPECT_EQ(win::GetDiskFreeBytes(Folder() + "/missing"), 0u);
}

TEST(FileSystem, TreeRemovalNeverFollowsLinks)
{
    const std::string outside = Folder() + "/outside";
    std::filesystem::create_directories(outside);
    Touch(outside + "/keep.txt");
    const std::string tree = Folder() + "/tree";
    std::filesystem::create_directories(tree + "/sub/deeper");
    Touch(tree + "/sub/deeper/f.txt");
    Touch(tree + "/g.txt");
    std::filesystem::create_directory_symlink(outside, tree + "/sub/link");

    // A link to a folder is not a folder to remove.
    EXPECT_FALSE(win::RemoveFolderTree(tree + "/sub/link"));
    // The tree still holds sub/link here. Removal has to delete the link itself and not descend
    // into it, or keep.txt would be lost.
    EXPECT_TRUE(win::RemoveFolderTree(tree + "/"));
    EXPECT_FALSE(std::filesystem::exists(tree));
    EXPECT_TRUE(std::filesystem::exists(outside + "/keep.txt"));
    EXPECT_FALSE(win::RemoveFolderTree(tree));
}

TEST(FileSystem, ProgramAndDataFolders)
{
    EXPECT_EQ(win::GetProgramFolder(), Folder());
    // The variable sets the program folder, and its trailing slashes are dropped from the result.
    setenv("ZMO_PROGRAM_FOLDER", (Folder() + "//").c_str(), 1);
    EXPECT_EQ(win::GetProgramFolder(), Folder());
    unsetenv("ZMO_PROGRAM_FOLDER");
    // With the variable gone the folder comes from the running executable, which is why win_tests
    // must be found in it.
    const std::string executableFolder = win::GetProgramFolder();
    EXPECT_TRUE(std::filesystem::exists(executableFolder + "/win_tests")) << executableFolder;

    EXPECT_EQ(win::GetDefaultDataFolder(), Folder() + "/ZMDATA");
}

TEST(FileSystem, ErrorTexts)
{
    EXPECT_EQ(win::ErrorText(ENOENT), "No such file or directory");
    EXPECT_TRUE(win::HasErrorText(ENOENT));
    EXPECT_FALSE(win::HasErrorText(99999));
}

} // namespace
