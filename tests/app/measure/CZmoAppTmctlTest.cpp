#include "app/measure/CZmoApp.h"

#include "core/OperationLog.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/TmctlLibrary.h"
#include "support/Mx100TestLibraries.h"
#include "support/TestEnvironment.h"
#include "support/TmctlTestLibraries.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

class ZmoAppTmctl : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(zmotest::TestFolder());
        const std::string runtime = zmotest::TestFolder() + "/run";
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        win::testing::Reset();
        zmotest::PlaceTmctlLibraries();
        // The instrument build binds the MX100 libraries first.
        zmotest::PlaceMx100Libraries();
    }
    void TearDown() override { FreeTmctlLibrary(); }

    static void Start(CZmoApp& app) { app.SetArguments({ "-MW" + std::to_string(zmotest::UniqueInstanceNumber(20)) }); }
    static void End(CZmoApp& app)
    {
        if (app.GetMainWindow() != nullptr)
            app.GetMainWindow()->DestroyWindow();
        app.ExitInstance();
    }
};

TEST_F(ZmoAppTmctl, TheInstrumentBuildBindsTheLibraryAtStartAndFreesItAtExit)
{
    CZmoApp app(CZmoApp::Acquisition::Instruments);
    ASSERT_TRUE(app.IsDeviceTypeRegistered(12));
    Start(app);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(zmotest::TestFolder() + "/libtmctl.so", TmctlLibraryPath());
    const std::unique_ptr<CV4Logger> driver(app.CreateLogger(12));
    EXPECT_NE(nullptr, dynamic_cast<CWtSeries*>(driver.get()));
    End(app);
    EXPECT_EQ("", TmctlLibraryPath());
}

// The WT family is left out of the run; the other families start.
TEST_F(ZmoAppTmctl, WithoutTheUsbDriverLibraryTheWtFamilyIsLeftOutAndStartUpGoesOn)
{
    std::filesystem::remove(zmotest::TestFolder() + "/libYKMUSB.so");
    CZmoApp app(CZmoApp::Acquisition::Instruments);
    Start(app);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_FALSE(win::testing::MessageBoxes().empty());
    EXPECT_EQ("tmctl 読込 エラー\n\nYKMUSB.dll.DLL not exists.\n", win::testing::MessageBoxes().back().text);
    EXPECT_FALSE(app.IsDeviceTypeRegistered(12));
    EXPECT_TRUE(app.IsDeviceTypeRegistered(18));
    EXPECT_NE(nullptr, app.GetMainWindow());
    End(app);
}

TEST_F(ZmoAppTmctl, TheSimulatedBuildLoadsNothing)
{
    CZmoApp app;
    EXPECT_FALSE(app.IsDeviceTypeRegistered(12));
    Start(app);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ("", TmctlLibraryPath());
    End(app);
}

} // namespace
