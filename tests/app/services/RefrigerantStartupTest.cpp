#include "RefrigerantApp.h"
#include "TestRefrigerantBinding.h"
#include "support/TestFiles.h"

#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>


namespace {

TEST(RefrigerantStartup, StartupBindsTheLibraryTheBitsAskFor)
{
    const TestRefrigerantBinding binding(zmotest::BuildFile(ZMO_REFPROP_TEST_FOLDER));
    RefrigerantApp app(kRefrigerantPropertiesOption);

    ASSERT_TRUE(app.InitInstance());

    EXPECT_TRUE(RefPropObj().m_loaded);
    ASSERT_FALSE(g_RefrigerantList.empty());
    bool listed = false;
    for (const RefrigerantEntry& entry : g_RefrigerantList)
        listed = listed || entry.fileName == app.GetDefaultRefrigerant();
    EXPECT_TRUE(listed);
    app.Close();
}

} // namespace
