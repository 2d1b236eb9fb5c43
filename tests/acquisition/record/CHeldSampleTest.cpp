#include "acquisition/record/CHeldSample.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<LOGGER_SAMPLE> ClearedSample()
{
    auto sample = std::make_unique<LOGGER_SAMPLE>();
    sample->Clear();
    return sample;
}

bool SameBytes(const LOGGER_SAMPLE& a, const LOGGER_SAMPLE& b)
{
    return std::memcmp(&a, &b, sizeof(LOGGER_SAMPLE)) == 0;
}

} // namespace

TEST(CHeldSample, HoldsWhatItsChannelsUseUpToTheLastByteThatIsNotZero)
{
    const struct {
        int channels;
        int lastValueByte; // -1 for none
        int lastAlarmByte;
        int valueLength;
        int alarmLength;
    } cases[] = {
        { 30, 119, -1, 120, 0 },
        { 30, 239, 8 * 29 + 7, 240, 240 },
        { 30, 240, 240, 0, 0 }, // past the instrument's channels: not held
        { 2400, 19199, 19199, 19200, 19200 },
        { 5000, 19199, 19199, 19200, 19200 },
        { 0, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        auto sample = ClearedSample();
        sample->time = 1'800'000'000;
        sample->milliseconds = 990;
        sample->count16 = -1;
        sample->count32 = 3;
        if (c.lastValueByte >= 0)
            sample->values[c.lastValueByte] = 0x5A;
        if (c.lastAlarmByte >= 0)
            sample->alarms[c.lastAlarmByte] = 2;
        const CHeldSample held(*sample, c.channels);
        EXPECT_EQ(held.GetValueLength(), c.valueLength) << c.channels << " " << c.lastValueByte;
        EXPECT_EQ(held.GetAlarmLength(), c.alarmLength) << c.channels << " " << c.lastAlarmByte;
        EXPECT_EQ(held.GetTime(), 1'800'000'000);
        EXPECT_EQ(held.GetMilliseconds(), 990);

        auto back = ClearedSample();
        std::memset(back.get(), 0xA5, sizeof(LOGGER_SAMPLE));
        held.CopyTo(*back);
        if (c.valueLength == 0 && c.lastValueByte >= 0)
            sample->values[c.lastValueByte] = 0;
        if (c.alarmLength == 0 && c.lastAlarmByte >= 0)
            sample->alarms[c.lastAlarmByte] = 0;
        EXPECT_TRUE(SameBytes(*back, *sample)) << "the whole record reads back, zero past what is held";
    }
}

TEST(CHeldSample, AWorkRecordIsClearedOnlyAsFarAsItsLastScanReached)
{
    auto wide = ClearedSample();
    for (int channel = 0; channel < 30; ++channel) {
        wide->WriteValue<std::int32_t>(channel * 4, channel + 1);
        wide->SetAlarmState(channel, 1, 3);
    }
    auto narrow = ClearedSample();
    narrow->WriteValue<std::int32_t>(0, 77);
    const CHeldSample wideHeld(*wide, 30);
    const CHeldSample narrowHeld(*narrow, 30);

    auto work = ClearedSample();
    CHeldSample::Extent extent { 0, 0 };
    wideHeld.CopyTo(*work, extent);
    EXPECT_TRUE(SameBytes(*work, *wide));
    EXPECT_EQ(extent.values, 29 * 4 + 1) << "up to the last byte of 30 that is not zero";
    EXPECT_EQ(extent.alarms, 29 * 8 + 2);
    narrowHeld.CopyTo(*work, extent);
    EXPECT_TRUE(SameBytes(*work, *narrow)) << "what the wide scan left is cleared";
    EXPECT_EQ(extent.values, 1);
    EXPECT_EQ(extent.alarms, 0);
}

TEST(CHeldSample, CopiesShareTheBytesAndKeepTheirOwnTime)
{
    auto sample = ClearedSample();
    sample->time = 100;
    sample->WriteValue<std::int32_t>(0, 12345);
    const CHeldSample held(*sample, 1);
    sample->WriteValue<std::int32_t>(0, 0); // the producer fills its record again
    CHeldSample stamped = held;
    stamped.SetTime(200, 10);

    std::int32_t value = 0;
    ASSERT_TRUE(stamped.ReadValue(0, value));
    EXPECT_EQ(value, 12345);
    EXPECT_EQ(held.GetTime(), 100);
    EXPECT_EQ(stamped.GetTime(), 200);
    EXPECT_EQ(stamped.GetMilliseconds(), 10);
    double beyond = 1.0;
    EXPECT_TRUE(held.ReadValue(100, beyond)) << "past the held bytes the area reads as zero";
    EXPECT_EQ(beyond, 0.0);
    EXPECT_FALSE(held.ReadValue(LOGGER_SAMPLE::kValueAreaSize - 2, value));
}

TEST(CHeldSample, ClearingForChannelsLeavesWhatTheyNeverUse)
{
    auto sample = ClearedSample();
    std::memset(sample.get(), 0xA5, sizeof(LOGGER_SAMPLE));
    CHeldSample::ClearFor(*sample, 30);
    EXPECT_EQ(sample->time, 0);
    EXPECT_EQ(sample->count16, 0);
    EXPECT_EQ(sample->values[239], 0);
    EXPECT_EQ(sample->values[240], 0xA5);
    EXPECT_EQ(sample->alarms[239], 0);
    EXPECT_EQ(sample->alarms[240], 0xA5);
    const CHeldSample held(*sample, 30);
    EXPECT_EQ(held.GetValueLength(), 0);
    EXPECT_EQ(held.GetAlarmLength(), 0);
}
