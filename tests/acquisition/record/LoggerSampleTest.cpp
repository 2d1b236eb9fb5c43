#include "acquisition/record/LOGGER_SAMPLE.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<LOGGER_SAMPLE> FilledSample()
{
    auto sample = std::make_unique<LOGGER_SAMPLE>();
    std::memset(sample.get(), 0xA5, sizeof(LOGGER_SAMPLE));
    return sample;
}

TEST(LoggerSample, ClearZeroesHeadAndBothAreasAndSelectsTypedLayout)
{
    auto sample = FilledSample();
    sample->Clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(sample.get());
    for (std::size_t i = 0; i < sizeof(LOGGER_SAMPLE); ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    EXPECT_FALSE(sample->IsCountedLayout());
}

TEST(LoggerSample, FieldsLieAtTheirByteOffsets)
{
    auto sample = FilledSample();
    sample->time = 0x01020304;
    sample->milliseconds = 999;
    sample->count16 = -1;
    sample->values[0] = 0x11;
    sample->alarms[0] = 0x22;
    const auto* bytes = reinterpret_cast<const unsigned char*>(sample.get());
    EXPECT_EQ(bytes[0], 0x04); // little-endian seconds
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[4] | bytes[5] << 8, 999);
    EXPECT_EQ(bytes[6], 0xFF);
    EXPECT_EQ(bytes[16], 0x11);
    EXPECT_EQ(bytes[19216], 0x22);
}

TEST(LoggerSample, LayoutChoiceFollowsTheSixteenBitCount)
{
    struct Case {
        std::int16_t count16;
        bool counted;
    };
    const Case cases[] = { { 0, false }, { -1, true }, { 1, true }, { 400, true }, { -2, false }, { -32768, false } };
    LOGGER_SAMPLE sample;
    for (const Case& c : cases) {
        sample.count16 = c.count16;
        EXPECT_EQ(sample.IsCountedLayout(), c.counted) << c.count16;
    }
}

TEST(LoggerSample, CountedLayoutCountsStayInsideTheValueArea)
{
    struct Case {
        std::int16_t count16, count32, countFloat;
        int values16, values32, valuesFloat;
    };
    const Case cases[] = {
        { -1, 2, 1, 0, 2, 1 }, // no 16-bit values in this layout
        { 3, 2, 1, 3, 2, 1 }, { 9600, 0, 0, 9600, 0, 0 }, // exactly fills the area
        { 9600, 1, 1, 9600, 0, 0 }, // nothing beyond it
        { 32767, 5, 5, 9600, 0, 0 }, { 100, 4800, 10, 100, 4750, 0 },
        { 2, -7, 3, 2, 0, 3 }, // negative counts read as none
    };
    LOGGER_SAMPLE sample;
    for (const Case& c : cases) {
        sample.count16 = c.count16;
        sample.count32 = c.count32;
        sample.countFloat = c.countFloat;
        const LOGGER_SAMPLE::Counts counts = sample.GetCountedLayout();
        EXPECT_EQ(counts.values16, c.values16) << c.count16 << "," << c.count32 << "," << c.countFloat;
        EXPECT_EQ(counts.values32, c.values32) << c.count16 << "," << c.count32 << "," << c.countFloat;
        EXPECT_EQ(counts.valuesFloat, c.valuesFloat) << c.count16 << "," << c.count32 << "," << c.countFloat;
    }
}

TEST(LoggerSample, ValueAndAlarmAccessStaysInsideTheAreas)
{
    LOGGER_SAMPLE sample;
    sample.Clear();
    EXPECT_TRUE(sample.WriteValue<double>(19192, 1.5));
    double d = 0;
    EXPECT_TRUE(sample.ReadValue(19192, d));
    EXPECT_EQ(d, 1.5);
    EXPECT_FALSE(sample.WriteValue<double>(19193, 2.0));
    EXPECT_FALSE(sample.WriteValue<std::int16_t>(-2, 1));
    std::int32_t i = 7;
    EXPECT_FALSE(sample.ReadValue(19197, i));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(sample.alarms[0], 0); // nothing spilled into the alarm area

    sample.SetAlarmState(2399, 7, 3);
    EXPECT_EQ(sample.alarms[2399 * 8 + 7], 3);
    EXPECT_EQ(sample.GetAlarmState(2399, 7), 3);
    sample.SetAlarmState(2400, 0, 1);
    sample.SetAlarmState(0, 8, 1);
    EXPECT_EQ(sample.GetAlarmState(2400, 0), 0);
    EXPECT_EQ(sample.GetAlarmState(-1, 0), 0);
    EXPECT_EQ(sample.alarms[8], 0);
}

} // namespace
