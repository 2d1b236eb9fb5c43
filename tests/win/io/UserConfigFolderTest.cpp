/*
 * Checks that the configuration folder follows XDG_CONFIG_HOME as it changes, without its trailing
 * slashes, and becomes .config in the home folder once the variable is empty.
 */
#include "win/io/UserConfigFolder.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(UserConfigFolder, FollowsXdgConfigHomeElseHome)
{
    EXPECT_EQ(zmotest::TestFolder() + "/config", win::GetUserConfigFolder());
    ::setenv("XDG_CONFIG_HOME", (zmotest::TestFolder() + "/other//").c_str(), 1);
    EXPECT_EQ(zmotest::TestFolder() + "/other", win::GetUserConfigFolder());
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(zmotest::TestFolder() + "/.config", win::GetUserConfigFolder());
}
