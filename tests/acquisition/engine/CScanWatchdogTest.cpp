#include "acquisition/engine/CScanWatchdog.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One look of the tick thread: the time, and whether the instrument handed
// over a new scan since the last look.
struct WatchLook {
    DWORD nowMs;
    bool progressed;
};

struct StallCase {
    const char* name;
    DWORD intervalMs;
    std::vector<WatchLook> looks;
    // The look after which the instrument is reported, or -1 for none.
    int stalledAt;
    // How much faster than real time the acquisition clock runs.
    DWORD clockSpeed = 1;
};

class ScanWatchdogStall : public testing::TestWithParam<StallCase> {};

TEST_P(ScanWatchdogStall, ReportsOnlyASilenceLongerThanItsLimitOverSeveralLooks)
{
    const StallCase& c = GetParam();
    CScanWatchdog watchdog;
    watchdog.Begin(0, 0);
    int stalledAt = -1;
    for (std::size_t n = 0; n < c.looks.size(); ++n) {
        const WatchLook& look = c.looks[n];
        if (watchdog.IsStalled(0, look.progressed, c.intervalMs, look.nowMs, look.nowMs / c.clockSpeed)
            && stalledAt < 0)
            stalledAt = static_cast<int>(n);
    }
    EXPECT_EQ(c.stalledAt, stalledAt);
}

std::vector<WatchLook> QuietLooks(DWORD fromMs, DWORD stepMs, int count)
{
    std::vector<WatchLook> looks;
    for (int n = 1; n <= count; ++n)
        looks.push_back({ fromMs + stepMs * static_cast<DWORD>(n), false });
    return looks;
}

std::vector<WatchLook> Joined(std::vector<WatchLook> first, const std::vector<WatchLook>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

INSTANTIATE_TEST_SUITE_P(Silences, ScanWatchdogStall,
    testing::Values(
        // A second's interval: the minute is the limit; the look at 60 s is the 60th.
        StallCase { "QuietForAMinute", 1000, QuietLooks(0, 1000, 61), 59 },
        StallCase { "QuietJustUnderAMinute", 1000, QuietLooks(0, 1000, 59), -1 },
        // A scan now and then keeps it alive however long it runs.
        StallCase { "ScanEveryHalfMinute", 1000,
            Joined(Joined(QuietLooks(0, 1000, 30), { { 31000, true } }), QuietLooks(31000, 1000, 50)), -1 },
        // A long interval: five of its intervals.
        StallCase { "TenMinuteInterval", 600000, QuietLooks(0, 600000, 6), 4 },
        // One look after the clock jumped an hour (the PC slept) is no silence yet.
        StallCase { "ClockJumped", 1000, Joined({ { 3600000, false } }, { { 3601000, true } }), -1 },
        StallCase { "ClockJumpedThenQuiet", 1000, Joined({ { 3600000, false } }, QuietLooks(3600000, 1000, 4)), 4 },
        // A clock a hundred times faster than real time: twenty real seconds as well.
        StallCase { "FastClockMinute", 1000, QuietLooks(0, 1000, 100), -1, 100 },
        StallCase { "FastClockTwentyRealSeconds", 1000, QuietLooks(0, 1000, 2001), 1999, 100 }),
    [](const testing::TestParamInfo<StallCase>& info) { return std::string(info.param.name); });

TEST(ScanWatchdog, AStallIsReportedOnceThenCountsAfreshAndItsReasonIsTakenOnce)
{
    CScanWatchdog watchdog;
    watchdog.Begin(0, 0);
    int reports = 0;
    for (DWORD now = 1000; now <= 70000; now += 1000)
        reports += watchdog.IsStalled(2, false, 1000, now, now) ? 1 : 0;
    EXPECT_EQ(1, reports);
    EXPECT_EQ(CScanWatchdog::kNoNewScans, watchdog.TakeReason(2));
    EXPECT_EQ(CScanWatchdog::kLineFailed, watchdog.TakeReason(2)) << "a later line failure is a line failure";
    EXPECT_EQ(CScanWatchdog::kLineFailed, watchdog.TakeReason(1));

    watchdog.Restart(2, 200000, 200000);
    for (DWORD now = 201000; now <= 230000; now += 1000)
        EXPECT_FALSE(watchdog.IsStalled(2, false, 1000, now, now)) << "a restored instrument counts from its return";
    EXPECT_FALSE(watchdog.IsStalled(-1, false, 1000, 900000, 900000));
    EXPECT_FALSE(watchdog.IsStalled(CScanWatchdog::kMaxDevices, false, 1000, 900000, 900000));
}

TEST(ScanWatchdog, APolledInstrumentProgressesByTheScansItsReaderStored)
{
    CScanWatchdog watchdog;
    watchdog.Begin(0, 0);
    EXPECT_TRUE(watchdog.HasStoredMore(0, 3));
    EXPECT_FALSE(watchdog.HasStoredMore(0, 3));
    EXPECT_TRUE(watchdog.HasStoredMore(0, 4));
    watchdog.Begin(0, 0);
    EXPECT_TRUE(watchdog.HasStoredMore(0, 4)) << "a new measurement starts from nothing stored";
}

struct DroppedCase {
    const char* name;
    INT64 scanTime;
    INT64 pcTime;
    CScanWatchdog::Reason reason;
};

std::string WatchdogTestTime(INT64 time)
{
    const std::tm local = LocalTimeOf(time);
    return FormatText("%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour, local.tm_min, local.tm_sec);
}

class ScanWatchdogDropped : public testing::TestWithParam<DroppedCase> {};

TEST_P(ScanWatchdogDropped, TheFirstScanDroppedForItsTimeIsLoggedWithBothClocksAndAFarClockNamed)
{
    const DroppedCase& c = GetParam();
    const INT64 start = c.pcTime - 5;
    CScanWatchdog watchdog;
    watchdog.Begin(0, 0);
    watchdog.NoteDroppedForTime(0, c.scanTime, start, c.pcTime);
    watchdog.NoteDroppedForTime(0, c.scanTime + 1, start, c.pcTime + 1);
    bool stalled = false;
    for (DWORD now = 1000; now <= 61000 && !stalled; now += 1000)
        stalled = watchdog.IsStalled(0, false, 1000, now, now);
    ASSERT_TRUE(stalled);
    EXPECT_EQ(c.reason, watchdog.TakeReason(0));

    const std::string text = ReadFileBytes(GetLogFilePath());
    const std::string first = "1 台目のスキャン " + WatchdogTestTime(c.scanTime) + " を開始時刻 "
        + WatchdogTestTime(start) + " より前のものとして捨てました(PCの時計 "
        + WatchdogTestTime(c.pcTime) + ")";
    EXPECT_NE(std::string::npos, text.find(first)) << text;
    EXPECT_EQ(std::string::npos, text.find(WatchdogTestTime(c.scanTime + 1) + " を開始時刻"))
        << "only the first is logged";
}

INSTANTIATE_TEST_SUITE_P(Clocks, ScanWatchdogDropped,
    testing::Values(DroppedCase { "UnitClockHoursBehind", 1800000000 - 3 * 3600, 1800000000, CScanWatchdog::kClockFar },
        DroppedCase { "UnitClockSecondsBehind", 1800000000 - 20, 1800000000, CScanWatchdog::kNoNewScans }),
    [](const testing::TestParamInfo<DroppedCase>& info) { return std::string(info.param.name); });

} // namespace
