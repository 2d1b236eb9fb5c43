#include "objects/meters/CBarObject.h"

#include "BarTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/MeterObjectTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

using metertest::BarTestApp;
using metertest::kSection;

namespace {

// Every setting away from what a new object has.
void ChangeEverySetting(CBarObject& bar)
{
    bar.Channel = { 3, 1 };
    bar.TagNo = { "T3", "" };
    bar.BarColor = { RGB(1, 2, 3), RGB(4, 5, 6) };
    bar.BarColor2 = { RGB(7, 8, 9), RGB(10, 11, 12) };
    bar.Max = 250.5;
    bar.Min = -20;
    bar.AutoCheck = 0;
    bar.ScaleSpan = 2.5;
    bar.ChannelNameType = 2;
    bar.BarSpan = 7;
    bar.BackColor = RGB(20, 30, 40);
    bar.SclColor = RGB(50, 60, 70);
    bar.ChnColor = RGB(80, 90, 100);
    bar.SclLogFont = metertest::BoldFixedPitchFont(-20);
    bar.ChnLogFont = metertest::BoldFixedPitchFont(-12);
    bar.WakuDisp = 1;
    bar.GlidDisp = 1;
    bar.GlidColor = RGB(110, 120, 130);
    bar.Horizon = 1;
    bar.Gradation = 0;
    bar.ScaleNoneDisp = 1;
    bar.AlarmEnable = 1;
    bar.HojyoDisp = 1;
    bar.HojyoSpan = 0.5;
    bar.BasicDataDisp = 1;
}

} // namespace

TEST(BarObjectKeys, ANewObjectSavesItsConstructorValues)
{
    CBarObject bar;
    const std::string font = metertest::FixedPitchFontText(-16);
    const std::map<std::string, std::string> expected {
        { "Version", "100" },
        { "Channel", "" },
        { "TagNo", "" },
        { "BarColor", "" },
        { "BarColor2", "" },
        { "Max", "100" },
        { "Min", "0" },
        { "AutoCheck", "1" },
        { "ScaleSpan", "10" },
        { "ChannelNameType", "0" },
        { "BarSpan", "4" },
        { "BackColor", "16777215" },
        { "SclColor", "0" },
        { "ChnColor", "0" },
        { "WakuDisp", "0" },
        { "GlidDisp", "0" },
        { "GlidColor", "12632256" },
        { "Horizon", "0" },
        { "Gradation", "1" },
        { "ScaleNoneDisp", "0" },
        { "AlarmEnable", "0" },
        { "HojyoDisp", "0" },
        { "BasicDataDisp", "0" },
        { "HojyoSpan", "1" },
        { "SclLogFont", font },
        { "ChnLogFont", font },
    };
    EXPECT_EQ(expected, zmotest::ObjectOwnKeys(bar));
    const RECT minimum { 0, 0, 5, 10 };
    EXPECT_TRUE(std::memcmp(&minimum, &bar.MinSize, sizeof minimum) == 0);
}

TEST(BarObjectKeys, SaveThenLoadKeepsEverySetting)
{
    CBarObject bar;
    ChangeEverySetting(bar);
    IniFile store;
    bar.Save(store, kSection);
    EXPECT_EQ("3,1", store.GetString(kSection, "Channel"));
    EXPECT_EQ("197121,394500", store.GetString(kSection, "BarColor"));
    CBarObject loaded;
    loaded.Load(store, kSection);
    EXPECT_EQ(zmotest::SavedText(bar), zmotest::SavedText(loaded));
    EXPECT_EQ((std::vector<std::string> { "T3", "" }), loaded.TagNo);
    EXPECT_EQ(FW_BOLD, loaded.ChnLogFont.lfWeight);
}

TEST(BarObjectKeys, AnEmptySectionLoadsTheOldFormatsDefaultsAndKeepsTheFonts)
{
    CBarObject bar;
    EXPECT_EQ(100.0, bar.Max);
    EXPECT_EQ(1, bar.AutoCheck);
    bar.SclLogFont = metertest::BoldFixedPitchFont(-22);
    IniFile empty;
    bar.Load(empty, kSection);
    EXPECT_EQ(0.0, bar.Max);
    EXPECT_EQ(0, bar.AutoCheck);
    EXPECT_EQ(0.0, bar.ScaleSpan);
    EXPECT_EQ(0, bar.BarSpan);
    EXPECT_EQ(0.0, bar.HojyoSpan);
    EXPECT_EQ(1, bar.Gradation);
    EXPECT_EQ(RGB(255, 255, 255), bar.BackColor);
    EXPECT_EQ(RGB(192, 192, 192), bar.GlidColor);
    EXPECT_EQ(-22, bar.SclLogFont.lfHeight);
    EXPECT_EQ(-16, bar.ChnLogFont.lfHeight);
}

TEST(BarObjectKeys, CopySettingsTakesTheAppearanceAndKeepsChannelsColoursAndKindOfBars)
{
    CBarObject source;
    ChangeEverySetting(source);
    CBarObject target;
    target.Channel = { 2 };
    target.TagNo = { "T2" };
    target.BarColor = { RGB(200, 0, 0) };
    target.BarColor2 = { RGB(0, 0, 200) };
    target.CopySettings(source);

    EXPECT_EQ(std::vector<int> { 2 }, target.Channel);
    EXPECT_EQ(std::vector<std::string> { "T2" }, target.TagNo);
    EXPECT_EQ(std::vector<COLORREF> { RGB(200, 0, 0) }, target.BarColor);
    EXPECT_EQ(std::vector<COLORREF> { RGB(0, 0, 200) }, target.BarColor2);
    EXPECT_EQ(0, target.Horizon);
    EXPECT_EQ(1, target.Gradation);
    EXPECT_EQ(0, target.ScaleNoneDisp);
    EXPECT_EQ(0, target.AlarmEnable);

    // With those four set as the source has them, the two save alike but for the lists.
    target.Channel = source.Channel;
    target.TagNo = source.TagNo;
    target.BarColor = source.BarColor;
    target.BarColor2 = source.BarColor2;
    target.Horizon = source.Horizon;
    target.Gradation = source.Gradation;
    target.ScaleNoneDisp = source.ScaleNoneDisp;
    target.AlarmEnable = source.AlarmEnable;
    EXPECT_EQ(zmotest::SavedText(source), zmotest::SavedText(target));
}

TEST(BarObjectKeys, CopyFromTakesEverySettingAndTheBarPlaces)
{
    BarTestApp app(3);
    CBarObject source;
    ChangeEverySetting(source);
    source.SetTypeName("複数棒グラフ");
    const RECT place { 10, 10, 300, 200 };
    source.Prepare(&place);
    ASSERT_EQ(2u, source.GetBarRects().size());
    CBarObject copy;
    copy.CopyFrom(source);
    EXPECT_EQ(zmotest::SavedText(source), zmotest::SavedText(copy));
    ASSERT_EQ(2u, copy.GetBarRects().size());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(source.GetBarRects()[i].top, copy.GetBarRects()[i].top);
        EXPECT_EQ(source.GetReferenceRects()[i].bottom, copy.GetReferenceRects()[i].bottom);
    }
}

TEST(BarObjectKeys, GetChannelsListsEachBarsChannelIndex)
{
    CBarObject bar;
    std::vector<int> channels { 7 };
    EXPECT_EQ(0, bar.GetChannels(channels));
    EXPECT_TRUE(channels.empty());
    bar.Channel = { 3, 1 };
    EXPECT_EQ(1, bar.GetChannels(channels));
    EXPECT_EQ((std::vector<int> { 2, 0 }), channels);
}

TEST(BarObjectKeys, ATagFindsItsChannelAfterTheChannelsWereReordered)
{
    BarTestApp app(4);
    CBarObject bar;
    bar.Channel = { 1, 2, 3, 4 };
    bar.TagNo = { "T1", "T2", "", "gone" };
    // The first two channels change places; the untagged and the unknown keep their indexes.
    app.condition.GetChannel(0)->TagNo = "T2";
    app.condition.GetChannel(1)->TagNo = "T1";
    app.condition.RebuildNameMap();
    // Not attached and without a context, a horizontal graph measures its top label on a picture of its own.
    bar.Horizon = 1;
    const RECT place { 0, 0, 200, 100 };
    bar.Prepare(&place);
    EXPECT_EQ((std::vector<int> { 2, 1, 3, 4 }), bar.Channel);
    EXPECT_GT(200, bar.GetBarArea().right) << "half the top label's width kept free";
}

TEST(BarObjectKeys, TheFactoryMakesTheBarGraphUnderItsTypeName)
{
    RegisterMeterObjectTypes();
    std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject("複数棒グラフ"));
    ASSERT_NE(nullptr, dynamic_cast<CBarObject*>(object.get()));
    EXPECT_EQ("複数棒グラフ", object->GetTypeName());
}
