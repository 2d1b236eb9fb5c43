#include "drivers/dx_plc/ControllerWordScaling.h"

#include "drivers/dx_plc/CMelsecRangeInfo.h"
#include "drivers/dx_plc/CPMPPlcRangeInfo.h"

#include <gtest/gtest.h>

namespace {

struct ScalingCase {
    const char* what;
    double rangeMin, rangeMax;
    int decimals;
    double scaleMin, scaleMax; // as typed
    double raw;
    int bits;
    bool fits;
    long long word;
};

// The limits typed with their decimals, stored as the channel pages store them.
void TypeLimits(CRangeInfo& record, const ScalingCase& c)
{
    record.SetRangeDecimals(0);
    record.SetRangeMin(c.rangeMin);
    record.SetRangeMax(c.rangeMax);
    record.SetScaleDecimals(c.decimals);
    record.SetScaleMin(c.scaleMin);
    record.SetScaleMax(c.scaleMax);
}

TEST(ControllerWordScaling, BothFamiliesGiveTheWordTheTypedScalingSaysRoundedToTheNearest)
{
    const ScalingCase cases[] = {
        { "defaults of a MELSEC channel", -30000, 30000, 2, -300, 300, 123, 16, true, 123 },
        { "defaults of an MP channel", -20000, 20000, 0, -20000, 20000, -1, 16, true, -1 },
        { "12.5 at one decimal", 0, 100, 1, 0, 12.5, 100, 16, true, 125 },
        { "half of it", 0, 100, 1, 0, 12.5, 50, 16, true, 63 },
        { "a third rounds down", 0, 3, 0, 0, 1, 1, 16, true, 0 },
        { "two thirds round up", 0, 3, 0, 0, 1, 2, 16, true, 1 },
        { "a negative half away from zero", 0, 10, 0, 0, 1, -5, 16, true, -1 },
        { "an offset output", 4000, 20000, 2, -50, 150, 12000, 16, true, 5000 },
        { "past 16 bits", 0, 1, 0, 0, 40000, 1, 16, false, 0 },
        { "within 32 bits", 0, 1, 0, 0, 40000, 1, 32, true, 40000 },
    };
    for (const ScalingCase& c : cases) {
        CMelsecRangeInfo melsec;
        CPMPPlcRangeInfo mp;
        for (CRangeInfo* record : { static_cast<CRangeInfo*>(&melsec), static_cast<CRangeInfo*>(&mp) }) {
            TypeLimits(*record, c);
            long long word = 0;
            ASSERT_EQ(c.fits, ScaleControllerWord(*record, c.raw, c.bits, word)) << c.what;
            if (c.fits) {
                EXPECT_EQ(c.word, word) << c.what;
            }
        }
    }
}

} // namespace
