#include "Mx100UnitFixture.h"

#include "core/OperationLog.h"
#include "support/LogText.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace zmotest;

bool AnyPointerBound()
{
    bool bound = false;
#define ZMO_CHECK_BOUND(result, name, parameters) bound = bound || daqmx::name != nullptr;
    ZMO_DAQMX_ENTRY_POINTS(ZMO_CHECK_BOUND)
    ZMO_DAQMX_INIT_COMM_ENTRY_POINTS(ZMO_CHECK_BOUND)
#undef ZMO_CHECK_BOUND
    return bound;
}

class Mx100Binding : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(TestFolder()); }
    void TearDown() override
    {
        UnloadMx100Api();
        RemoveMx100Libraries();
    }
};

TEST_F(Mx100Binding, BindsAllEntryPointsAndUnbindsThemAgain)
{
    PlaceMx100Libraries();

    ASSERT_TRUE(LoadMx100Api()) << Mx100ApiError;

    EXPECT_EQ(1, Mx100Available);
    EXPECT_TRUE(Mx100ApiError.empty());
#define ZMO_EXPECT_BOUND(result, name, parameters) EXPECT_NE(nullptr, daqmx::name) << #name;
    ZMO_DAQMX_ENTRY_POINTS(ZMO_EXPECT_BOUND)
    ZMO_DAQMX_INIT_COMM_ENTRY_POINTS(ZMO_EXPECT_BOUND)
#undef ZMO_EXPECT_BOUND
    EXPECT_NE(0, daqmx::setSKIPMX(nullptr, 1)) << "a call no operation makes answers that it is not provided";

    UnloadMx100Api();
    EXPECT_EQ(0, Mx100Available);
    EXPECT_FALSE(AnyPointerBound());
    EXPECT_FALSE(IsLibraryMapped("libDAQMX.so"));
    EXPECT_FALSE(IsLibraryMapped("libDAQMXInitComm.so"));
}

TEST_F(Mx100Binding, EveryFailureUnbindsBothLibrariesAndSaysWhy)
{
    struct Case {
        const char* what;
        std::string daqmxFolder;
        bool withDaqmx;
        bool withInitComm;
        const char* text;
    };
    const Case cases[] = {
        { "no DAQMX", "", false, true, "DAQMX.DLL load error" },
        { "DAQMX without setSKIPMX", DaqmxWithoutSetSkipFolder(), true, true, "DAQMX.DLL address error setSKIPMX" },
        { "no DAQMXInitComm", "", true, false, "DAQMXInitComm.DLL load error" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceMx100Libraries(c.daqmxFolder, c.withInitComm);
        if (!c.withDaqmx)
            std::filesystem::remove(TestFolder() + "/libDAQMX.so");

        EXPECT_FALSE(LoadMx100Api());

        EXPECT_EQ(c.text, Mx100ApiError);
        EXPECT_NE(std::string::npos, zmotest::LogText().find(c.text));
        EXPECT_EQ(0, Mx100Available);
        EXPECT_FALSE(AnyPointerBound());
        EXPECT_FALSE(IsLibraryMapped("libDAQMX.so"));
        EXPECT_FALSE(IsLibraryMapped("libDAQMXInitComm.so"));
    }
}

TEST_F(Mx100Binding, ASecondLoadAnswersAtOnceAndOneAfterAFailureStartsAgain)
{
    PlaceMx100Libraries(DaqmxWithoutSetSkipFolder());
    ASSERT_FALSE(LoadMx100Api());

    PlaceMx100Libraries();
    ASSERT_TRUE(LoadMx100Api()) << "after a failure a new call loads again";
    RemoveMx100Libraries();
    EXPECT_TRUE(LoadMx100Api()) << "bound already: nothing is looked for";
    EXPECT_TRUE(Mx100ApiError.empty());
    EXPECT_EQ(1, Mx100Available);
}

} // namespace
