#include "app/measure/CZmoApp.h"

#include "acquisition/engine/CAllLogger.h"
#include "drivers/mx100/CMx100.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "drivers/mx100/Mx100Api.h"
#include "support/Mx100TestLibraries.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <sys/stat.h>

namespace {

// The measurement program with an MX100 row in its device-type table, as a
// build holding the family would register it.
class ZmoAppMx100 : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string runtime = zmotest::TestFolder() + "/run";
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        win::testing::Reset();
        m_app.SetArguments({ "-MW" + std::to_string(zmotest::UniqueInstanceNumber(20)) });
        m_app.RegisterDeviceType(9, "MX100", CreateMx100Driver);
    }
    void TearDown() override
    {
        if (m_app.GetMainWindow() != nullptr)
            m_app.GetMainWindow()->DestroyWindow();
        m_app.ExitInstance();
        zmotest::RemoveMx100Libraries();
    }

    void ExpectFamilyLeftOut(const std::string& text, const std::string& logged);

    CZmoApp m_app;
};

TEST_F(ZmoAppMx100, StartupBindsTheUnitLibrariesFromTheProgramFolderAndExitUnbindsThem)
{
    zmotest::PlaceMx100Libraries();

    ASSERT_TRUE(m_app.InitInstance());
    EXPECT_EQ(1, Mx100Available);
    EXPECT_TRUE(win::testing::MessageBoxes().empty());

    m_app.GetMainWindow()->DestroyWindow();
    m_app.ExitInstance();
    EXPECT_EQ(0, Mx100Available);
    EXPECT_FALSE(zmotest::IsLibraryMapped("libDAQMX.so"));
}

// The family leaves this run's table with its message and log line; the
// program starts with the other families, and a condition row of the family
// fails to open with the same message.
void ZmoAppMx100::ExpectFamilyLeftOut(const std::string& text, const std::string& logged)
{
    ASSERT_TRUE(m_app.InitInstance());

    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ(text, win::testing::MessageBoxes()[0].text);
    const std::string log = ReadFileBytes(zmotest::TestFolder() + "/Log.txt");
    EXPECT_NE(std::string::npos, log.find(logged + "\r\n")) << log;
    EXPECT_FALSE(m_app.IsDeviceTypeRegistered(9));
    EXPECT_TRUE(m_app.IsDeviceTypeRegistered(18));
    EXPECT_EQ(0, Mx100Available);
    EXPECT_FALSE(zmotest::IsLibraryMapped("libDAQMX.so"));
    EXPECT_FALSE(zmotest::IsLibraryMapped("libDAQMXInitComm.so"));

    CConditionInfoAll condition;
    condition.EnsureCondition();
    condition.GetCondition()->RecorderType = { 18, 9 };
    CAllLogger loggers;
    EXPECT_FALSE(m_app.InitConditionLoggers(&condition, &loggers));
    ASSERT_EQ(2u, win::testing::MessageBoxes().size());
    EXPECT_EQ(text, win::testing::MessageBoxes()[1].text);
    EXPECT_EQ(std::vector<int>({ 18, 9 }), condition.GetCondition()->RecorderType) << "never another family";
}

TEST_F(ZmoAppMx100, AMissingLibraryLeavesTheFamilyOutWithItsText)
{
    zmotest::RemoveMx100Libraries();
    ExpectFamilyLeftOut("MX100 読込 エラー\n\nDAQMX.DLL load error\n", "MX100 読込 エラー DAQMX.DLL load error");
}

TEST_F(ZmoAppMx100, ALibraryLackingAnEntryPointLeavesTheFamilyOutWithItsText)
{
    zmotest::PlaceMx100Libraries(zmotest::DaqmxWithoutSetSkipFolder());
    ExpectFamilyLeftOut("MX100 読込 エラー\n\nDAQMX.DLL address error setSKIPMX\n",
        "MX100 読込 エラー DAQMX.DLL address error setSKIPMX");
}

TEST(ZmoAppMx100Alone, WhenTheFamilyWithoutItsLibraryIsTheOnlyOneStartUpEnds)
{
    win::testing::Reset();
    zmotest::RemoveMx100Libraries();
    CVexa95App app;
    app.RegisterDeviceType(9, "MX100", CreateMx100Driver);
    app.RegisterVendorLibrary(9, Mx100StartupHook());
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("MX100 読込 エラー\n\nDAQMX.DLL load error\n", win::testing::MessageBoxes()[0].text);
    EXPECT_EQ(nullptr, app.GetMainWindow());
    app.ExitInstance();
}

} // namespace
