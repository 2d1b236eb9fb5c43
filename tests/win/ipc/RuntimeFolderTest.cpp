/*
 * Checks which folder win::UserRuntimeFolder falls back to without XDG_RUNTIME_DIR. It first takes
 * a name made from the user id, then the test spoils that folder and expects a new private one,
 * which later calls keep returning.
 */
#include "support/TestEnvironment.h"
#include "win/ipc/RuntimeFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsPrivateFolderOfThisUser(const std::string& folder)
{
    // lstat does not follow links, so a link to a private folder does not pass as one.
    struct stat info { };
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
        && (info.st_mode & 0777) == 0700;
}

} // namespace

TEST(RuntimeFolder, AFallbackFolderThatIsNotThisUsersOwnIsLeftForAFreshOne)
{
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", zmotest::TestFolder().c_str(), 1);
    const std::string shared = zmotest::TestFolder() + "/zelmora-" + std::to_string(geteuid());
    EXPECT_EQ(shared, win::UserRuntimeFolder());
    EXPECT_TRUE(IsPrivateFolderOfThisUser(shared));

    // Another user's (root can hand it over), or one others may enter.
    const bool root = geteuid() == 0;
    // Only root can give a folder away; any other user opens up the mode instead. Either change
    // must make the folder unacceptable.
    ASSERT_EQ(0, root ? chown(shared.c_str(), 65534, 65534) : chmod(shared.c_str(), 0755));
    const std::string fresh = win::UserRuntimeFolder();
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(shared, fresh);
    EXPECT_EQ(0u, fresh.rfind(shared + "-", 0)) << fresh;
    EXPECT_TRUE(IsPrivateFolderOfThisUser(fresh));

    // The shared folder is made acceptable again, so a repeated choice would return to it.
    ASSERT_EQ(0, root ? chown(shared.c_str(), 0, 0) : 0);
    ASSERT_EQ(0, chmod(shared.c_str(), 0700));
    EXPECT_EQ(fresh, win::UserRuntimeFolder()) << "the same folder for the whole process";
}
