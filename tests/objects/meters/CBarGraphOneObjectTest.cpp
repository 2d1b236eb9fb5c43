#include "objects/meters/CBarGraphOneObject.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/MeterObjectTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using metertest::KeyMap;
using metertest::kSection;
using metertest::MeterTestApp;

namespace {

// Every setting away from what a new object has.
void ChangeEverySetting(CBarGraphOneObject& bar)
{
    bar.Channel = 2;
    bar.TagNo = "T3";
    bar.BarColor = RGB(1, 2, 3);
    bar.Max = 250.5;
    bar.Min = -20;
    bar.AutoCheck = 0;
    bar.ScaleSpan = 2.5;
    bar.NoDisp = 0;
    bar.NameDisp = 0;
    bar.TagDisp = 1;
    bar.BackColor = RGB(20, 30, 40);
    bar.PanelColor = RGB(21, 31, 41);
    bar.ChnColor = RGB(80, 90, 100);
    bar.DigitalColor = RGB(81, 91, 101);
    bar.SclColor = RGB(50, 60, 70);
    bar.SclLogFont = metertest::BoldFixedPitchFont(20);
    bar.ChnLogFont = metertest::BoldFixedPitchFont(-12);
    bar.DigitalLogFont = metertest::BoldFixedPitchFont(30);
    bar.WakuDisp = 1;
    bar.GlidDisp = 1;
    bar.Horizon = 1;
    bar.Gradation = 0;
    bar.ScaleNoneDisp = 1;
    bar.NoneDrawPanel = 1;
    bar.DisableDigitalDisp = 1;
    bar.LampOn = 1;
    bar.LampSize = 24;
    bar.BarAlarmColorType = 2;
    bar.HojyoDisp = 1;
    bar.HojyoSpan = 0.5;
}

// A section as the older format wrote it.
void WriteOldSection(IniFile& store, int textKind)
{
    store.SetString(kSection, "StickPanelSetDataV3::ChNo", "4");
    store.SetString(kSection, "StickPanelSetDataV3::HyoujiMax", "50");
    store.SetString(kSection, "StickPanelSetDataV3::HyoujiMin", "-5");
    store.SetInt(kSection, "StickPanelSetDataV3::StickColor", 255);
    store.SetInt(kSection, "StickPanelSetDataV3::PanelColor", 65280);
    store.SetInt(kSection, "StickPanelSetDataV3::espChType", textKind);
    store.SetInt(kSection, "Gradation", 0);
    store.SetInt(kSection, "StickPanelSetDataV3::bNoDispDat", 7);
    store.SetInt(kSection, "StickPanelSetDataV3::bNoDrawPanel", 0);
    store.SetInt(kSection, "StickPanelSetDataV3::iAlSize", 12);
    store.SetInt(kSection, "StickPanelSetDataV3::bYoko", 1);
}

} // namespace

TEST(BarGraphOneKeys, ANewObjectSavesItsConstructorValues)
{
    CBarGraphOneObject bar;
    const std::string font = metertest::FixedPitchFontText(14);
    const KeyMap expected {
        { "Version", "100" },
        { "Channel", "0" },
        { "TagNo", "" },
        { "BarColor", "65280" },
        { "Max", "100" },
        { "Min", "0" },
        { "AutoCheck", "1" },
        { "ScaleSpan", "10" },
        { "NoDisp", "1" },
        { "NameDisp", "1" },
        { "TagDisp", "0" },
        { "BackColor", "16777215" },
        { "PanelColor", "12632256" },
        { "ChnColor", "0" },
        { "DigitalColor", "0" },
        { "SclColor", "0" },
        { "WakuDisp", "0" },
        { "GlidDisp", "0" },
        { "Horizon", "0" },
        { "Gradation", "1" },
        { "ScaleNoneDisp", "0" },
        { "SclLogFont", font },
        { "ChnLogFont", font },
        { "DigitalLogFont", font },
        { "NoneDrawPanel", "0" },
        { "DisableDigitalDisp", "0" },
        { "LampOn", "0" },
        { "LampSize", "16" },
        { "BarAlarmColorType", "0" },
        { "HojyoDisp", "0" },
        { "HojyoSpan", "1" },
    };
    EXPECT_EQ(expected, zmotest::ObjectOwnKeys(bar));
    const RECT minimum { 0, 0, 10, 20 };
    EXPECT_TRUE(std::memcmp(&minimum, &bar.MinSize, sizeof minimum) == 0);
}

TEST(BarGraphOneKeys, SaveThenLoadKeepsEverySetting)
{
    CBarGraphOneObject bar;
    ChangeEverySetting(bar);
    IniFile store;
    bar.Save(store, kSection);
    CBarGraphOneObject loaded;
    loaded.Load(store, kSection);
    EXPECT_EQ(zmotest::SavedText(bar), zmotest::SavedText(loaded));
    EXPECT_EQ(2, loaded.Channel);
    EXPECT_EQ("T3", loaded.TagNo);
    EXPECT_EQ(30, loaded.DigitalLogFont.lfHeight);
    EXPECT_EQ(FW_BOLD, loaded.ChnLogFont.lfWeight);
}

TEST(BarGraphOneKeys, AnEmptySectionLoadsTheOlderLayoutsDefaultsAndKeepsTheFonts)
{
    CBarGraphOneObject bar;
    EXPECT_EQ(RGB(0, 255, 0), bar.BarColor);
    EXPECT_EQ(100.0, bar.Max);
    EXPECT_EQ(16, bar.LampSize);
    bar.DigitalLogFont = metertest::BoldFixedPitchFont(22);
    IniFile empty;
    bar.Load(empty, kSection);
    EXPECT_EQ(RGB(255, 255, 255), bar.BarColor);
    EXPECT_EQ(0.0, bar.Max);
    EXPECT_EQ(0, bar.LampSize);
    EXPECT_EQ(0, bar.AutoCheck);
    EXPECT_EQ(0.0, bar.ScaleSpan);
    EXPECT_EQ(0.0, bar.HojyoSpan);
    EXPECT_EQ(1, bar.NoDisp);
    EXPECT_EQ(1, bar.NameDisp);
    EXPECT_EQ(1, bar.Gradation);
    EXPECT_EQ(RGB(192, 192, 192), bar.PanelColor);
    EXPECT_EQ(22, bar.DigitalLogFont.lfHeight);
    EXPECT_EQ(14, bar.SclLogFont.lfHeight);
}

TEST(BarGraphOneKeys, ANegativeLampSizeReadsAsNone)
{
    IniFile store;
    store.SetInt(kSection, "LampSize", -8);
    CBarGraphOneObject bar;
    bar.Load(store, kSection);
    EXPECT_EQ(0, bar.LampSize);

    IniFile old;
    WriteOldSection(old, 0);
    old.SetInt(kSection, "StickPanelSetDataV3::iAlSize", -3);
    bar.Load(old, kSection);
    EXPECT_EQ(0, bar.LampSize);
}

TEST(BarGraphOneKeys, AnOlderSectionIsReadInItsOwnKeysAloneAndSavedBackInTheNewForm)
{
    // The texts shown by "espChType", on an object whose title is off beforehand.
    const struct {
        int kind;
        int number;
        int title;
    } cases[] = { { 0, 1, 1 }, { 1, 1, 0 }, { 2, 0, 0 } };
    for (const auto& c : cases) {
        IniFile store;
        WriteOldSection(store, c.kind);
        // New keys beside the old ones are not read.
        store.SetInt(kSection, "Channel", 9);
        store.SetString(kSection, "TagNo", "T9");
        store.SetDouble(kSection, "Max", 999);
        store.SetInt(kSection, "LampOn", 1);
        CBarGraphOneObject bar;
        bar.NoDisp = 0;
        bar.NameDisp = 0;
        bar.Load(store, kSection);
        EXPECT_EQ(4, bar.Channel) << c.kind;
        EXPECT_EQ("", bar.TagNo) << c.kind;
        EXPECT_EQ(50.0, bar.Max) << c.kind;
        EXPECT_EQ(-5.0, bar.Min) << c.kind;
        EXPECT_EQ(RGB(255, 0, 0), bar.BarColor) << c.kind;
        EXPECT_EQ(RGB(0, 255, 0), bar.PanelColor) << c.kind;
        EXPECT_EQ(c.number, bar.NoDisp) << c.kind;
        EXPECT_EQ(c.title, bar.NameDisp) << c.kind;
        EXPECT_EQ(0, bar.Gradation) << c.kind;
        EXPECT_EQ(1, bar.DisableDigitalDisp) << c.kind << ": a non-zero flag reads as 1";
        EXPECT_EQ(0, bar.NoneDrawPanel) << c.kind;
        EXPECT_EQ(12, bar.LampSize) << c.kind;
        EXPECT_EQ(1, bar.Horizon) << c.kind;
        EXPECT_EQ(0, bar.LampOn) << c.kind << ": kept from the constructor";
        EXPECT_EQ(1, bar.AutoCheck) << c.kind;

        IniFile saved;
        bar.Save(saved, kSection);
        const KeyMap keys = zmotest::ObjectOwnKeys(saved, kSection);
        EXPECT_EQ("100", keys.at("Version"));
        EXPECT_EQ("4", keys.at("Channel"));
        EXPECT_EQ(0u, keys.count("StickPanelSetDataV3::ChNo"));
        CBarGraphOneObject again;
        again.Load(saved, kSection);
        EXPECT_EQ(zmotest::SavedText(bar), zmotest::SavedText(again)) << c.kind;
    }
}

TEST(BarGraphOneKeys, CopySettingsKeepsTheChannelAndTakesTheAlarmFlag)
{
    MeterTestApp app({ "T1", "T2", "T3" });
    app.SetUpperAlarm(2, 80, RGB(255, 0, 0));
    CBarGraphOneObject source;
    ChangeEverySetting(source);
    const RECT place { 0, 0, 200, 300 };
    source.Prepare(&place);
    ASSERT_TRUE(source.HasAlarmLevels());

    CBarGraphOneObject target;
    target.Channel = 1;
    target.TagNo = "T2";
    target.CopySettings(source);
    EXPECT_EQ(1, target.Channel);
    EXPECT_EQ("T2", target.TagNo);
    EXPECT_TRUE(target.HasAlarmLevels());
    target.Channel = source.Channel;
    target.TagNo = source.TagNo;
    EXPECT_EQ(zmotest::ObjectOwnKeys(source), zmotest::ObjectOwnKeys(target));

    CBarGraphOneObject copy;
    copy.CopyFrom(source);
    EXPECT_EQ(zmotest::SavedText(source), zmotest::SavedText(copy));
    EXPECT_TRUE(copy.HasAlarmLevels());
}

TEST(BarGraphOneKeys, ChannelsListLabelAndTheFactory)
{
    MeterTestApp app({ "T1", "", "T3" });
    CBarGraphOneObject bar;
    bar.Channel = 1;
    std::vector<int> channels { 7, 8 };
    EXPECT_EQ(1, bar.GetChannels(channels));
    EXPECT_EQ(std::vector<int> { 1 }, channels);
    std::string label;
    bar.GetListLabel(label);
    EXPECT_EQ("2:Name2", label);
    bar.TagNo = "T3";
    bar.GetListLabel(label);
    EXPECT_EQ("3:Name3[T3]", label) << "the channel the tag finds";

    RegisterMeterObjectTypes();
    std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject("単一棒グラフ"));
    ASSERT_NE(nullptr, dynamic_cast<CBarGraphOneObject*>(object.get()));
    EXPECT_EQ("単一棒グラフ", object->GetTypeName());
}

TEST(BarGraphOneKeys, ATagFindsItsChannelAfterTheChannelsWereReordered)
{
    MeterTestApp app({ "T1", "T2", "T3" });
    app.condition.GetChannel(0)->TagNo = "T3";
    app.condition.GetChannel(2)->TagNo = "T1";
    app.condition.RebuildNameMap();
    const RECT place { 0, 0, 100, 200 };
    CBarGraphOneObject tagged;
    tagged.Channel = 2;
    tagged.TagNo = "T3";
    tagged.Prepare(&place);
    EXPECT_EQ(0, tagged.Channel);
    CBarGraphOneObject lost;
    lost.Channel = 1;
    lost.TagNo = "gone";
    lost.Prepare(&place);
    EXPECT_EQ(1, lost.Channel) << "a tag not found keeps the index";
}
