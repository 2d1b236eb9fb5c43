/*
 * Loads the maths library, calls a function found by name, and checks that unknown names and
 * missing files give a null or false result with no crash.
 */
#include "win/system/DynamicLibrary.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(DynamicLibrary, BindsFunctionsByNameAndReportsMissingOnes)
{
    win::DynamicLibrary library;
    ASSERT_TRUE(library.Load("libm.so.6")) << library.LastError();
    // Symbol gives a bare address, so the cast has to match the real signature of cos.
    auto* cosine = reinterpret_cast<double (*)(double)>(library.Symbol("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.Symbol("NoSuchFunction"), nullptr);
    library.Free();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Symbol("cos"), nullptr);
}

TEST(DynamicLibrary, MissingFileFailsWithAnError)
{
    win::DynamicLibrary library;
    EXPECT_FALSE(library.Load(zmotest::TestFolder() + "/libNothing.so"));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(library.LastError().empty());
}

} // namespace
