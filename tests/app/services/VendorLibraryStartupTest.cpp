#include "RefrigerantApp.h"

#include "acquisition/engine/VendorLibraryHook.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A binding that only counts its calls and fails on request; one per kind.
template <int Kind> struct CountingBinding {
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
    static void Reset()
    {
        loads = 0;
        unloads = 0;
        fails = false;
    }
};

using Mx100Binding = CountingBinding<9>;
using WtBinding = CountingBinding<12>;

const VendorLibraryHook kMx100Hook { Mx100Binding::Load, Mx100Binding::ErrorText, Mx100Binding::Unload,
    "MX100 読込 エラー\n\n%s\n" };
const VendorLibraryHook kWtHook { WtBinding::Load, WtBinding::ErrorText, WtBinding::Unload,
    "tmctl 読込 エラー\n\n%s\n" };

class VendorLibraryStartup : public testing::Test {
protected:
    void SetUp() override
    {
        Mx100Binding::Reset();
        WtBinding::Reset();
    }
};

TEST_F(VendorLibraryStartup, TheFirstKind9RowBindsOnceAndExitAlwaysUnbinds)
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
        app.RegisterVendorLibrary(9, kMx100Hook);
        for (int row = 0; row < c.kind9Rows; ++row)
            app.RegisterDeviceType(9, "MX100", nullptr);

        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(c.loads, Mx100Binding::loads);
        EXPECT_EQ(0, Mx100Binding::unloads);
        app.Close();
        EXPECT_EQ(1, Mx100Binding::unloads);
    }
}

TEST_F(VendorLibraryStartup, AFailedBindingEndsStartupAfterItsBox)
{
    Mx100Binding::fails = true;
    RefrigerantApp app(0);
    app.RegisterVendorLibrary(9, kMx100Hook);
    app.RegisterDeviceType(9, "MX100", nullptr);

    EXPECT_FALSE(app.InitInstance());

    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("MX100 読込 エラー\n\nDAQMX.DLL load error\n", win::testing::MessageBoxes()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK), win::testing::MessageBoxes()[0].type & 0xF);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    app.ExitInstance();
    EXPECT_EQ(1, Mx100Binding::unloads);
}

// One family's missing library leaves that family out of the run; the
// other families bind and start.
TEST_F(VendorLibraryStartup, AFailedBindingLeavesItsFamilyOutWhileTheOthersBindAndExitFreesAll)
{
    Mx100Binding::fails = true;
    RefrigerantApp app(0);
    app.RegisterVendorLibrary(9, kMx100Hook);
    app.RegisterVendorLibrary(12, kWtHook);
    app.RegisterDeviceType(12, "WT", nullptr);
    app.RegisterDeviceType(9, "MX100", nullptr);

    EXPECT_TRUE(app.InitInstance());

    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("MX100 読込 エラー\n\nDAQMX.DLL load error\n", win::testing::MessageBoxes()[0].text);
    EXPECT_EQ(1, WtBinding::loads);
    EXPECT_FALSE(app.IsDeviceTypeRegistered(9));
    EXPECT_TRUE(app.IsDeviceTypeRegistered(12));
    app.ExitInstance();
    EXPECT_EQ(1, Mx100Binding::unloads);
    EXPECT_EQ(1, WtBinding::unloads);
}

} // namespace
