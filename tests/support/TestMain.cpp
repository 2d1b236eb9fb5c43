#include "win/testing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

namespace zmotest {
void InstallTemporaryFolders();
}

namespace {

// Every test starts without the scripted answers, records and quit request an earlier one left.
class LayerScriptReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { win::testing::Reset(); }
};

} // namespace

int main(int argc, char** argv)
{
    // Qt draws offscreen in every test: no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TZ", "JST-9", 1);
    tzset();
    testing::InitGoogleTest(&argc, argv);
    zmotest::InstallTemporaryFolders();
    testing::UnitTest::GetInstance()->listeners().Append(new LayerScriptReset);
    return RUN_ALL_TESTS();
}
