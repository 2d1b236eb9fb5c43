/*
 * Runs MoveDataFile on real files through a table of cases that differ in which files exist
 * beforehand and in whether replacing is allowed. Each case builds its folder, makes one move,
 * then checks the returned flag, the data file and the journal at both ends. Short distinct
 * contents show which file ended up at the target.
 */
#include "acquisition/files/DataFileUpkeep.h"

#include "acquisition/files/CSbdFile.h"
#include "support/DataFileFixture.h"
#include "support/TestEnvironment.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace datafile_fixture;

std::string Journal(const std::string& path)
{
    return CSbdFile::SettingsJournalPath(path);
}

} // namespace

// The journal holds the settings a crash left unwritten: it belongs to the
// file, and a journal left at the target would pass for the new file's.
TEST(DataFileUpkeep, AMovedDataFileTakesItsSettingsJournalAndDropsAStaleOneAtTheTarget)
{
    struct Case {
        const char* what;
        bool sourceJournal;
        bool targetJournal;
        bool targetExists;
        bool replace;
        bool moved;
        const char* targetJournalAfter; // nullptr: none
    };
    const Case cases[] = {
        { "journal goes along", true, false, false, false, true, "pending" },
        { "journal replaces a stale one", true, true, true, true, true, "pending" },
        { "a stale journal goes", false, true, true, true, true, nullptr },
        { "an existing target is kept", true, true, true, false, false, "stale" },
    };
    const std::string folder = zmotest::TestFolder() + "/upkeep";
    for (const Case& c : cases) {
        // Starting from an empty folder keeps one case's leftovers from deciding the next; a
        // "stale" journal left behind would spoil the first row's conditions.
        win::RemoveFolderTree(folder);
        ASSERT_TRUE(win::CreateFolders(folder));
        const std::string from = folder + "/a.SBD";
        const std::string to = folder + "/b.SBD";
        WriteFileBytes(from, "data a");
        if (c.sourceJournal)
            WriteFileBytes(Journal(from), "pending");
        if (c.targetExists)
            WriteFileBytes(to, "data b");
        if (c.targetJournal)
            WriteFileBytes(Journal(to), "stale");

        EXPECT_EQ(c.moved, MoveDataFile(from, to, c.replace)) << c.what;

        EXPECT_EQ(c.moved ? "data a" : "data b", ReadFileBytes(to)) << c.what;
        EXPECT_EQ(!c.moved, win::FileExists(from)) << c.what;
        // A refused move must leave the source journal in place, as in the last row; after a
        // successful move it must be gone, or a later file under the old name would inherit it.
        EXPECT_EQ(!c.moved && c.sourceJournal, win::FileExists(Journal(from))) << c.what;
        if (c.targetJournalAfter != nullptr) {
            EXPECT_EQ(c.targetJournalAfter, ReadFileBytes(Journal(to))) << c.what;
        } else {
            EXPECT_FALSE(win::FileExists(Journal(to))) << c.what;
        }
    }
}
