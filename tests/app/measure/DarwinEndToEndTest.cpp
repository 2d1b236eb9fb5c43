// A DARWIN unit measured end to end: saved through the device list, measured
// by the frame with the instrument engine over each medium, and the data file
// read back against the scans the simulated unit sent.

#include "acquisition/engine/DeviceKind.h"
#include "drivers/common/CommSettings.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinMedia.h"
#include "support/FastClock.h"
#include "support/InstrumentMeasurement.h"

#include <gtest/gtest.h>

#include <mutex>
#include <ostream>

namespace zmotest {
namespace {

constexpr int kUnitIntervalMs = 1000;
constexpr int kChannels = 10;
constexpr int kUnitScans = 5;

struct EndToEndRun {
    Kind medium;
    // Recorded scans per unit scan.
    int ratio;
    const char* name;
};

void PrintTo(const EndToEndRun& run, std::ostream* out)
{
    *out << run.name;
}

class DarwinEndToEnd : public InstrumentMeasurement, public testing::WithParamInterface<EndToEndRun> {
protected:
    void SetUp() override
    {
        InstrumentMeasurement::SetUp();
        app.RegisterDeviceType(DeviceKind::Darwin, "DARWIN", CreateDarwinDriver);
        medium = MakeMedium(GetParam().medium);
        const std::lock_guard<std::mutex> lock(medium->UnitLock());
        FitScanningModule(medium->Unit(), kChannels);
    }
    void TearDown() override
    {
        InstrumentMeasurement::TearDown();
        medium.reset();
    }

    // A driver of the device list on the medium's line.
    CV4Logger* SavedUnit()
    {
        CV4Logger* driver = CreateDarwinDriver();
        CommSettings settings;
        medium->Driver().GetCommSettings(settings);
        driver->SetCommSettings(settings);
        driver->SetPort(medium->Driver().GetPort());
        driver->SetInterval(kUnitIntervalMs / GetParam().ratio);
        driver->SetModuleType(0, 1);
        return driver;
    }

    FastClock clock { 2026, 4, 1, 9, 0, 0, 20 };
    DarwinTestHost host;
    std::unique_ptr<Medium> medium;
};

TEST_P(DarwinEndToEnd, TheDataFileHoldsTheScansTheUnitSent)
{
    const int ratio = GetParam().ratio;
    SaveCondition("Darwin", DeviceKind::Darwin, SavedUnit(), kUnitIntervalMs / ratio);
    OpenFrameOnInstruments();
    Measure("Darwin", "unit", (kUnitScans - 1) * ratio + 1);

    const Recorded recorded = ReadRecorded("unit");
    SentScans sent;
    {
        const std::lock_guard<std::mutex> lock(medium->UnitLock());
        for (const auto& [number, setting] : medium->Unit().stored)
            EXPECT_FALSE(setting.range.empty()) << number;
        EXPECT_EQ(static_cast<std::size_t>(kChannels), medium->Unit().stored.size()) << "the ranges were sent";
        for (const zmosim::DarwinSimSentScan& scan : medium->Unit().sent)
            sent[scan.timeMs].assign(scan.values.begin(), scan.values.end());
    }
    ExpectScansAsSent(
        recorded, [&](long long timeMs) { return ExpectedValues(sent, timeMs, kUnitIntervalMs); },
        kUnitIntervalMs / ratio, kChannels, (kUnitScans - 1) * ratio + 1);
}

INSTANTIATE_TEST_SUITE_P(Media, DarwinEndToEnd,
    testing::Values(EndToEndRun { Kind::Tcp, 1, "Tcp" }, EndToEndRun { Kind::Serial, 1, "Serial" },
        EndToEndRun { Kind::Gpib, 1, "Gpib" }, EndToEndRun { Kind::Tcp, 2, "TcpAtHalfTheInterval" }),
    [](const testing::TestParamInfo<EndToEndRun>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zmotest
