#include "app/measure/CZmoApp.h"

#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/Mx100Api.h"
#include "support/Mx100TestLibraries.h"
#include "support/TestEnvironment.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>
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

TEST_F(ZmoAppMx100, ALibraryMissingOrLackingAnEntryPointEndsStartupWithItsText)
{
    struct Case {
        const char* name;
        bool placed;
        const char* text;
    };
    for (const Case& c : { Case { "missing", false, "MX100 読込 エラー\n\nDAQMX.DLL load error\n" },
             Case { "lacking", true, "MX100 読込 エラー\n\nDAQMX.DLL address error setSKIPMX\n" } }) {
        SCOPED_TRACE(c.name);
        win::testing::Reset();
        zmotest::RemoveMx100Libraries();
        if (c.placed)
            zmotest::PlaceMx100Libraries(zmotest::DaqmxWithoutSetSkipFolder());

        EXPECT_FALSE(m_app.InitInstance());

        ASSERT_EQ(1u, win::testing::MessageBoxes().size());
        EXPECT_EQ(c.text, win::testing::MessageBoxes()[0].text);
        EXPECT_EQ(nullptr, m_app.GetMainWindow());
        EXPECT_EQ(0, Mx100Available);
        EXPECT_FALSE(zmotest::IsLibraryMapped("libDAQMX.so"));
        EXPECT_FALSE(zmotest::IsLibraryMapped("libDAQMXInitComm.so"));
    }
}

} // namespace
