#include "core/LayerLogRoute.h"

#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/kernel/LayerLog.h"

#include <gtest/gtest.h>

TEST(LayerLogRouteTest, LayerReportsReachTheOperationLogInCp932)
{
    SetLogFolder(zmotest::TestFolder());
    RouteLayerLogToOperationLog();
    win::LayerLog("sound: %s stays silent", "\xE8\xAD\xA6\xE5\xA0\xB1.wav"); // UTF-8 of the layer
    win::SetLayerLogSink(nullptr);
    const std::string text = ReadFileBytes(zmotest::TestFolder() + "/Log.txt");
    EXPECT_NE(std::string::npos, text.find("  sound: 警報.wav stays silent\r\n")) << text;
}
