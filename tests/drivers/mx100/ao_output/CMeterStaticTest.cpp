#include "drivers/mx100/CMeterStatic.h"

#include "core/TextUtility.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/Image.h"
#include "win/testing.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The dial of a 200 x 160 meter: spacing 10, the scale rectangle 24 in from every side and 10 down.
constexpr int kCx = 100;
constexpr int kCy = 90;
constexpr int kW = 152;
constexpr int kS = 10;
constexpr double kPi = 3.14159265358979323846;

POINT At(double length, double degrees, double k)
{
    const double a = degrees * kPi / 180.0;
    return POINT { kCx + static_cast<int>(length * std::cos(a) / k), kCy - static_cast<int>(length * std::sin(a) / k) };
}

bool NearColour(const win::Image& image, POINT p, COLORREF colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.GetPixel(p.x + dx, p.y + dy) == colour)
                return true;
    return false;
}

class MeterTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create("parent", WS_OVERLAPPED, RECT { 0, 0, 260, 200 }, nullptr));
        ASSERT_TRUE(meter.Create("Static", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, RECT { 0, 0, 200, 160 }, &parent, 2942));
    }
    double Angle(double minimum, double maximum, double v) const
    {
        return 210.0 - (v - minimum) * 240.0 / std::fabs(maximum - minimum);
    }

    win::CWnd parent;
    CMeterStatic meter;
};

TEST_F(MeterTest, DrawsTicksLabelsAndNeedleWhereTheScaleGeometryPutsThem)
{
    struct Scale {
        double minimum;
        double maximum;
        int minorCount;
        std::vector<std::string> labels;
    };
    const std::vector<Scale> scales {
        { 0, 10, 5, { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" } },
        { 0, 4, 10, { "0", "0.4", "0.8", "1.2", "1.6", "2", "2.4", "2.8", "3.2", "3.6", "4" } },
    };
    for (const Scale& scale : scales) {
        SCOPED_TRACE(FormatText("%g .. %g", scale.minimum, scale.maximum));
        meter.SetRange(scale.minimum, scale.maximum);
        meter.SetValue(scale.maximum * 0.3);
        win::testing::TextRecorder recorder;
        const win::Image image = win::testing::RenderWindow(meter);
        const double step = (scale.maximum - scale.minimum) / 10;
        std::vector<std::string> labels;
        for (const win::testing::DrawnText& text : recorder.Texts()) {
            const int i = static_cast<int>(labels.size());
            labels.push_back(text.text);
            const int tw = text.rect.right - text.rect.left;
            const POINT anchor = At(kW + tw + 2 * kS, Angle(scale.minimum, scale.maximum, i * step), 2);
            EXPECT_NEAR(anchor.x, (text.rect.left + text.rect.right) / 2.0, 1.0) << text.text;
            EXPECT_NEAR(anchor.y, (text.rect.top + text.rect.bottom) / 2.0, 1.0) << text.text;
        }
        EXPECT_EQ(scale.labels, labels);
        for (int i = 0; i <= 10; ++i) {
            const double major = scale.minimum + i * step;
            const double angle = Angle(scale.minimum, scale.maximum, major);
            EXPECT_TRUE(NearColour(image, At(kW + kS, angle, 2), RGB(0, 0, 0))) << "outer end of tick " << i;
            EXPECT_TRUE(NearColour(image, At(kW - kS, angle, 2), RGB(0, 0, 0))) << "inner end of tick " << i;
            for (int j = 1; i < 10 && j < scale.minorCount; ++j) {
                const double minor = Angle(scale.minimum, scale.maximum, major + j * step / scale.minorCount);
                EXPECT_TRUE(NearColour(image, At(kW - kS * 3 / 4.0, minor, 2), RGB(0, 0, 0)))
                    << "minor tick " << j << " after " << i;
            }
        }
        if (scale.minorCount == 5) {
            const double between = Angle(scale.minimum, scale.maximum, step / 10);
            EXPECT_EQ(RGB(255, 255, 255), image.GetPixel(At(kW - kS * 3 / 4.0, between, 2).x, At(kW - kS * 3 / 4.0, between, 2).y))
                << "no tick halfway between two minor ticks";
        }
        const double needle = Angle(scale.minimum, scale.maximum, meter.GetValue());
        const POINT tip = At(kW - kS / 2, needle, 2.1);
        const POINT tail = At(kW - kS / 2, needle + 180, 5);
        EXPECT_EQ(tip.x, meter.GetNeedleTip().x);
        EXPECT_EQ(tip.y, meter.GetNeedleTip().y);
        EXPECT_EQ(tail.x, meter.GetNeedleTail().x);
        EXPECT_EQ(tail.y, meter.GetNeedleTail().y);
        EXPECT_TRUE(NearColour(image, At(40, needle, 1), RGB(255, 0, 0))) << "the needle between the hub and the tip";
        EXPECT_EQ(RGB(192, 192, 192), image.GetPixel(kCx, kCy)) << "the inner hub";
    }
}

TEST_F(MeterTest, KeepsTheValueWithinTheRangeAndMovesTheNeedleWithoutRepainting)
{
    meter.SetRange(0, 10);
    meter.SetValue(12);
    EXPECT_EQ(10, meter.GetValue());
    meter.SetValue(-1);
    EXPECT_EQ(0, meter.GetValue());
    meter.SetValue(8);
    meter.SetRange(0, 4);
    EXPECT_EQ(4, meter.GetValue()) << "a new range brings the value in";

    meter.SetRange(0, 10);
    meter.SetValue(2);
    win::testing::RenderWindow(meter);
    const POINT oldTip = meter.GetNeedleTip();
    meter.SetValue(8);
    meter.UpdateNeedle();
    const win::Image image = win::testing::RenderWindow(meter);
    // The moved needle reaches a little further: the update's dial is 4 pixels wider.
    const POINT tip = At(kW + 4 - kS, Angle(0, 10, 8), 2.1);
    EXPECT_EQ(tip.x, meter.GetNeedleTip().x);
    EXPECT_EQ(tip.y, meter.GetNeedleTip().y);
    EXPECT_TRUE(NearColour(image, At(40, Angle(0, 10, 8), 1), RGB(255, 0, 0)));
    EXPECT_NE(RGB(255, 0, 0), image.GetPixel(At(40, Angle(0, 10, 2), 1).x, At(40, Angle(0, 10, 2), 1).y))
        << "the old needle is erased";
    EXPECT_NE(oldTip.x, tip.x);
}

TEST_F(MeterTest, AnEmptyScaleLeavesTheNeedleAtTheStart)
{
    meter.SetRange(5, 5);
    meter.SetValue(7);
    win::testing::RenderWindow(meter);
    const POINT tip = At(kW - kS / 2, 210, 2.1);
    EXPECT_EQ(tip.x, meter.GetNeedleTip().x);
    EXPECT_EQ(tip.y, meter.GetNeedleTip().y);
}

} // namespace
