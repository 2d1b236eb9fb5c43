#include "app/services/CVexa95App.h"
#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// The measurement build's application with the refrigerant option bits of a build that asks for them.
class RefrigerantApp : public CVexa95App {
public:
    explicit RefrigerantApp(UINT bits) { SetOptionBits(bits); }
    win::CSingleDocTemplate* CreateDocTemplate() override
    {
        return new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new CMainFrameExt; }, [] { return new CZmoView; });
    }
};

TEST(RefrigerantStartup, StartupBindsTheLibraryTheBitsAskFor)
{
    setenv("RPPrefix", ZMO_REFPROP_TEST_FOLDER, 1);
    RefrigerantApp app(kRefrigerantPropertiesOption);
    app.SetArguments({ "-MW" + std::to_string(getpid() % 100000 + 1) });

    ASSERT_TRUE(app.InitInstance());

    EXPECT_TRUE(RefPropObj().m_loaded);
    ASSERT_FALSE(g_RefrigerantList.empty());
    bool listed = false;
    for (const RefrigerantEntry& entry : g_RefrigerantList)
        listed = listed || entry.fileName == app.GetDefaultRefrigerant();
    EXPECT_TRUE(listed);
    app.m_pMainWnd->SendMessage(CMainFrame::kCloseRequest);
    win::testing::PumpMessages(50);
    app.ExitInstance();
    unsetenv("RPPrefix");
}

} // namespace
