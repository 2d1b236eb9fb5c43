#include "objects/meters/CMeterObjectNew.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/MeterObjectTypes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using metertest::KeyMap;
using metertest::kSection;
using metertest::MeterTestApp;
using namespace round_meter;

namespace {

void AddText(KeyMap& keys, const char* enable, const char* pos, const char* colours, const char* font,
    const char* touka, const char* box[4])
{
    keys[enable] = "0";
    const char* sides[] = { "Left", "Top", "Right", "Bottom" };
    for (int i = 0; i < 4; ++i)
        keys[std::string(pos) + "Pos" + sides[i]] = box[i];
    keys[std::string(colours) + "Color"] = "0";
    keys[std::string(colours) + "BackColor"] = "16777215";
    keys[font] = metertest::FixedPitchFontText(-16);
    keys[touka] = "1";
}

KeyMap NewMeterKeys()
{
    KeyMap keys {
        { "Channel", "-1" },
        { "TagNo", "" },
        { "CenterX", "50" },
        { "CenterY", "65" },
        { "HarfWidth", "48" },
        { "ScaleStart", "-30" },
        { "ScaleEnd", "210" },
        { "ScaleMin", "0" },
        { "ScaleMax", "100" },
        { "ScaleStep", "10" },
        { "ScaleStepLineLen", "20" },
        { "ScaleStepLineWidth", "3" },
        { "ScaleStepLineColor", "0" },
        { "ScaleStep2", "2" },
        { "ScaleStep2LineLen", "10" },
        { "ScaleStep2LineWidth", "1" },
        { "ScaleStep2LineColor", "0" },
        { "ScaleLineWidth", "3" },
        { "ScaleLineColor", "0" },
        { "ScaleNumEnable", "1" },
        { "ScaleStrColor", "0" },
        { "ScaleStrBackColor", "16777215" },
        { "ScaleNameTouka", "1" },
        { "ScaleFont", metertest::FixedPitchFontText(-16) },
        { "NeedleColor", "0" },
        { "NeedleFrontLen", "90" },
        { "NeedleFrontWidth", "3" },
        { "NeedleRearLen", "10" },
        { "NeedleRearWidth", "7" },
        { "NeedleCenterWidth", "5" },
        { "NeedleCenterColor", "0" },
        { "WakuWidth", "1" },
        { "WakuColor", "0" },
        { "3DFlag", "0" },
        { "WakuKadoR", "0" },
        { "BackColor", "16777215" },
        { "Touka", "1" },
        { "AntiArias", "1" },
    };
    const char* number[] = { "30", "25", "70", "35" };
    const char* name[] = { "30", "35", "70", "45" };
    const char* tag[] = { "30", "45", "70", "55" };
    const char* value[] = { "30", "80", "60", "90" };
    const char* unit[] = { "60", "80", "80", "90" };
    AddText(keys, "ChannelNoEnable", "ChannelNo", "ChannelNo", "ChannelNoFont", "ChannelNoTouka", number);
    AddText(keys, "ChannelNameEnable", "ChannelName", "ChannelName", "ChannelNameFont", "ChannelNameTouka", name);
    AddText(keys, "TagNoEnable", "Tag", "Tag", "ChannelTagFont", "TagNameTouka", tag);
    AddText(keys, "DataEnable", "Value", "Value", "ChannelValueFont", "DataTouka", value);
    AddText(keys, "UnitEnable", "Unit", "Unit", "ChannelUnitFont", "UnitTouka", unit);
    for (const char* n : { "1", "2", "3" }) {
        keys[std::string("Zone") + n] = "0";
        keys[std::string("ZoneStartValue") + n] = "0";
        keys[std::string("ZoneEndValue") + n] = "100";
        keys[std::string("ZoneWidth") + n] = "10";
        keys[std::string("ZoneColor") + n] = "255";
    }
    return keys;
}

class RoundMeter : public ::testing::Test {
protected:
    RoundMeter()
        : app({ "T1", "T2", "T3" })
    {
    }

    MeterTestApp app;
};

} // namespace

TEST_F(RoundMeter, ANewMeterSavesItsNinetyEightKeysWithoutAVersion)
{
    CMeterObjectNew meter;
    const KeyMap saved = zmotest::ObjectOwnKeys(meter);
    EXPECT_EQ(98u, saved.size());
    EXPECT_EQ(NewMeterKeys(), saved);
    EXPECT_EQ(0u, saved.count("Version"));
    EXPECT_EQ(50, meter.MinSize.right - meter.MinSize.left);
    EXPECT_EQ(50, meter.MinSize.bottom - meter.MinSize.top);
}

TEST_F(RoundMeter, ASectionWithoutItsKeysLoadsA3DFrameOnBlackAndLeavesTheFonts)
{
    IniFile store;
    CMeterObjectNew placed;
    placed.SetTypeName("メーター２");
    placed.CDisplayObjectInfo::Save(store, kSection);

    CMeterObjectNew meter;
    meter.Texts[kValue].Font.lfHeight = -40;
    meter.TagNo = "stale";
    meter.Load(store, kSection);
    KeyMap expected = NewMeterKeys();
    expected["3DFlag"] = "1";
    expected["BackColor"] = "0";
    expected["ChannelValueFont"] = metertest::FixedPitchFontText(-40);
    EXPECT_EQ(expected, zmotest::ObjectOwnKeys(meter));
    EXPECT_EQ(70u, meter.Texts[kTag].PosRight) << "a missing TagPosRight";
}

TEST_F(RoundMeter, EveryKeyIsReadBackUnderItsOwnName)
{
    CMeterObjectNew meter;
    IniFile store;
    meter.Save(store, kSection);
    // A different value for each key: numbers by their position, fonts by their height, the tag by a text.
    int n = 2;
    KeyMap changed;
    for (const auto& [key, value] : zmotest::ObjectOwnKeys(store, metertest::kSection)) {
        if (value.find(',') != std::string::npos)
            changed[key] = metertest::FixedPitchFontText(-(n++));
        else if (key == "TagNo")
            changed[key] = "T2";
        else
            changed[key] = std::to_string(n++);
        store.SetString(kSection, key, changed[key]);
    }
    CMeterObjectNew loaded;
    loaded.Load(store, kSection);
    EXPECT_EQ(changed, zmotest::ObjectOwnKeys(loaded));
}

TEST_F(RoundMeter, CopiesTakeEverySettingAndOnlyTheFullCopyTheChannel)
{
    CMeterObjectNew source;
    source.Channel = 1;
    source.TagNo = "T2";
    source.ScaleMax = 250;
    source.Zones[2].Color = RGB(1, 2, 3);
    source.Texts[kUnit].Enable = 1;
    source.DrawRect = RECT { 5, 6, 105, 106 };
    source.Prepare(&source.DrawRect);

    CMeterObjectNew target;
    target.Channel = 2;
    target.TagNo = "T3";
    target.CopySettings(source);
    KeyMap expected = zmotest::ObjectOwnKeys(source);
    expected["Channel"] = "2";
    expected["TagNo"] = "T3";
    EXPECT_EQ(expected, zmotest::ObjectOwnKeys(target));
    EXPECT_EQ(0, target.DrawRect.right) << "the place is not a setting";

    CMeterObjectNew full;
    full.CopyFrom(source);
    EXPECT_EQ(zmotest::ObjectOwnKeys(source), zmotest::ObjectOwnKeys(full));
    EXPECT_EQ(105, full.DrawRect.right);
    EXPECT_TRUE(full.GetMajorTicks().empty()) << "the layout is not copied";
}

TEST_F(RoundMeter, IsTransparentExactlyForTouka1)
{
    CMeterObjectNew meter;
    for (const auto& [touka, transparent] : { std::pair { 0, FALSE }, { 1, TRUE }, { 2, FALSE } }) {
        meter.Touka = touka;
        EXPECT_EQ(transparent, meter.IsTransparent()) << touka;
    }
}

TEST_F(RoundMeter, TheListLabelNamesTheChannelByTagOrIndex)
{
    CMeterObjectNew meter;
    std::string label;
    meter.GetListLabel(label);
    EXPECT_EQ("0:Name1", label) << "no channel and no tag";
    meter.Channel = 0;
    meter.TagNo = "T3";
    meter.GetListLabel(label);
    EXPECT_EQ("3:Name3[T3]", label);
    meter.TagNo = "gone";
    meter.GetListLabel(label);
    EXPECT_EQ("1:Name1[gone]", label);
}

TEST_F(RoundMeter, PrepareFindsTheChannelByItsTagAfterTheChannelsMoved)
{
    CMeterObjectNew meter;
    meter.Channel = 2;
    meter.TagNo = "T3";
    const RECT place { 0, 0, 200, 200 };
    meter.Prepare(&place);
    EXPECT_EQ(2, meter.Channel);
    // The tagged channel moved to the front.
    app.condition.GetChannel(0)->TagNo = "T3";
    app.condition.GetChannel(2)->TagNo = "T1";
    app.condition.RebuildNameMap();
    meter.Prepare();
    EXPECT_EQ(0, meter.Channel);
    // A tag no channel has keeps the index.
    meter.TagNo = "none";
    meter.Prepare();
    EXPECT_EQ(0, meter.Channel);
}

TEST_F(RoundMeter, TheFactoryMakesItForItsTypeName)
{
    RegisterMeterObjectTypes();
    std::unique_ptr<CDisplayObjectInfo> made(CreateDisplayObject("メーター２"));
    ASSERT_NE(nullptr, dynamic_cast<CMeterObjectNew*>(made.get()));
    EXPECT_EQ("メーター２", made->GetTypeName());
}

TEST_F(RoundMeter, AZoneOutsideTheScaleIsSwitchedOffAndSavedOff)
{
    CMeterObjectNew meter;
    const struct {
        double start;
        double end;
        int kept;
    } zones[] = { { 120, 150, 0 }, { -50, -1, 0 }, { 90, 120, 1 } };
    for (int z = 0; z < kZoneCount; ++z) {
        meter.Zones[z].Enable = 1;
        meter.Zones[z].StartValue = zones[z].start;
        meter.Zones[z].EndValue = zones[z].end;
    }
    const RECT place { 0, 0, 200, 200 };
    meter.Prepare(&place);
    const KeyMap saved = zmotest::ObjectOwnKeys(meter);
    for (int z = 0; z < kZoneCount; ++z) {
        EXPECT_EQ(zones[z].kept, meter.Zones[z].Enable) << z;
        EXPECT_EQ(std::to_string(zones[z].kept), saved.at("Zone" + std::to_string(z + 1))) << z;
    }
}

TEST_F(RoundMeter, TheDefaultScaleHasElevenNumbersFromLowerLeftOverTheTopToLowerRight)
{
    CMeterObjectNew meter;
    const RECT place { 0, 0, 300, 300 };
    meter.Prepare(&place);
    const POINT c = meter.GetCentre();
    EXPECT_EQ(150, c.x);
    EXPECT_EQ(195, c.y);
    const std::vector<std::string> numbers { "0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100" };
    EXPECT_EQ(numbers, meter.GetNumberTexts());
    ASSERT_EQ(11u, meter.GetMajorTicks().size());
    ASSERT_EQ(11u, meter.GetNumberBoxes().size());
    EXPECT_EQ(49u, meter.GetMinorTicks().size()) << "every 2 from 2 to 98, on the majors too";
    auto centreOf = [](const RECT& r) { return POINT { (r.left + r.right) / 2, (r.top + r.bottom) / 2 }; };
    const POINT zero = centreOf(meter.GetNumberBoxes().front());
    const POINT hundred = centreOf(meter.GetNumberBoxes().back());
    EXPECT_LT(zero.x, c.x);
    EXPECT_GT(zero.y, c.y);
    EXPECT_GT(hundred.x, c.x);
    EXPECT_GT(hundred.y, c.y);
    const TickSegment& fifty = meter.GetMajorTicks()[5];
    EXPECT_NEAR(c.x, fifty.from.x, 1);
    // D = 288 - 6 + 1: the tick starts on the inner edge of the scale arc, trunc(195 - 141.5).
    EXPECT_EQ(c.y - 142, fifty.from.y);
    EXPECT_EQ(c.x, fifty.to.x);
    EXPECT_EQ(c.y, fifty.to.y);
    // The minor tick at 2 lies 2 degrees past the zero tick.
    const TickSegment& two = meter.GetMinorTicks().front();
    EXPECT_GT(two.from.y, c.y);
    EXPECT_LT(two.from.y, meter.GetMajorTicks().front().from.y);
}

TEST_F(RoundMeter, TheNumbersTakeTheDecimalsOfTheStep)
{
    const struct {
        double step;
        const char* second;
    } cases[] = { { 1, "1" }, { 0.5, "0.5" }, { 0.098, "0.1" }, { 0.05, "0.05" }, { 0.0098, "0.01" }, { 0.005, "0.005" } };
    for (const auto& c : cases) {
        CMeterObjectNew meter;
        meter.ScaleMax = 1;
        meter.ScaleStep = c.step;
        const RECT place { 0, 0, 300, 300 };
        meter.Prepare(&place);
        ASSERT_GE(meter.GetNumberTexts().size(), 2u) << c.step;
        EXPECT_EQ(c.second, meter.GetNumberTexts()[1]) << c.step;
    }
}

TEST_F(RoundMeter, AnEmptyRangeOrSweepOrTooManyTicksHasNoTicksOrNumbers)
{
    const struct {
        const char* what;
        double max;
        int end;
        double step;
        double step2;
    } cases[] = {
        { "empty range", 0, 210, 10, 2 },
        { "empty sweep", 100, -30, 10, 2 },
        { "a step that does not move", 1e20, 210, 1, 2 },
        { "too many majors", 100, 210, 1e-9, 0 },
        { "too many minors", 100, 210, 50, 1e-12 },
    };
    for (const auto& c : cases) {
        CMeterObjectNew meter;
        meter.ScaleMax = c.max;
        meter.ScaleEnd = c.end;
        meter.ScaleStep = c.step;
        meter.ScaleStep2 = c.step2;
        const RECT place { 0, 0, 300, 300 };
        meter.Prepare(&place);
        EXPECT_TRUE(meter.GetMajorTicks().empty()) << c.what;
        EXPECT_TRUE(meter.GetMinorTicks().empty()) << c.what;
        EXPECT_TRUE(meter.GetNumberTexts().empty()) << c.what;
        EXPECT_TRUE(meter.GetNumberBoxes().empty()) << c.what;
    }
    const std::string log = ReadFileBytes(zmotest::TestFolder() + "/Log.txt");
    const std::string line = "メーター２の目盛りが多すぎるため目盛りと数値を描きません";
    EXPECT_NE(std::string::npos, log.find(line));
}

TEST_F(RoundMeter, TheHitRegionIsEmptyForATransparentMeterAndRoundedWithCorners)
{
    const RECT place { 10, 10, 110, 110 };
    CMeterObjectNew meter;
    meter.Prepare(&place);
    RECT box;
    EXPECT_EQ(NULLREGION, meter.HitRegion.GetRgnBox(&box)) << "Touka";
    meter.Touka = 0;
    meter.WakuKadoR = 40;
    meter.Prepare();
    EXPECT_TRUE(meter.HitRegion.PtInRegion(60, 60));
    EXPECT_TRUE(meter.HitRegion.PtInRegion(60, 10));
    EXPECT_FALSE(meter.HitRegion.PtInRegion(11, 11)) << "the rounded corner";
    meter.WakuKadoR = 0;
    meter.Prepare();
    EXPECT_TRUE(meter.HitRegion.PtInRegion(11, 11));
    EXPECT_TRUE(meter.HitRegion.PtInRegion(110, 110));
}

TEST_F(RoundMeter, TheTextBoxesFollowTheirPercentagesAndTheValueBoxIsInflated)
{
    CMeterObjectNew meter;
    const RECT place { 10, 20, 210, 120 };
    meter.Prepare(&place);
    const RECT& tag = meter.GetTextBox(kTag);
    EXPECT_EQ(70, tag.left);
    EXPECT_EQ(65, tag.top);
    EXPECT_EQ(150, tag.right);
    EXPECT_EQ(75, tag.bottom);
    const RECT& value = meter.GetTextBox(kValue);
    EXPECT_EQ(68, value.left);
    EXPECT_EQ(98, value.top);
    EXPECT_EQ(132, value.right);
    EXPECT_EQ(112, value.bottom);
    const RECT& cap = meter.GetCapBox();
    EXPECT_EQ(meter.GetCentre().x - 10, cap.left);
    EXPECT_EQ(meter.GetCentre().y + 10, cap.bottom);
}
