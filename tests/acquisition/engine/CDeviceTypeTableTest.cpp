#include "acquisition/engine/CDeviceTypeTable.h"

#include "core/OperationLog.h"
#include "support/LogText.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drivers live in the acquisition library; these factories only give markers
// that are never used as drivers.
char g_marker;

CV4Logger* MarkerFactory()
{
    return reinterpret_cast<CV4Logger*>(&g_marker);
}

CV4Logger* FailingFactory()
{
    return nullptr;
}

TEST(DeviceTypeTable, KindsAreFoundInRegistrationOrder)
{
    const zmotest::OwnLogFile ownLog;
    CDeviceTypeTable table;
    table.Register(18, "SMARTDAC+", nullptr);
    table.Register(9, "MX100", MarkerFactory);
    table.Register(9, "second", FailingFactory);
    table.Register(12, "WT", FailingFactory);

    EXPECT_TRUE(table.IsDeviceTypeRegistered(18));
    EXPECT_FALSE(table.IsDeviceTypeRegistered(6));
    EXPECT_STREQ("MX100", table.Find(9)->Name);
    EXPECT_EQ(nullptr, table.Find(10));
    EXPECT_EQ(reinterpret_cast<CV4Logger*>(&g_marker), table.CreateDriver(9));
    EXPECT_EQ(nullptr, table.CreateDriver(18));
    EXPECT_EQ(nullptr, table.CreateDriver(12));
    EXPECT_EQ(nullptr, table.CreateDriver(6));
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_NE(std::string::npos, log.find("[18] SMARTDAC+"));
    EXPECT_NE(std::string::npos, log.find("[12] WT"));
    EXPECT_NE(std::string::npos, log.find("[6]"));
}

TEST(DeviceTypeTable, LongNamesAreCutToTheirField)
{
    CDeviceTypeTable table;
    table.Register(18, std::string(254, 'a') + "漢", nullptr);
    EXPECT_EQ(std::string(254, 'a'), table.Rows()[0].Name);
    EXPECT_EQ(sizeof(DEVICE_TYPE_INFO::Name), 256u);
}

} // namespace
