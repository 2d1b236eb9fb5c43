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

#include <cmath>
#include <map>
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

using SentScans = std::map<long long, std::vector<short>>;

// The words a scan at timeMs carries: the unit's own scan, or between two
// of them the share of the way from the earlier, truncated toward zero, and
// zeros just before the first, which has no scan to start from; empty when
// the unit sent no such scan.
std::vector<short> ExpectedWords(const SentScans& sent, long long timeMs)
{
    const auto later = sent.lower_bound(timeMs);
    if (later == sent.end())
        return {};
    if (later->first == timeMs)
        return later->second;
    if (later == sent.begin())
        return later->first - timeMs < kUnitIntervalMs ? std::vector<short>(later->second.size(), 0)
                                                       : std::vector<short>();
    const auto earlier = std::prev(later);
    if (later->first - earlier->first != kUnitIntervalMs)
        return {};
    const double share = static_cast<double>(timeMs - earlier->first) / kUnitIntervalMs;
    std::vector<short> words;
    for (std::size_t channel = 0; channel < earlier->second.size(); ++channel) {
        const double from = earlier->second[channel];
        words.push_back(static_cast<short>(std::trunc(from + (later->second[channel] - from) * share)));
    }
    return words;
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
            sent[scan.timeMs] = scan.values;
    }
    ASSERT_GE(recorded.decimals.size(), static_cast<std::size_t>(kChannels));
    ASSERT_GE(recorded.scans.size(), static_cast<std::size_t>((kUnitScans - 1) * ratio + 1));
    const std::vector<CGetBuffer>& scans = recorded.scans;
    const long long stepMs = kUnitIntervalMs / ratio;
    for (std::size_t index = 0; index < scans.size(); ++index) {
        const long long timeMs = scans[index].GetTimeMs();
        if (index > 0) {
            EXPECT_EQ(scans[index - 1].GetTimeMs() + stepMs, timeMs) << index;
        }
        const auto words = ExpectedWords(sent, timeMs);
        if (words.empty()) {
            ADD_FAILURE() << "a scan the unit did not send: " << timeMs;
            continue;
        }
        for (int channel = 0; channel < kChannels; ++channel) {
            const double scale = std::pow(10.0, recorded.decimals[channel]);
            EXPECT_EQ(words[channel], std::lround(scans[index].GetChannelValue(channel) * scale))
                << "scan " << index << " channel " << channel + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Media, DarwinEndToEnd,
    testing::Values(EndToEndRun { Kind::Tcp, 1, "Tcp" }, EndToEndRun { Kind::Serial, 1, "Serial" },
        EndToEndRun { Kind::Gpib, 1, "Gpib" }, EndToEndRun { Kind::Tcp, 2, "TcpAtHalfTheInterval" }),
    [](const testing::TestParamInfo<EndToEndRun>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zmotest
