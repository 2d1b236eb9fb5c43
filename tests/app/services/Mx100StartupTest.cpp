#include "RefrigerantApp.h"

#include "app/services/Mx100LibraryHook.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A binding that only counts its calls and fails on request.
struct CountingBinding {
    static inline int loads = 0;
    static inline int unloads = 0;
    static inline bool fails = false;
    static inline std::string error;

    static bool Load()
    {
        ++loads;
        error = fails ? "DAQMX.DLL load error" : "";
        return !fails;
    }
    static void Unload() { ++unloads; }
    static const std::string& ErrorText() { return error; }
};

const Mx100LibraryHook kCountingHook { CountingBinding::Load, CountingBinding::Unload, CountingBinding::ErrorText };

class Mx100Startup : public testing::Test {
protected:
    void SetUp() override
    {
        CountingBinding::loads = 0;
        CountingBinding::unloads = 0;
        CountingBinding::fails = false;
        SetMx100LibraryHook(&kCountingHook);
    }
    void TearDown() override { SetMx100LibraryHook(nullptr); }
};

TEST_F(Mx100Startup, TheFirstKind9RowBindsOnceAndExitAlwaysUnbinds)
{
    struct Case {
        const char* what;
        int kind9Rows;
        int loads;
    };
    for (const Case& c : { Case { "no kind-9 row", 0, 0 }, Case { "two kind-9 rows", 2, 1 } }) {
        SCOPED_TRACE(c.what);
        SetUp();
        RefrigerantApp app(0);
        for (int row = 0; row < c.kind9Rows; ++row)
            app.RegisterDeviceType(9, "MX100", nullptr);

        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(c.loads, CountingBinding::loads);
        EXPECT_EQ(0, CountingBinding::unloads);
        app.Close();
        EXPECT_EQ(1, CountingBinding::unloads);
    }
}

TEST_F(Mx100Startup, AFailedBindingEndsStartupAfterItsBox)
{
    CountingBinding::fails = true;
    RefrigerantApp app(0);
    app.RegisterDeviceType(9, "MX100", nullptr);

    EXPECT_FALSE(app.InitInstance());

    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("MX100 読込 エラー\n\nDAQMX.DLL load error\n", win::testing::MessageBoxes()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK), win::testing::MessageBoxes()[0].type & 0xF);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    app.ExitInstance();
    EXPECT_EQ(1, CountingBinding::unloads);
}

} // namespace
