#include "core/PointerHook.h"
#include "support/TestFiles.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

void InstallLibrary(const char* built)
{
    std::filesystem::copy_file(
        built, zmotest::TestFolder() + "/libPointerHook.so", std::filesystem::copy_options::overwrite_existing);
}

TEST(PointerHook, MissingLibraryFailsAndALaterCallTriesAgain)
{
    EXPECT_FALSE(LoadPointerHookLibrary());
    EXPECT_EQ(GetPointerHookStart(), nullptr);
    InstallLibrary(zmotest::BuildFile(POINTER_HOOK_STAND_IN));
    ASSERT_TRUE(LoadPointerHookLibrary());
    UnloadPointerHookLibrary();
}

TEST(PointerHook, LoadsBindsAndUnloads)
{
    InstallLibrary(zmotest::BuildFile(POINTER_HOOK_STAND_IN));
    ASSERT_TRUE(LoadPointerHookLibrary());
    EXPECT_TRUE(LoadPointerHookLibrary());
    ASSERT_NE(GetPointerHookStart(), nullptr);
    int window = 0;
    EXPECT_NE(GetPointerHookStart()(&window), 0);
    EXPECT_NE(GetIsPointerHook()(), 0);
    GetPointerHookEnd()();
    EXPECT_EQ(GetIsPointerHook()(), 0);
    UnloadPointerHookLibrary();
    EXPECT_EQ(GetPointerHookStart(), nullptr);
    EXPECT_EQ(GetIsPointerHook(), nullptr);
}

TEST(PointerHook, LibraryWithoutAllFunctionsIsNotKept)
{
    InstallLibrary(zmotest::BuildFile(POINTER_HOOK_INCOMPLETE));
    EXPECT_FALSE(LoadPointerHookLibrary());
    EXPECT_EQ(GetPointerHookStart(), nullptr);
    EXPECT_EQ(GetPointerHookEnd(), nullptr);
}

} // namespace
