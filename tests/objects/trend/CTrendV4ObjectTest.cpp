#include "objects/trend/CTrendV4Object.h"

#include "TrendTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/IniFile.h"
#include "objects/shapes/CBitMapObject.h"
#include "objects/trend/TrendObjectTypes.h"

#include <gtest/gtest.h>

using trendtest::TrendTestApp;

namespace {

constexpr char kTypeName[] = "トレンドグラフ";
constexpr char kSection[] = "Object";

std::unique_ptr<CTrendV4Object> NewTrend()
{
    auto trend = std::make_unique<CTrendV4Object>();
    trend->SetTypeName(kTypeName);
    return trend;
}

CTrendV4ScaleInfo TrendV4ObjectEntry(int channel, const std::string& tag)
{
    CTrendV4ScaleInfo entry;
    entry.ChIdx = channel;
    entry.TagNo = tag;
    entry.YScaleMax = 250.5;
    entry.YScaleMin = -12.25;
    entry.YPosMax = 90;
    entry.YPosMin = 10;
    entry.ScalePosition = 2;
    entry.ScaleNone = 1;
    entry.ScaleAutoDiv = 1;
    entry.ScaleWidth = 12.5;
    entry.LinePattern = 7;
    entry.LineColor = 0x102030;
    entry.GlidFlag = 6;
    entry.GlidColor = 0x405060;
    entry.BasePattern = 2;
    entry.BaseColor = 0x708090;
    entry.ThrPattern = 3;
    entry.ThrColor = 0xA0B0C0;
    entry.ThrValue = 42.75;
    return entry;
}

// Every persistent setting away from both its constructor and its load default.
void SetEveryField(CTrendV4Object& trend)
{
    int next = 2;
    for (int* field : { &trend.XAutoScale, &trend.XGridWidth, &trend.XTimeWidth, &trend.XSecNoDisp, &trend.XColonNone,
             &trend.XDateNoDisp, &trend.YScaleType, &trend.YSclIgnUnit, &trend.ItemChNoFlag, &trend.ItemNameFlag,
             &trend.ItemTagFlag, &trend.ItemDataFlag, &trend.ItemUnitFlag, &trend.ItemScNoFlag, &trend.ItemSpanFlag,
             &trend.ItemTimFlag, &trend.ItemPntFlag, &trend.ItemChNoLen, &trend.ItemNameLen, &trend.ItemTagLen,
             &trend.ItemDataLen, &trend.ItemUnitLen, &trend.ItemScNoLen, &trend.ObjectBackFlag, &trend.KeikaDispFlag,
             &trend.KyoukaiFlag, &trend.VDispFlag, &trend.AutoSplit, &trend.RealDouki, &trend.BaseDisp,
             &trend.YsclUnitNone, &trend.YsclLogMode, &trend.IndexMode, &trend.IndexFlp, &trend.MsgDisp,
             &trend.MsgTimeDisp, &trend.MsgLineDisp, &trend.MsgRowNum, &trend.SelectionDialogHide,
             &trend.PauseResetSec })
        *field = 100 + next++;
    for (COLORREF* field : { &trend.XScaleColor, &trend.YScaleColor, &trend.ItemColor, &trend.ItemDataColor,
             &trend.BackColor, &trend.ObjectBackColor, &trend.LC_ColorB, &trend.LC_ColorS, &trend.LC_ColorE,
             &trend.MsgTxtColor, &trend.MsgBkgColor, &trend.MsgFrmColor })
        *field = static_cast<COLORREF>(0x010101 * next++);
    for (LOGFONT* font :
        { &trend.XScaleLogFont, &trend.YScaleLogFont, &trend.ItemLogFont, &trend.MsgLogFont, &trend.PntLogFont })
        font->lfHeight = -next++;
    trend.ScaleInfos = { TrendV4ObjectEntry(3, "T3"), TrendV4ObjectEntry(5, "") };
}

} // namespace

TEST(CTrendV4Object, NewTrendDefaults)
{
    TrendTestApp app;
    auto trend = NewTrend();
    EXPECT_TRUE(trend->ScaleInfos.empty());
    std::vector<int> channels { 7, 8 };
    EXPECT_FALSE(trend->GetChannels(channels));
    EXPECT_TRUE(channels.empty());
    EXPECT_EQ(1, trend->SelectionDialogHide);
    IniFile store;
    trend->Save(store, kSection);
    EXPECT_EQ("1", store.GetString(kSection, "SelectionDialogHide"));
    EXPECT_EQ("2.0", store.GetString(kSection, "Version"));
    EXPECT_EQ("0", store.GetString(kSection, "ScaleInfoMax"));

    const RECT minimum = trend->MinSize;
    EXPECT_EQ(200, minimum.right);
    EXPECT_EQ(100, minimum.bottom);
    EXPECT_NE(0u, trend->itemState & 0x10);
    EXPECT_EQ(-16, trend->ItemLogFont.lfHeight);
    EXPECT_EQ(-12, trend->PntLogFont.lfHeight);
    EXPECT_EQ(1, trend->PntLogFont.lfCharSet);
    EXPECT_EQ(1, trend->PntLogFont.lfPitchAndFamily);
    EXPECT_STREQ("ＭＳ ゴシック", trend->FontTemplate.lfFaceName);
    EXPECT_FALSE(trend->EditSettings(0));

    trend->Attach(nullptr, nullptr, 0);
    EXPECT_EQ(-1, trend->ScrollMax);
}

TEST(CTrendV4Object, FactoryMakesTheTrendUnderItsTypeName)
{
    RegisterTrendObjectTypes();
    std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject(kTypeName));
    ASSERT_NE(nullptr, dynamic_cast<CTrendV4Object*>(object.get()));
    EXPECT_EQ(kTypeName, object->GetTypeName());
}

TEST(CTrendV4Object, CopySettingsTakesTheChannelsButNotThePlace)
{
    TrendTestApp app;
    auto trend = NewTrend();
    trend->DrawRect = RECT { 1, 2, 301, 202 };
    const std::string before = zmotest::SavedText(*trend);

    CBitMapObject picture;
    picture.SetTypeName("ビットマップ");
    picture.DrawRect = RECT { 50, 60, 70, 80 };
    trend->CopySettings(picture);
    EXPECT_EQ(before, zmotest::SavedText(*trend));

    auto other = NewTrend();
    other->ScaleInfos = { TrendV4ObjectEntry(4, "T4") };
    other->XTimeWidth = 3600;
    other->DrawRect = RECT { 100, 100, 400, 300 };
    other->ScrollPos = 17;
    other->ScrollTime = 12345;
    trend->CopySettings(*other);
    EXPECT_EQ(other->ScaleInfos, trend->ScaleInfos);
    EXPECT_EQ(3600, trend->XTimeWidth);
    EXPECT_EQ(301, trend->DrawRect.right);
    EXPECT_EQ(0, trend->ScrollPos);
    EXPECT_EQ(0, trend->ScrollTime);
    std::vector<int> channels;
    EXPECT_TRUE(trend->GetChannels(channels));
    EXPECT_EQ(std::vector<int> { 4 }, channels);
}

namespace {

int g_made = 0;

class CountedPoint : public CTrendV4PointInfo { };

CTrendV4PointInfo* MakeCountedPoint()
{
    ++g_made;
    return new CountedPoint;
}

} // namespace

TEST(CTrendV4Object, CopyFromCopiesPointMarksDeeplyThroughTheInstalledCreator)
{
    TrendTestApp app;
    auto source = NewTrend();
    for (const char* label : { "A", "B" }) {
        source->GetPointInfos().push_back(std::make_unique<CTrendV4PointInfo>());
        source->GetPointInfos().back()->Label = label;
        source->GetPointInfos().back()->TimeMs = 5000;
    }
    source->DrawRect = RECT { 5, 6, 205, 106 };
    source->ScrollTime = 777;
    source->TraceShown = { 1, 0 };

    SetTrendPointInfoFactory(MakeCountedPoint);
    g_made = 0;
    auto copy = NewTrend();
    copy->GetPointInfos().push_back(std::make_unique<CTrendV4PointInfo>());
    copy->CopyFrom(*source);
    SetTrendPointInfoFactory(nullptr);
    source.reset();

    EXPECT_EQ(2, g_made);
    ASSERT_EQ(2u, copy->GetPointInfos().size());
    EXPECT_EQ("B", copy->GetPointInfos()[1]->Label);
    EXPECT_EQ(5000, copy->GetPointInfos()[1]->TimeMs);
    EXPECT_NE(nullptr, dynamic_cast<CountedPoint*>(copy->GetPointInfos()[0].get()));
    EXPECT_EQ(205, copy->DrawRect.right);
    EXPECT_EQ(777, copy->ScrollTime);
    EXPECT_EQ((std::vector<int> { 1, 0 }), copy->TraceShown);

    CBitMapObject picture;
    picture.SetTypeName("ビットマップ");
    copy->CopyFrom(picture);
    EXPECT_EQ(205, copy->DrawRect.right) << "another type name changes nothing";
    copy->ClearPointInfos();
    EXPECT_TRUE(copy->GetPointInfos().empty());
}

TEST(CTrendV4Object, SaveThenLoadGivesBackEveryStoredField)
{
    TrendTestApp app(0x10);
    auto trend = NewTrend();
    SetEveryField(*trend);
    trend->LC_Section = 1;
    trend->ScaleInfos[0].GridToAll = 1;
    const std::string saved = zmotest::SavedText(*trend);

    IniFile store;
    trend->Save(store, kSection);
    auto loaded = NewTrend();
    loaded->Load(store, kSection);
    EXPECT_EQ(saved, zmotest::SavedText(*loaded));
    ASSERT_EQ(2u, loaded->ScaleInfos.size());
    EXPECT_EQ(0, loaded->ScaleInfos[0].GridToAll);
    CTrendV4ScaleInfo expected = trend->ScaleInfos[0];
    expected.GridToAll = 0;
    EXPECT_EQ(expected, loaded->ScaleInfos[0]);
    EXPECT_EQ(trend->BaseDisp, loaded->BaseDisp);
    EXPECT_EQ(trend->PntLogFont.lfHeight, loaded->PntLogFont.lfHeight);

    trend->LC_Section = 0;
    IniFile second;
    trend->Save(second, kSection);
    EXPECT_EQ("0", second.GetString(kSection, "LC_Section"));
    loaded->Load(second, kSection);
    EXPECT_EQ(1, loaded->LC_Section);
}

TEST(CTrendV4Object, PreviousValueTracesNeedTheirBuildOption)
{
    for (UINT options : { 0u, 0x10u }) {
        TrendTestApp app(options);
        IniFile store;
        store.SetString(kSection, "Version", "2.0");
        store.SetString(kSection, "BaseDisp", "1");
        auto trend = NewTrend();
        trend->Load(store, kSection);
        EXPECT_EQ(options != 0 ? 1 : 0, trend->BaseDisp) << options;
        trend->BaseDisp = 1;
        IniFile saved;
        trend->Save(saved, kSection);
        EXPECT_EQ(options != 0 ? "1" : "0", saved.GetString(kSection, "BaseDisp")) << options;
        EXPECT_EQ(options != 0 ? 1 : 0, trend->BaseDisp);
    }
}

TEST(CTrendV4Object, OlderSectionsAreConverted)
{
    using Keys = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        Keys keys;
        std::function<void(const CTrendV4Object&)> check;
    };
    const Case cases[] = {
        { "1.0 width in minutes", { { "Version", "1.0" }, { "XTimeWidth", "10" } },
            [](const CTrendV4Object& t) { EXPECT_EQ(600, t.XTimeWidth); } },
        { "1.1 width in seconds", { { "Version", "1.1" }, { "XTimeWidth", "10" } },
            [](const CTrendV4Object& t) { EXPECT_EQ(10, t.XTimeWidth); } },
        { "channels from 1",
            { { "Version", "1.0" }, { "ScaleInfoMax", "1" }, { "Channel-0", "1" }, { "AutoScaleFlag-0", "5" },
                { "LinePattern2-0", "3" }, { "YEnd-0", "80" }, { "LinePattern-0", "2" }, { "GlidFlag-0", "1" } },
            [](const CTrendV4Object& t) {
                ASSERT_EQ(1u, t.ScaleInfos.size());
                EXPECT_EQ(0, t.ScaleInfos[0].ChIdx);
                EXPECT_EQ(1, t.ScaleInfos[0].ScaleAutoDiv);
                EXPECT_EQ(3, t.ScaleInfos[0].BasePattern);
                EXPECT_EQ(80, t.ScaleInfos[0].YPosMax);
                EXPECT_EQ(2, t.ScaleInfos[0].LinePattern) << "no line-model conversion in 1.0";
                EXPECT_EQ(1, t.ScaleInfos[0].GlidFlag);
            } },
        { "object background", { { "Version", "1.1" }, { "BackColorMoji", "255" } },
            [](const CTrendV4Object& t) {
                EXPECT_EQ(1, t.ObjectBackFlag);
                EXPECT_EQ(255u, t.ObjectBackColor);
            } },
        { "white object background", { { "Version", "1.1" }, { "BackColorMoji", "16777215" } },
            [](const CTrendV4Object& t) { EXPECT_EQ(0, t.ObjectBackFlag); } },
        { "fonts and colours",
            { { "Version", "1.1" }, { "FontSize", "-20" }, { "ChannelFontSize", "-9" }, { "ScaleColor", "4660" },
                { "ChannelTitleColor", "7" }, { "SecondDispFlag", "1" } },
            [](const CTrendV4Object& t) {
                EXPECT_EQ(-20, t.XScaleLogFont.lfHeight);
                EXPECT_EQ(-20, t.YScaleLogFont.lfHeight);
                EXPECT_EQ(-20, t.MsgLogFont.lfHeight);
                EXPECT_EQ(-9, t.ItemLogFont.lfHeight);
                EXPECT_EQ(-12, t.PntLogFont.lfHeight);
                EXPECT_EQ(4660u, t.XScaleColor);
                EXPECT_EQ(4660u, t.YScaleColor);
                EXPECT_EQ(7u, t.ItemColor);
                EXPECT_EQ(1, t.XSecNoDisp);
                EXPECT_EQ(1, t.ItemTimFlag);
                EXPECT_EQ(4, t.ItemUnitLen);
            } },
        { "oldest line model",
            { { "Version", "0.9" }, { "ScaleInfoMax", "3" }, { "LineSize-0", "3" }, { "LinePattern-1", "2" },
                { "LinePattern-2", "0" }, { "GlidFlag-0", "1" }, { "GlidFlag-1", "0" }, { "GlidFlag-2", "2" } },
            [](const CTrendV4Object& t) {
                ASSERT_EQ(3u, t.ScaleInfos.size());
                EXPECT_EQ(3, t.ScaleInfos[0].LinePattern);
                EXPECT_EQ(8, t.ScaleInfos[1].LinePattern);
                EXPECT_EQ(1, t.ScaleInfos[2].LinePattern);
                EXPECT_EQ(0, t.ScaleInfos[0].GlidFlag);
                EXPECT_EQ(6, t.ScaleInfos[1].GlidFlag);
                EXPECT_EQ(6, t.ScaleInfos[2].GlidFlag);
                EXPECT_EQ(-1, t.ScaleInfos[0].ChIdx);
            } },
        { "no version is the current format", { { "XTimeWidth", "20" } },
            [](const CTrendV4Object& t) {
                EXPECT_EQ(0, t.XGridWidth);
                EXPECT_EQ(0, t.YScaleType);
                EXPECT_EQ(20, t.XTimeWidth);
                EXPECT_EQ(0, t.ItemTimFlag);
            } },
        { "current entry defaults", { { "ScaleInfoMax", "1" } },
            [](const CTrendV4Object& t) {
                ASSERT_EQ(1u, t.ScaleInfos.size());
                EXPECT_EQ(100, t.ScaleInfos[0].YScaleMax);
                EXPECT_EQ(0x808080u, t.ScaleInfos[0].GlidColor);
            } },
        { "count bounded", { { "ScaleInfoMax", "5000" } },
            [](const CTrendV4Object& t) { EXPECT_EQ(3000u, t.ScaleInfos.size()); } },
        { "negative count", { { "Version", "1.0" }, { "ScaleInfoMax", "-3" } },
            [](const CTrendV4Object& t) { EXPECT_TRUE(t.ScaleInfos.empty()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrendTestApp app;
        IniFile store;
        for (const auto& [key, value] : c.keys)
            store.SetString(kSection, key, value);
        auto trend = NewTrend();
        trend->ScaleInfos = { TrendV4ObjectEntry(9, "old") };
        trend->Load(store, kSection);
        c.check(*trend);
    }
}
