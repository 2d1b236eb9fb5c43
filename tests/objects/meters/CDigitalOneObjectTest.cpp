#include "objects/meters/CDigitalOneObject.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "objects/meters/MeterObjectTypes.h"
#include "objects/shapes/LevelEntryFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using metertest::MeterTestApp;

namespace {

constexpr char kDigitalOneSection[] = "Object";
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The keys of the object's own settings, without the base's and the level list's.
zmotest::SectionKeys OwnKeys(CDigitalOneObject& object)
{
    zmotest::SectionKeys keys = zmotest::ObjectOwnKeys(object);
    IniFile levelsAlone;
    object.LevelInfo.Save(levelsAlone, zmotest::kObjectSection);
    if (const IniFile::Keys* levelKeys = levelsAlone.FindSection(zmotest::kObjectSection)) {
        for (const auto& [key, value] : *levelKeys)
            keys.erase(key);
    }
    return keys;
}

std::map<std::string, std::string> OneObjectNewObjectKeys(const std::string& back)
{
    const std::string font = metertest::FixedPitchFontText(-16);
    return {
        { "Version", "100" },
        { "DispChannel", "0" },
        { "DispTag", "" },
        { "ChNoDisp", "1" },
        { "NameDisp", "1" },
        { "TagDisp", "0" },
        { "DataDisp", "1" },
        { "UnitDisp", "1" },
        { "ChNoChangeColor", "0" },
        { "NameChangeColor", "0" },
        { "TagChangeColor", "0" },
        { "DataChangeColor", "1" },
        { "UnitChangeColor", "0" },
        { "WakuType", "0" },
        { "DataLength1", "4" },
        { "DataLength2", "40" },
        { "DataLength3", "10" },
        { "DataLength4", "8" },
        { "DataLength5", "4" },
        { "IndexDisp", "0" },
        { "IndexDispFlp", "1" },
        { "StrColor", "0" },
        { "StrColor2", "0" },
        { "StrColor3", "0" },
        { "StrColor4", "0" },
        { "StrColor5", "0" },
        { "DispFormat1", "1" },
        { "DispFormat2", "0" },
        { "DispFormat3", "1" },
        { "DispFormat4", "2" },
        { "DispFormat5", "0" },
        { "WakuColor", "0" },
        { "BackColor", back },
        { "BackColor2", back },
        { "BackColor3", back },
        { "BackColor4", back },
        { "BackColor5", back },
        { "InsideLineColor", "0" },
        { "LogFont", font },
        { "LogFont2", font },
        { "LogFont3", font },
        { "LogFont4", font },
        { "LogFont5", font },
        { "3DFlag", "0" },
        { "InsideLine", "0" },
        { "DispType", "0" },
        { "Touka", "0" },
    };
}

std::unique_ptr<LEVEL_INFO> LevelOn(int channel, const std::string& tag)
{
    auto entry = MakeLevelEntry();
    entry->Channel = channel;
    entry->TagStr = tag;
    entry->Max = 100;
    return entry;
}

} // namespace

TEST(CDigitalOneObject, ANewObjectTakesThePageColourWhileALoadedOneWithoutColoursIsWhite)
{
    MeterTestApp app({ "T1" });
    CDigitalOneObject placed;
    EXPECT_EQ(OneObjectNewObjectKeys(std::to_string(app.pageColor)), OwnKeys(placed));
    EXPECT_EQ(10, placed.MinSize.right);
    EXPECT_EQ(10, placed.MinSize.bottom);

    IniFile store;
    store.SetString(kDigitalOneSection, "ObjectName", "瞬時値");
    CDigitalOneObject loaded;
    loaded.Load(store, kDigitalOneSection);
    EXPECT_EQ(OneObjectNewObjectKeys(std::to_string(kWhite)), OwnKeys(loaded))
        << "every missing key takes the loader's default";
}

TEST(CDigitalOneObject, SaveThenLoadGivesEveryKeyBackWithTheLevelsCurrentTags)
{
    MeterTestApp app({ "T1", "T2", "" });
    CDigitalOneObject object;
    object.SetTypeName("瞬時値");
    object.DrawRect = RECT { 5, 6, 305, 86 };
    object.DispChannel = 1;
    object.DispTag = "T2";
    object.Disp = { 0, 1, 1, 1, 0 };
    object.ChangeColor = { 1, 1, 0, 0, 1 };
    object.WakuType = 3;
    object.DataLength = { 5, 6, 7, 9, 3 };
    object.IndexDisp = 1;
    object.IndexDispFlp = 3;
    object.StrColor = { 1, 2, 3, 4, 5 };
    object.DispFormat = { 0, 2, 1, 0, 2 };
    object.WakuColor = RGB(1, 2, 3);
    object.BackColor = { 11, 12, 13, 14, 15 };
    object.InsideLineColor = RGB(4, 5, 6);
    for (int f = 0; f < digital_one::kFieldCount; ++f)
        object.LogFont[f] = DefaultFixedPitchFont(-10 - f, FW_BOLD);
    object.Frame3D = 1;
    object.InsideLine = 1;
    object.DispType = 3;
    object.Touka = 1;
    object.LevelInfo.Add(LevelOn(1, "stale"));
    object.LevelInfo.Add(LevelOn(2, "CH3"));

    const std::string saved = zmotest::SavedText(object);
    EXPECT_EQ("T2", object.LevelInfo[0].TagStr);
    EXPECT_EQ("", object.LevelInfo[1].TagStr) << "a channel without a tag saves none, not its number name";

    IniFile store;
    store.Parse(std::string(saved).data());
    CDigitalOneObject loaded;
    loaded.Load(store, kDigitalOneSection);
    EXPECT_EQ(saved, zmotest::SavedText(loaded));
    ASSERT_EQ(2u, loaded.LevelInfo.size());
    EXPECT_EQ(1, loaded.LevelInfo[0].Channel);
}

TEST(CDigitalOneObject, LoadedLevelsFollowTheirChannelsByTag)
{
    MeterTestApp app({ "A", "B", "C" });
    IniFile store;
    CDigitalOneObject source;
    source.LevelInfo.Add(LevelOn(0, "C"));
    source.LevelInfo.Add(LevelOn(1, "gone"));
    source.LevelInfo.Save(store, kDigitalOneSection);
    CDigitalOneObject loaded;
    loaded.Load(store, kDigitalOneSection);
    ASSERT_EQ(2u, loaded.LevelInfo.size());
    EXPECT_EQ(2, loaded.LevelInfo[0].Channel);
    EXPECT_EQ(1, loaded.LevelInfo[1].Channel) << "an unknown tag keeps the index";
}

TEST(CDigitalOneObject, TheTagDecidesTheChannelAndALostChannelSavesMinusOne)
{
    const struct {
        const char* tag;
        int stored;
        int shown;
    } cases[] = {
        { "T2", 0, 2 },     // moved to another index
        { "none", 1, 1 },   // falls back to a valid index
        { "none", 7, -1 },  // and to nothing
        { "", 2, 2 },       // no tag: the index
        { "", 3, -1 },      // past the last channel
        { "", -1, -1 },     // already lost
        { "CH2", 0, 1 },    // a channel without a tag by its number name
    };
    for (const auto& c : cases) {
        MeterTestApp app({ "T1", "", "T2" });
        CDigitalOneObject object;
        object.DispTag = c.tag;
        object.DispChannel = c.stored;
        object.Prepare(&object.DrawRect);
        EXPECT_EQ(c.shown, object.GetShownChannel()) << c.tag << " " << c.stored;
        EXPECT_EQ(c.shown, object.DispChannel) << c.tag << " " << c.stored;
        std::vector<int> channels;
        EXPECT_TRUE(object.GetChannels(channels));
        EXPECT_EQ(std::vector<int> { c.shown }, channels);
        if (c.shown < 0) {
            for (int f = 0; f < digital_one::kFieldCount; ++f)
                EXPECT_EQ("", object.GetFieldText(f)) << "field " << f;
        }
    }
}

TEST(CDigitalOneObject, ZoomScalesTheRectangleAndTheFiveFontHeightsTruncated)
{
    MeterTestApp app({ "T1" });
    CDigitalOneObject object;
    object.DrawRect = RECT { 10, 20, 111, 61 };
    const LONG heights[] = { -16, -15, -17, 12, 0 };
    for (int f = 0; f < digital_one::kFieldCount; ++f)
        object.LogFont[f].lfHeight = heights[f];
    object.Zoom(1.5);
    EXPECT_EQ(15, object.DrawRect.left);
    EXPECT_EQ(166, object.DrawRect.right);
    const LONG zoomed[] = { -24, -22, -25, 18, 0 };
    for (int f = 0; f < digital_one::kFieldCount; ++f)
        EXPECT_EQ(zoomed[f], object.LogFont[f].lfHeight) << "field " << f;
}

TEST(CDigitalOneObject, TheListLabelNamesTheChannelAndItsTag)
{
    MeterTestApp app({ "T1", "T2" });
    CDigitalOneObject object;
    object.DispChannel = 0;
    std::string label;
    object.GetListLabel(label);
    EXPECT_EQ("1:Name1", label);
    object.DispTag = "T2";
    object.GetListLabel(label);
    EXPECT_EQ("2:Name2[T2]", label);
    object.DispTag = "lost";
    object.GetListLabel(label);
    EXPECT_EQ("1:Name1[lost]", label);
}

TEST(CDigitalOneObject, CopySettingsKeepsTheChannelAndThePlaceWhileCopyFromTakesAll)
{
    MeterTestApp app({ "T1", "T2" });
    CDigitalOneObject source;
    source.SetTypeName("瞬時値");
    source.DrawRect = RECT { 1, 2, 100, 50 };
    source.DispChannel = 1;
    source.DispTag = "T2";
    source.DispType = 2;
    source.Touka = 1;
    source.BackColor[3] = RGB(9, 9, 9);
    source.LogFont[1].lfHeight = -30;
    source.LevelInfo.Add(LevelOn(1, "T2"));

    CDigitalOneObject target;
    target.SetTypeName("瞬時値");
    target.DrawRect = RECT { 300, 300, 400, 340 };
    target.DispTag = "T1";
    target.CopySettings(source);
    EXPECT_EQ(0, target.DispChannel);
    EXPECT_EQ("T1", target.DispTag);
    EXPECT_EQ(300, target.DrawRect.left);
    EXPECT_EQ(2, target.DispType);
    EXPECT_EQ(RGB(9, 9, 9), target.BackColor[3]);
    EXPECT_EQ(-30, target.LogFont[1].lfHeight);
    ASSERT_EQ(1u, target.LevelInfo.size());
    EXPECT_NE(&source.LevelInfo[0], &target.LevelInfo[0]) << "the levels are copies";

    CDigitalOneObject whole;
    whole.CopyFrom(source);
    EXPECT_EQ(zmotest::SavedText(source), zmotest::SavedText(whole));
}

TEST(CDigitalOneObject, TheFactoryMakesItUnderItsTypeName)
{
    MeterTestApp app({ "T1" });
    RegisterMeterObjectTypes();
    std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject("瞬時値"));
    ASSERT_NE(nullptr, dynamic_cast<CDigitalOneObject*>(object.get()));
    EXPECT_EQ("瞬時値", object->GetTypeName());
    RegisterDisplayObjectType("瞬時値", nullptr);
}
