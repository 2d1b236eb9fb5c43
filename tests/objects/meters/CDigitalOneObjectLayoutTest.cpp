#include "objects/meters/CDigitalOneObject.h"

#include "MeterTestApp.h"
#include "objects/meters/DigitalValueText.h"
#include "support/RectText.h"

#include <gtest/gtest.h>

#include <climits>

using metertest::MeterTestApp;

namespace {

// 200 x 60 with the default fonts of height -16 and lengths: W = 32, 320, 80, 64, 32; pen width 1, margin 12.
const RECT kOneObjectLayoutPlace { 10, 20, 210, 80 };
const RECT kEmpty {};

} // namespace

TEST(CDigitalOneObjectLayout, TheFieldRectanglesOfEachLayout)
{
    const struct {
        const char* what;
        int dispType;
        digital_one::PerField<int> shown;
        digital_one::PerField<RECT> rects;
    } cases[] = {
        { "one row, as placed", 0, { 1, 1, 0, 1, 1 },
            { RECT { 11, 20, 55, 80 }, RECT { 55, 20, 89, 80 }, kEmpty, RECT { 89, 20, 165, 80 },
                RECT { 165, 20, 209, 80 } } },
        { "one row, the value alone", 0, { 0, 0, 0, 1, 0 }, { kEmpty, kEmpty, kEmpty, RECT { 10, 20, 209, 80 }, kEmpty } },
        { "one row, all five", 0, { 1, 1, 1, 1, 1 },
            { RECT { 11, 20, 55, 80 }, RECT { 55, 20, 10, 80 }, RECT { 10, 20, 89, 80 }, RECT { 89, 20, 165, 80 },
                RECT { 165, 20, 209, 80 } } },
        { "two rows, all five", 1, { 1, 1, 1, 1, 1 },
            { RECT { 11, 21, 55, 50 }, RECT { 55, 21, 209, 50 }, RECT { 11, 50, 89, 79 }, RECT { 89, 50, 165, 79 },
                RECT { 165, 50, 209, 79 } } },
        { "two rows, the tag beside the number", 1, { 1, 0, 1, 1, 1 },
            { RECT { 11, 21, 55, 50 }, kEmpty, RECT { 55, 21, 209, 50 }, RECT { 11, 50, 165, 79 },
                RECT { 165, 50, 209, 79 } } },
        { "three rows, number and tag: the unit beside the value", 2, { 1, 0, 1, 1, 1 },
            { RECT { 11, 21, 209, 40 }, kEmpty, RECT { 11, 41, 209, 61 }, RECT { 11, 61, 165, 80 },
                RECT { 165, 61, 209, 80 } } },
        { "three rows, the number alone: the unit below the value", 2, { 1, 0, 0, 1, 1 },
            { RECT { 11, 21, 209, 40 }, kEmpty, kEmpty, RECT { 11, 41, 209, 61 }, RECT { 11, 61, 209, 80 } } },
        { "four rows", 3, { 1, 1, 1, 1, 1 },
            { RECT { 11, 21, 209, 35 }, RECT { 11, 35, 209, 50 }, RECT { 11, 50, 209, 65 }, RECT { 11, 65, 165, 79 },
                RECT { 165, 65, 209, 79 } } },
        { "four rows without the unit", 3, { 1, 1, 1, 1, 0 },
            { RECT { 11, 21, 209, 35 }, RECT { 11, 35, 209, 50 }, RECT { 11, 50, 209, 65 }, RECT { 11, 65, 209, 79 },
                kEmpty } },
        { "no such layout", 4, { 1, 1, 1, 1, 1 }, { kEmpty, kEmpty, kEmpty, kEmpty, kEmpty } },
    };
    MeterTestApp app({ "T1" });
    for (const auto& c : cases) {
        CDigitalOneObject object;
        object.DispType = c.dispType;
        object.Disp = c.shown;
        object.Prepare(&kOneObjectLayoutPlace);
        for (int f = 0; f < digital_one::kFieldCount; ++f)
            EXPECT_EQ(zmotest::RectText(c.rects[f]), zmotest::RectText(object.GetFieldRect(f)))
                << c.what << ", field " << f;
    }
}

// The frame's pen takes its width off every edge; a stored length of any size stays inside the object.
TEST(CDigitalOneObjectLayout, WideFramesAndHugeLengthsStayInsideTheObject)
{
    MeterTestApp app({ "T1" });
    CDigitalOneObject framed;
    framed.WakuType = 3;
    framed.DispType = 3;
    framed.Prepare(&kOneObjectLayoutPlace);
    EXPECT_EQ(
        zmotest::RectText(RECT { 13, 23, 207, 35 }), zmotest::RectText(framed.GetFieldRect(digital_one::kNumber)));
    EXPECT_EQ(zmotest::RectText(RECT { 163, 65, 207, 77 }), zmotest::RectText(framed.GetFieldRect(digital_one::kUnit)));

    for (int type = 0; type < 4; ++type) {
        CDigitalOneObject huge;
        huge.DispType = type;
        huge.Disp = { 1, 1, 1, 1, 1 };
        huge.DataLength = { INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX };
        huge.LogFont[digital_one::kNumber].lfHeight = INT_MIN;
        huge.Prepare(&kOneObjectLayoutPlace);
        for (int f = 0; f < digital_one::kFieldCount; ++f) {
            const RECT& r = huge.GetFieldRect(f);
            EXPECT_TRUE(r.left >= kOneObjectLayoutPlace.left && r.right <= kOneObjectLayoutPlace.right
                && r.top >= kOneObjectLayoutPlace.top && r.bottom <= kOneObjectLayoutPlace.bottom)
                << "layout " << type << ", field " << f << ": " << zmotest::RectText(r);
        }
    }
}

TEST(CDigitalOneObjectLayout, TheValueTextByStatusAndNotation)
{
    const struct {
        WORD raw;
        const char* text;
    } statuses[] = {
        { 1234, " 12.34" },
        { 0x8002, " SKIP " },
        { 0x7F7F, " XXXXXX " },
        { 0x8005, "   --   " },
        { 0x7FFF, " ******" },
        { 0x8001, " ******" },
    };
    MeterTestApp app({ "T1" });
    CDigitalOneObject object;
    object.Prepare(&kOneObjectLayoutPlace);
    for (const auto& c : statuses) {
        app.SetRaw(0, c.raw);
        EXPECT_EQ(c.text, object.GetFieldText(digital_one::kValue)) << c.raw;
    }

    const struct {
        double value;
        int digits;
        const char* text;
    } exponents[] = {
        { 0.000123, 1, " 1.2E-04" },
        { 0.0, 1, " 0.0E+00" },
        { 12345.678, 2, " 1.23E+04" },
        { -0.5, 0, " -5E-01" },
        { 1e-100, 1, " 1.0E-100" },
    };
    MeterTestApp reals({ "T1" }, true);
    CDigitalOneObject exponent;
    exponent.IndexDisp = 1;
    exponent.Prepare(&kOneObjectLayoutPlace);
    for (const auto& c : exponents) {
        exponent.IndexDispFlp = c.digits;
        reals.SetValue(0, c.value);
        EXPECT_EQ(c.text, exponent.GetFieldText(digital_one::kValue)) << c.value;
    }
}

TEST(CDigitalOneObjectLayout, TheExponentIsRewrittenWhateverTheLibraryWrites)
{
    EXPECT_EQ(" 1.5E+07", DigitalValueText(0, 1.5e7, 2, true, 1));
    EXPECT_EQ(" 2.50", DigitalValueText(0, 2.5, 2, false, 1));
    EXPECT_EQ(" SKIP ", DigitalValueText(3, 2.5, 2, true, 1));
    EXPECT_EQ(" 1.500000000000000E+00", DigitalValueText(0, 1.5, 2, true, INT_MAX)) << "a digit count from a file";
}
