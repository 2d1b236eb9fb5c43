#include "drivers/wt/CWt1800HarmInfo.h"
#include "drivers/wt/CWt1800MotorInfo.h"
#include "drivers/wt/CWtSeriesRangeInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(WtRecords, TheChannelRecordKeepsItsLimitsAsRealsAndItsItemText)
{
    struct Case {
        const char* name;
        std::function<void(CWtSeriesRangeInfo&)> change;
        std::function<void(const CWtSeriesRangeInfo&)> check;
    };
    const Case cases[] = {
        { "new", [](CWtSeriesRangeInfo&) {},
            [](const CWtSeriesRangeInfo& r) {
                EXPECT_EQ(100.0, r.GetRangeMax());
                EXPECT_EQ(100.0, r.GetScaleMax());
                EXPECT_EQ(-100.0, r.GetRangeMin());
                EXPECT_EQ(-100.0, r.GetScaleMin());
                EXPECT_EQ(4, r.GetRangeDecimals());
                EXPECT_EQ(4, r.GetEffectiveDecimals());
                EXPECT_EQ("None", r.Mode);
                EXPECT_EQ("NONE", r.Function);
                EXPECT_EQ(12, r.LoggerType);
                EXPECT_EQ(0, r.LoggerChannel);
                EXPECT_EQ(-1000000, r.RangeMin);
                EXPECT_EQ(1000000, r.RangeMax);
                EXPECT_EQ(255u, r.AlarmColor[3]);
            } },
        { "scale minimum is the range minimum", [](CWtSeriesRangeInfo& r) { r.SetScaleMin(5.0); },
            [](const CWtSeriesRangeInfo& r) { EXPECT_EQ(5.0, r.GetRangeMin()); } },
        { "no scaling by decimals", [](CWtSeriesRangeInfo& r) { r.SetRangeMax(123.456789); },
            [](const CWtSeriesRangeInfo& r) {
                EXPECT_EQ(123.456789, r.GetRangeMax());
                EXPECT_EQ(1000000, r.RangeMax);
            } },
        { "negative decimals read 0", [](CWtSeriesRangeInfo& r) { r.SetRangeDecimals(-2); },
            [](const CWtSeriesRangeInfo& r) {
                EXPECT_EQ(0, r.GetRangeDecimals());
                EXPECT_EQ(-2, r.RangeFlp);
            } },
        { "scale selects the scale decimals",
            [](CWtSeriesRangeInfo& r) {
                r.Scale = 1;
                r.SetScaleDecimals(2);
            },
            [](const CWtSeriesRangeInfo& r) { EXPECT_EQ(2, r.GetEffectiveDecimals()); } },
        { "alarms of levels 0 to 3",
            [](CWtSeriesRangeInfo& r) {
                r.SetAlarmValue(3, 1.5);
                r.SetAlarmHysteresis(0, 0.25);
                r.SetAlarmValue(4, 9.0);
            },
            [](const CWtSeriesRangeInfo& r) {
                EXPECT_EQ(1.5, r.GetAlarmValue(3));
                EXPECT_EQ(0.25, r.GetAlarmHysteresis(0));
                EXPECT_EQ(0.0, r.GetAlarmValue(4));
                EXPECT_EQ(0, r.AlarmValue[3]);
            } },
        { "None stays bare", [](CWtSeriesRangeInfo& r) { r.SetItemName("None", "1", "3"); },
            [](const CWtSeriesRangeInfo& r) { EXPECT_EQ("None", r.Mode); } },
        { "bare text", [](CWtSeriesRangeInfo& r) { r.SetItemName("電圧(Urms)"); },
            [](const CWtSeriesRangeInfo& r) { EXPECT_EQ("電圧(Urms)", r.Mode); } },
        { "with element", [](CWtSeriesRangeInfo& r) { r.SetItemName("電圧(Urms)", "1"); },
            [](const CWtSeriesRangeInfo& r) { EXPECT_EQ("電圧(Urms):1", r.Mode); } },
        { "order without element", [](CWtSeriesRangeInfo& r) { r.SetItemName("電圧(Uk)", "", "3"); },
            [](const CWtSeriesRangeInfo& r) { EXPECT_EQ("電圧(Uk):3", r.Mode); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWtSeriesRangeInfo record;
        c.change(record);
        c.check(record);
    }
}

TEST(WtRecords, CopiesCarryEveryWtFieldWhileEqualityLooksAtTheBasePart)
{
    CWtSeriesRangeInfo source;
    source.Function = "UK";
    source.Element = "SIGMA";
    source.Order = "TOT";
    source.UnitPrefix = "k";
    source.WtRangeMax = 150.0;
    source.WtRangeMin = -0.5;
    for (int level = 0; level < 4; ++level) {
        source.WtAlarmVal[level] = level + 0.5;
        source.WtAlarmHis[level] = level + 0.25;
    }
    source.Unit = "V";
    for (const bool typed : { false, true }) {
        CWtSeriesRangeInfo copy;
        if (typed)
            copy.Assign(source);
        else
            copy.CopyFrom(static_cast<const CRangeInfo&>(source));
        EXPECT_EQ("UK", copy.Function);
        EXPECT_EQ("SIGMA", copy.Element);
        EXPECT_EQ("TOT", copy.Order);
        EXPECT_EQ("k", copy.UnitPrefix);
        EXPECT_EQ(150.0, copy.WtRangeMax);
        EXPECT_EQ(-0.5, copy.WtRangeMin);
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(level + 0.5, copy.WtAlarmVal[level]);
            EXPECT_EQ(level + 0.25, copy.WtAlarmHis[level]);
        }
        EXPECT_EQ("V", copy.Unit);
    }
    CWtSeriesRangeInfo other;
    other.Unit = "V";
    EXPECT_TRUE(other.IsEqual(source)) << "the WT fields take no part";
    CRangeInfo base;
    base.Unit = "A";
    other.CopyFrom(base);
    EXPECT_EQ("A", other.Unit);
    EXPECT_EQ("NONE", other.Function) << "a base record copies its part alone";
}

TEST(WtRecords, OptionRecordsResetToTheirDefaultsAndCopyWhole)
{
    CWt1800MotorInfo motor;
    EXPECT_EQ(13, motor.Sync);
    EXPECT_EQ(2, motor.Pole);
    EXPECT_EQ(1, motor.Ssp);
    EXPECT_EQ(60, motor.SpePuls);
    EXPECT_EQ("rpm", motor.SpeUnit);
    EXPECT_EQ("Nm", motor.TorqUnit);
    EXPECT_EQ("W", motor.PmUnit);
    EXPECT_EQ(15000.0, motor.TorqRFrqU);
    CWt1800HarmInfo harmonics;
    for (const int group : { harmonics.GrpE1, harmonics.GrpE2, harmonics.GrpE3, harmonics.GrpE4, harmonics.GrpE5,
             harmonics.GrpE6 })
        EXPECT_EQ(1, group);
    EXPECT_EQ(1, harmonics.H1Omin);
    EXPECT_EQ(1, harmonics.H2Omin);
    EXPECT_EQ(100, harmonics.H1Omax);
    EXPECT_EQ(100, harmonics.H2Omax);

    CWt1800MotorInfo changed;
    changed.Enable = 1;
    changed.SpeUnit = "m/s";
    changed.EangVal = 12.5;
    changed.Sync = 12;
    CWt1800MotorInfo copy;
    copy = changed;
    EXPECT_EQ("m/s", copy.SpeUnit);
    EXPECT_EQ(12.5, copy.EangVal);
    EXPECT_EQ(12, copy.Sync);
    EXPECT_EQ(1, copy.Enable);
    changed.Reset();
    EXPECT_EQ("rpm", changed.SpeUnit);
    EXPECT_EQ(0.0, changed.EangVal);
    EXPECT_EQ(13, changed.Sync);
    EXPECT_EQ(0, changed.Enable);

    CWt1800HarmInfo dual;
    dual.Dual = true;
    dual.GrpE4 = 2;
    dual.H2Thd = 1;
    CWt1800HarmInfo harmonicsCopy;
    harmonicsCopy = dual;
    EXPECT_TRUE(harmonicsCopy.Dual);
    EXPECT_EQ(2, harmonicsCopy.GrpE4);
    EXPECT_EQ(1, harmonicsCopy.H2Thd);
    dual.Reset();
    EXPECT_FALSE(dual.Dual);
    EXPECT_EQ(1, dual.GrpE4);
    EXPECT_EQ(0, dual.H2Thd);
}

} // namespace
