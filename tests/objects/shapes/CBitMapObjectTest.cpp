#include "objects/shapes/CBitMapObject.h"

#include "ShapeTestApp.h"
#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr char kBitMapObjectSection[] = "Object";

BitmapLevelInfo Row(int channel, const std::string& tag, double minValue, double maxValue, int mode)
{
    BitmapLevelInfo row;
    row.ChanIdx = channel;
    row.TagNo = tag;
    row.MinVal = minValue;
    row.MaxVal = maxValue;
    row.Mode = mode;
    row.M1Map = { 0x0000FF, 0x00FF00 };
    return row;
}

TEST(CBitMapObject, SavesEveryKeyAndReadsItBack)
{
    CBitMapObject picture;
    picture.SetTypeName("ビットマップ");
    picture.DrawRect = { 10, 20, 130, 100 };
    picture.FileName = "Clip/$0001.bmp";
    picture.ResizeMode = CBitMapObject::kPictureSize;
    picture.TransEnable = 1;
    picture.TransColor = 0x123456;
    picture.DispFlag = 1;
    picture.LevelInfos = { Row(3, "T3", -1.5, 2.5, BitmapLevelInfo::kHide), Row(4, "", 10, 20, 1) };

    IniFile store;
    picture.Save(store, kBitMapObjectSection);
    EXPECT_EQ("2.0", store.GetString(kBitMapObjectSection, "Version"));
    EXPECT_EQ("2", store.GetString(kBitMapObjectSection, "LevelInfos.size()"));
    EXPECT_EQ("T3", store.GetString(kBitMapObjectSection, "LevelInfos0.TagNo"));
    EXPECT_EQ("65280", store.GetString(kBitMapObjectSection, "LevelInfos1.M1Map.to"));
    EXPECT_EQ("1193046", store.GetString(kBitMapObjectSection, "TransColor"));

    CBitMapObject loaded;
    loaded.Load(store, kBitMapObjectSection);
    EXPECT_EQ(picture.LevelInfos, loaded.LevelInfos);
    EXPECT_EQ(zmotest::SavedText(picture), zmotest::SavedText(loaded));
    EXPECT_EQ(std::vector<std::string> { "Clip/$0001.bmp" }, loaded.GetPictureNames());
}

TEST(CBitMapObject, ARowCountAboveWhatAListHoldsReadsThirtyRows)
{
    IniFile store;
    store.SetString(kBitMapObjectSection, "Version", "2.0");
    store.SetString(kBitMapObjectSection, "LevelInfos29.TagNo", "T29");
    for (const int count : { 31, 2147483647 }) {
        store.SetInt(kBitMapObjectSection, "LevelInfos.size()", count);
        CBitMapObject loaded;
        loaded.Load(store, kBitMapObjectSection);
        ASSERT_EQ(loaded.LevelInfos.size(), 30u) << count;
        EXPECT_EQ(loaded.LevelInfos[29].TagNo, "T29") << count;
    }
}

TEST(CBitMapObject, FirstVersionRangeBecomesTwoHidingRows)
{
    struct Case {
        const char* version;
        const char* minText;
        const char* maxText;
        std::size_t rows;
    };
    const Case cases[] = {
        { nullptr, "10", "20", 3 },
        { "1.0", "0", "0", 1 },
        { "1.0", "0", "5", 3 },
        { "2.0", "10", "20", 1 },
    };
    for (const Case& c : cases) {
        IniFile store;
        if (c.version != nullptr)
            store.SetString(kBitMapObjectSection, "Version", c.version);
        store.SetString(kBitMapObjectSection, "Channel", "7");
        store.SetString(kBitMapObjectSection, "Min", c.minText);
        store.SetString(kBitMapObjectSection, "Max", c.maxText);
        store.SetString(kBitMapObjectSection, "LevelInfos.size()", "1");
        store.SetString(kBitMapObjectSection, "LevelInfos0.MaxVal", "3");

        CBitMapObject picture;
        picture.Load(store, kBitMapObjectSection);
        ASSERT_EQ(c.rows, picture.LevelInfos.size()) << c.minText << " " << c.maxText;
        EXPECT_EQ(BitmapLevelInfo::kRecolour, picture.LevelInfos[0].Mode);
        EXPECT_EQ(3.0, picture.LevelInfos[0].MaxVal);
        if (c.rows == 1)
            continue;
        const double minValue = std::atof(c.minText);
        const double maxValue = std::atof(c.maxText);
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_EQ(7, picture.LevelInfos[i].ChanIdx);
            EXPECT_EQ(BitmapLevelInfo::kHide, picture.LevelInfos[i].Mode);
            EXPECT_EQ(0xFFFFFFu, picture.LevelInfos[i].M1Map.from);
            EXPECT_EQ(0xFFFFFFu, picture.LevelInfos[i].M1Map.to);
        }
        EXPECT_EQ(-99999999.9, picture.LevelInfos[1].MinVal);
        EXPECT_EQ(minValue, picture.LevelInfos[1].MaxVal);
        EXPECT_EQ(maxValue, picture.LevelInfos[2].MinVal);
        EXPECT_EQ(99999999.9, picture.LevelInfos[2].MaxVal);
    }
}

TEST(CBitMapObject, RowsFollowTheirChannelByTag)
{
    ShapeTestApp app({ "A", "B", "", "D" });
    IniFile store;
    store.SetString(kBitMapObjectSection, "LevelInfos.size()", "3");
    store.SetString(kBitMapObjectSection, "LevelInfos0.TagNo", "D");
    store.SetString(kBitMapObjectSection, "LevelInfos1.ChanIdx", "2");
    store.SetString(kBitMapObjectSection, "LevelInfos1.TagNo", "gone");
    store.SetString(kBitMapObjectSection, "LevelInfos2.ChanIdx", "1");
    store.SetString(kBitMapObjectSection, "LevelInfos2.TagNo", "CH3");

    CBitMapObject picture;
    picture.Load(store, kBitMapObjectSection);
    ASSERT_EQ(3u, picture.LevelInfos.size());
    EXPECT_EQ(3, picture.LevelInfos[0].ChanIdx);
    EXPECT_EQ(2, picture.LevelInfos[1].ChanIdx);
    EXPECT_EQ(2, picture.LevelInfos[2].ChanIdx);
}

TEST(CBitMapObject, MissingFileNameKeepsTheNameItHas)
{
    IniFile store;
    store.SetString(kBitMapObjectSection, "Version", "2.0");
    CBitMapObject picture;
    picture.FileName = "given.bmp";
    picture.Load(store, kBitMapObjectSection);
    EXPECT_EQ("given.bmp", picture.FileName);
    EXPECT_TRUE(picture.LevelInfos.empty());
    EXPECT_EQ(0xFFFFFFu, picture.TransColor);
}

} // namespace
