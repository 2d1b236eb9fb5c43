#include "objects/shapes/CAnimationObject.h"

#include "ShapeTestApp.h"
#include "core/IniFile.h"

#include <gtest/gtest.h>

namespace {

constexpr char kSection[] = "Object";

TEST(CAnimationObject, SavesEveryKeyAndReadsItBack)
{
    CAnimationObject animation;
    animation.SetTypeName("アニメーション表示");
    animation.DrawRect = { 1, 2, 65, 50 };
    animation.FileNames = { "a.bmp", "", "c.jpg", "d.wmf", "e.emf" };
    animation.Min = -2.5;
    animation.Max = 40;
    animation.Channel = 3;
    animation.DispFlag = 1;
    animation.ResizeMode = CAnimationObject::kPictureSize;
    animation.Speed = 4;
    animation.AutoSpeed = 1;
    animation.AutoElseNoneDisp = 1;
    animation.BackPaint = 1;

    IniFile store;
    animation.Save(store, kSection);
    EXPECT_EQ("c.jpg", store.GetString(kSection, "FileName2"));
    EXPECT_EQ("-2.5", store.GetString(kSection, "Min"));
    EXPECT_EQ(0u, store.FindSection(kSection)->count("Version"));

    CAnimationObject loaded;
    loaded.Load(store, kSection);
    EXPECT_EQ(zmotest::SavedText(animation), zmotest::SavedText(loaded));
    EXPECT_EQ((std::vector<std::string> { "a.bmp", "", "c.jpg", "d.wmf", "e.emf" }), loaded.GetPictureNames());
    EXPECT_EQ(0u, loaded.itemState & CAnimationObject::kKeepAspectState);
}

TEST(CAnimationObject, MissingKeysTakeTheirDefaultsAndAspectModeMarksTheTracker)
{
    IniFile store;
    store.SetString(kSection, "ResizeMode", "1");
    CAnimationObject animation;
    animation.FileNames[0] = "old.bmp";
    animation.itemState = 0x01;
    animation.Load(store, kSection);
    EXPECT_EQ("", animation.FileNames[0]);
    EXPECT_EQ(0.0, animation.Min);
    EXPECT_EQ(100.0, animation.Max);
    EXPECT_EQ(0x41u, animation.itemState);
}

TEST(CAnimationObject, ChannelFollowsItsTagAndSavesItsCurrentName)
{
    ShapeTestApp app({ "A", "", "C" });
    struct Case {
        const char* tag;
        int storedChannel;
        int channel;
        const char* savedTag;
    };
    const Case cases[] = {
        { "C", 0, 2, "C" },
        { "CH2", 0, 1, "CH2" },
        { "gone", 1, 1, "CH2" },
        { "", 0, 0, "A" },
        { "gone", 9, 9, "" },
    };
    for (const Case& c : cases) {
        IniFile store;
        store.SetString(kSection, "TagNo", c.tag);
        store.SetInt(kSection, "Channel", c.storedChannel);
        CAnimationObject animation;
        animation.Load(store, kSection);
        EXPECT_EQ(c.channel, animation.Channel) << c.tag;
        IniFile saved;
        animation.Save(saved, kSection);
        EXPECT_EQ(c.savedTag, saved.GetString(kSection, "TagNo")) << c.tag;
    }
}

} // namespace
