/*
 * Checks how a driver translates between the strings it stores for the meter and the texts shown
 * in dialogs, and how the selected model decides which texts exist. The first test walks a table
 * of cases, giving each lambda a fresh driver with its model already set, so no case inherits
 * another's settings. Many accessors end in a bool: true selects the dialog text, false the stored
 * key, and writing in one form while reading in the other exercises the translation. The later
 * tests keep one driver and switch its model or options midway, so their steps depend on order.
 * Nothing here opens a connection.
 */
#include "WtTestHost.h"

#include "drivers/wt/CWtSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Texts = std::vector<std::string>;

bool Holds(const Texts& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(WtSeriesAccessors, TranslateBetweenTheMetersTextsAndTheDialogs)
{
    struct Case {
        const char* name;
        const char* model;
        std::function<void(CWtSeries&)> check;
    };
    const Case cases[] = {
        { "Auto stores empty", "WT500",
            [](CWtSeries& d) {
                // Auto has no key of its own: it is stored as an empty string, and the text getter
                // turns that empty string back into Auto.
                d.SetVoltageRange(0, "Auto", true);
                EXPECT_EQ("", d.GetVoltageRange(0, false));
                EXPECT_EQ("Auto", d.GetVoltageRange(0, true));
            } },
        { "a voltage key shows its range", "WT500",
            [](CWtSeries& d) {
                d.SetVoltageRange(1, "150.0E+00", false);
                EXPECT_EQ("150V", d.GetVoltageRange(1, true));
                // 151 V matches no range, so the text falls back to Auto instead of the nearest
                // range, 150V.
                d.SetVoltageRange(1, "151.0E+00", false);
                EXPECT_EQ("Auto", d.GetVoltageRange(1, true)) << "unmatched";
                d.SetVoltageRange(1, "150V", true);
                EXPECT_EQ("150.0E+00", d.GetVoltageRange(1, false));
            } },
        { "an unmatched current shows empty", "WT500",
            [](CWtSeries& d) {
                // An unmatched current shows an empty text, unlike an unmatched voltage, which
                // shows Auto. Code that handles both must expect two different results.
                d.SetCurrentRange(0, "3.0E+00", false);
                EXPECT_EQ("", d.GetCurrentRange(0, true));
            } },
        { "the element type selects the current list", "WT1600",
            [](CWtSeries& d) {
                // The type belongs to one element, so the same driver returns different current
                // lists for index 0 and index 1. It has to be set before the list is fetched.
                d.SetElementModel(0, "50A", false);
                d.SetElementModel(1, "5A", false);
                Texts big, small;
                d.GetCurrentRangeTexts(0, big);
                d.GetCurrentRangeTexts(1, small);
                EXPECT_NE(big, small);
                EXPECT_TRUE(Holds(big, "50A"));
                EXPECT_TRUE(Holds(small, "10mA"));
                EXPECT_EQ("5A", d.GetElementModel(1, true));
            } },
        { "numbers within 0.001 match, both ends included", "WT500",
            [](CWtSeries& d) {
                // The look-up accepts a difference of up to 0.001: 150.0005 is off by 0.0005 and
                // 149.999 by 0.001, so both give 150V, while 150.0011 is off by 0.0011 and falls
                // back to Auto.
                EXPECT_EQ("150V", d.FindVoltageRangeText(150.0005));
                EXPECT_EQ("150V", d.FindVoltageRangeText(149.999));
                EXPECT_EQ("Auto", d.FindVoltageRangeText(150.0011));
                EXPECT_EQ("Auto", d.FindVoltageRangeText(0.0));
                // The difference equals the tolerance as written, and that edge still counts as a
                // match.
                EXPECT_TRUE(CWtSeries::IsWithinTolerance(1.001, 1.0, 0.001));
            } },
        { "filters by key, then by number", "WT500",
            [](CWtSeries& d) {
                // A filter can be named by a literal key such as OFF or by a number in exponent
                // form: 5.50E+03 is 5500 Hz and so gives 5.5kHz.
                EXPECT_EQ("OFF", d.FindLineFilterText("OFF"));
                EXPECT_EQ("5.5kHz", d.FindLineFilterText("5.50E+03"));
                d.SetLineFilter(2, "500.0E+00", false);
                EXPECT_EQ("500Hz", d.GetLineFilter(2, true));
                // A filter value without an entry gives an empty text, not OFF, so a caller can
                // tell it from a filter that is switched off.
                EXPECT_EQ("", d.FindFreqFilterText("7"));
                EXPECT_EQ("ON", d.FindFreqFilterText("1"));
            } },
        { "300 kHz by number on a WT1800", "WT1800",
            [](CWtSeries& d) { EXPECT_EQ("300kHz", d.FindLineFilterText("300.0E+03")); } },
        { "exact look-ups keep case", "WT3000",
            [](CWtSeries& d) {
                // The look-up does not fold case: rms finds nothing although RMS exists.
                EXPECT_EQ("", d.GetVoltModeKey("rms"));
                EXPECT_EQ("RMS", d.GetVoltModeKey("RMS"));
                d.SetCurrMode(3, "MEAN", true);
                EXPECT_EQ("MEAN", d.GetCurrMode(3, false));
                // The two look-ups run in opposite directions: GetElementKey goes from the dialog
                // text to the key, GetOrderText from the key to the dialog text.
                EXPECT_EQ("SIGMA", d.GetElementKey("SigmaA"));
                EXPECT_EQ("Total", d.GetOrderText("TOT"));
            } },
        { "crest factor and element count change the next lists", "WT500",
            [](CWtSeries& d) {
                Texts three, six;
                // The crest factor is read when the list is built, so a list fetched earlier goes
                // stale after a change. The same call offers 1000V at factor 3 and 7.5V at factor
                // 6.
                d.SetCrestFactor("3", false);
                d.GetVoltageRangeTexts(three);
                d.SetCrestFactor("6", true);
                d.GetVoltageRangeTexts(six);
                EXPECT_TRUE(Holds(three, "1000V"));
                EXPECT_TRUE(Holds(six, "7.5V"));
                // The element count limits the wirings on offer: one element leaves a single
                // choice, three give seven.
                d.SetNumOfElement(1);
                Texts one;
                d.GetWiringTexts(one);
                d.SetNumOfElement(3);
                Texts wirings;
                d.GetWiringTexts(wirings);
                EXPECT_EQ(1u, one.size());
                EXPECT_EQ(7u, wirings.size());
                // The wiring text is passed with its brackets and padding blanks, and the stored
                // result is the short key P3W4.
                d.SetWiring("[             3P4W:Σ              ]", true);
                EXPECT_EQ("P3W4", d.GetWiring(false));
            } },
        { "an unknown model empties every list", "",
            [](CWtSeries& d) {
                // The containers start filled, so the checks show that the getters clear their
                // output even when the model has no table, rather than leaving or extending old
                // content.
                Texts texts { "left over" };
                d.GetUpdateRateTexts(texts);
                EXPECT_TRUE(texts.empty());
                WtTableList list(3);
                d.GetLineFilterList(list);
                EXPECT_TRUE(list.empty());
                EXPECT_EQ("", d.GetUpdateRateText("0.10E+00"));
                // Without a list to take the first rate from, the reset falls back to 100MS, and
                // that string is what the key getter returns.
                d.ResetUpdateRate();
                EXPECT_EQ("100MS", d.GetUpdateRate(false));
            } },
        { "the first update rate resets it", "WT1600",
            [](CWtSeries& d) {
                // With a table present, the reset takes the model's first rate, so key and text
                // differ again: 50.0E-03 against 50MS.
                d.ResetUpdateRate();
                EXPECT_EQ("50.0E-03", d.GetUpdateRate(false));
                EXPECT_EQ("50MS", d.GetUpdateRate(true));
            } },
        { "item count is the channel count", "WT500",
            [](CWtSeries& d) {
                d.SetNumOfItem(24);
                EXPECT_EQ(24, d.GetNumOfItem());
                EXPECT_EQ(24, d.GetChannelMax());
                // 5000 is more than the driver can hold, so the channel count stops at 1000.
                d.SetNumOfItem(5000);
                EXPECT_EQ(1000, d.GetChannelMax());
            } },
        { "interval 1000 is 1s", "WT500",
            [](CWtSeries& d) {
                // Intervals are kept in milliseconds: 1000 shows as 1s, and the text 20s is stored
                // as 20000.
                d.SetInterval(1000);
                EXPECT_EQ("1s", d.GetIntervalSetting(true));
                EXPECT_EQ("1000", d.GetIntervalSetting(false));
                d.SetIntervalSetting("20s", true);
                EXPECT_EQ(20000, d.GetMinimumInterval());
                // A setting that is not a number ends as 0 instead of keeping the previous 20000.
                d.SetIntervalSetting("x", false);
                EXPECT_EQ(0, d.GetMinimumInterval());
                Texts intervals;
                d.GetIntervalTexts(intervals);
                EXPECT_EQ(10u, intervals.size());
            } },
        { "the scaling switch", "WT500",
            [](CWtSeries& d) {
                // A fresh driver holds the word OFF, whereas a written flag is held as 0 or 1.
                // Reading must not convert the initial word, so the key getter can return either
                // form.
                EXPECT_EQ("OFF", d.GetScalingFlag(0, true)) << "a stored OFF";
                EXPECT_EQ("OFF", d.GetScalingFlag(0, false)) << "not rewritten by a read";
                // Writing by text does convert: off in lower case is stored as 0 and ON as 1, and
                // the text getter shows 1 as ON again.
                d.SetScalingFlag(0, "off", true);
                EXPECT_EQ("0", d.GetScalingFlag(0, false));
                d.SetScalingFlag(0, "ON", true);
                EXPECT_EQ("1", d.GetScalingFlag(0, false));
                EXPECT_EQ("ON", d.GetScalingFlag(0, true));
                d.SetScalingFlag(1, "0", false);
                EXPECT_EQ("OFF", d.GetScalingFlag(1, true));
                // Elements run from index 0 to 5, so a read at 6 returns an empty text.
                EXPECT_EQ("", d.GetScalingFlag(6, true)) << "no seventh element";
                // The first write lies one past the last element and only has to return. The
                // second uses the last valid index and must read back.
                d.SetScalingVtRatio(6, "2.0");
                d.SetScalingVtRatio(5, "2.0");
                EXPECT_EQ("2.0", d.GetScalingVtRatio(5));
            } },
    };
    for (const Case& c : cases) {
        // A failing check sits inside a lambda, so the trace adds the case name to the message.
        // The model has to be set before the lambda runs, because lists and look-ups depend on it.
        SCOPED_TRACE(c.name);
        CWtSeries driver;
        driver.SetEquipment(c.model);
        c.check(driver);
    }
}

TEST(WtSeriesAccessors, TheFunctionListFollowsTheMotorAndHarmonicsOptions)
{
    // These seven keys account for the difference between the two list sizes below: 51 without the
    // motor option, 51 + 7 = 58 with it.
    const char* const wt1600Motor[] = { "SPE", "TORQ", "SYNC", "SLIP", "PM", "MAET", "MBET" };
    CWtSeries driver;
    driver.SetEquipment("WT1600");
    WtTableList list;
    driver.GetFunctionList(list);
    EXPECT_EQ(51u, list.size());
    for (const char* key : wt1600Motor)
        EXPECT_EQ("", driver.GetFunctionText(key)) << key;
    // The switch and the units take effect at the next GetFunctionList call; the list already
    // fetched stays as it was.
    driver.Context().MtrEnableWT1600 = 1;
    driver.Context().MtrSpeUnit = "rpm";
    driver.Context().MtrTorqUnit = "Nm";
    driver.GetFunctionList(list);
    EXPECT_EQ(58u, list.size());
    // Returns the word absent for a missing key, because an empty string could also mean an entry
    // without a unit. It captures the list by reference and so searches the latest fetch.
    auto unitOf = [&](const char* key) {
        for (const WtTableEntry& e : list) {
            if (e.Command == key)
                return e.Unit;
        }
        return std::string("absent");
    };
    EXPECT_EQ("rpm", unitOf("SPE"));
    EXPECT_EQ("rpm", unitOf("SYNC"));
    EXPECT_EQ("Nm", unitOf("TORQ"));
    EXPECT_EQ("%", unitOf("SLIP"));
    EXPECT_EQ("%", unitOf("MBET"));
    // The units belong in the returned list. WtModels::Functions is reached without a driver, so a
    // unit written into that table would outlive this driver's settings.
    EXPECT_EQ("", WtModels::Functions("WT1600")[51].Unit) << "the table keeps its units";

    driver.SetEquipment("WT1800");
    driver.GetFunctionList(list);
    // Two groups, of 7 and 34 functions, drop out of the 109, leaving 68. The WT1600 motor switch
    // set above does not bring SPE back on this model.
    EXPECT_EQ(109u - 7u - 34u, list.size());
    for (const char* key : { "UTHD", "KFAC", "HVF ", "SPE", "EAI" })
        EXPECT_EQ("", driver.GetFunctionText(key)) << key;
    for (const char* key : { "ETA1", "F1" })
        EXPECT_NE("", driver.GetFunctionText(key)) << key;
    EXPECT_EQ("", driver.GetFunctionText("spe"));
    driver.Context().Harmonics.Enable = true;
    EXPECT_TRUE(driver.FunctionHasOrder("UK", false));
    // The bool says whether the name is a dialog text or a key. The same string is found as a text
    // but not as a key, and an unknown name answers false.
    EXPECT_TRUE(driver.FunctionHasElement("電圧(Urms)", true));
    EXPECT_FALSE(driver.FunctionHasElement("電圧(Urms)", false));
    EXPECT_EQ("URMS", driver.GetFunctionKey("電圧(Urms)"));

    // Harmonics.Enable is still on from above. These three models return their whole table.
    for (const char* model : { "WT500", "WT3000", "WT110" }) {
        driver.SetEquipment(model);
        driver.GetFunctionList(list);
        EXPECT_EQ(WtModels::Functions(model).size(), list.size()) << model;
    }
}

TEST(WtSeriesAccessors, PrefixFactorsAndCountChoices)
{
    CWtSeries driver;
    // The factor is a float widened to double, and 0.001f widened is not equal to the double
    // 0.001. The exact comparison therefore needs the same cast.
    EXPECT_EQ(static_cast<double>(0.001f), driver.GetUnitPrefixFactor("k", false));
    EXPECT_EQ(static_cast<double>(0.001f), driver.GetUnitPrefixFactor("k(ｷﾛ)", true));
    // An unlisted prefix and an empty one both give 1.0, which leaves a value unchanged when
    // multiplied.
    EXPECT_EQ(1.0, driver.GetUnitPrefixFactor("G", false));
    EXPECT_EQ(1.0, driver.GetUnitPrefixFactor("", false));
    EXPECT_EQ("m", driver.GetUnitPrefixKey("m(ﾐﾘ)"));
    Texts texts;
    driver.SetEquipment("WT1800");
    driver.GetNumOfItemChoices(texts);
    EXPECT_EQ((Texts { "12", "24", "48", "96", "192", "255" }), texts);
    driver.SetEquipment("WT230");
    // The vector still holds the WT1800 choices, so this also shows that it is cleared. A model
    // can have no choices and yet a maximum, here 70.
    driver.GetNumOfItemChoices(texts);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(70, driver.GetMaxNumOfItem());
    driver.SetEquipment("WT3000");
    driver.GetNumOfElementChoices(texts);
    EXPECT_EQ((Texts { "1", "2", "3", "4" }), texts);
    driver.SetEquipment("WT130");
    // The choices need not start at 1: this model offers 2 and 3, so an index into the list is not
    // an element count.
    driver.GetNumOfElementChoices(texts);
    EXPECT_EQ((Texts { "2", "3" }), texts);
    driver.SetEquipment("WT9");
    driver.GetNumOfElementChoices(texts);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(0, driver.GetMaxNumOfElement());
}

} // namespace
