#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace zmotest {
void InstallTemporaryFolders();
}

int main(int argc, char** argv)
{
    // Qt draws offscreen in every test: no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TZ", "JST-9", 1);
    testing::InitGoogleTest(&argc, argv);
    zmotest::InstallTemporaryFolders();
    return RUN_ALL_TESTS();
}
