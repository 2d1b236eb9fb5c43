#include "app/DisplayObjectFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The object classes live in their own libraries; these creators only tell
// which registration was reached and with which name. The pointers they give
// are markers and are never used as objects.
std::string g_lastName;
char g_markers[2];

CDisplayObjectInfo* FirstCreator(const char* typeName)
{
    g_lastName = typeName;
    return reinterpret_cast<CDisplayObjectInfo*>(&g_markers[0]);
}

CDisplayObjectInfo* SecondCreator(const char* typeName)
{
    g_lastName = typeName;
    return reinterpret_cast<CDisplayObjectInfo*>(&g_markers[1]);
}

CDisplayObjectInfo* FailingCreator(const char*)
{
    return nullptr;
}

CDisplayObjectInfo* const kFirst = reinterpret_cast<CDisplayObjectInfo*>(&g_markers[0]);
CDisplayObjectInfo* const kSecond = reinterpret_cast<CDisplayObjectInfo*>(&g_markers[1]);

TEST(DisplayObjectFactory, KnowsTheNineteenTypeNamesInOrder)
{
    EXPECT_EQ((std::vector<std::string> { "トレンドグラフ", "相関グラフ", "単一棒グラフ", "複数棒グラフ", "瞬時値",
                  "瞬時値一覧", "メーター", "メーター２", "ビットマップ", "アニメーション表示", "テキスト", "内部情報",
                  "直線", "四角", "丸", "ボタン", "モリエル線図", "FAM3一括ワード書き込み", "UTSP値書き込み" }),
        DisplayObjectTypeNames());
    for (const std::string& name : DisplayObjectTypeNames())
        EXPECT_TRUE(RegisterDisplayObjectType(name, FirstCreator)) << name;
    for (const std::string& name : DisplayObjectTypeNames()) {
        g_lastName.clear();
        EXPECT_EQ(kFirst, CreateDisplayObject(name.c_str())) << name;
        EXPECT_EQ(name, g_lastName);
    }
}

TEST(DisplayObjectFactory, EachNameReachesItsOwnClassAndItsNameExactly)
{
    ASSERT_TRUE(RegisterDisplayObjectType("メーター", FirstCreator));
    ASSERT_TRUE(RegisterDisplayObjectType("メーター２", SecondCreator));
    ASSERT_TRUE(RegisterDisplayObjectType("内部情報", FirstCreator));

    EXPECT_EQ(kFirst, CreateDisplayObject("メーター"));
    EXPECT_EQ(kSecond, CreateDisplayObject("メーター２"));
    EXPECT_EQ(kSecond, CreateDisplayObjectByName("メーター２"));
    EXPECT_EQ(kFirst, CreateDisplayObject("内部情報"));
    EXPECT_EQ("内部情報", g_lastName);
    for (const char* unknown : { "メーター2", "丸 ", "", "NONE", "ﾒｰﾀｰ" })
        EXPECT_EQ(nullptr, CreateDisplayObject(unknown)) << unknown;
    EXPECT_EQ(nullptr, CreateDisplayObject(nullptr));
    EXPECT_EQ(nullptr, CreateDisplayObjectByName(std::string("メーター\0x", 11)));
}

TEST(DisplayObjectFactory, UnregisteredOrFailingTypesGiveNone)
{
    // The table is the process's: an earlier test may have registered the name.
    ASSERT_TRUE(RegisterDisplayObjectType("丸", nullptr));
    EXPECT_EQ(nullptr, CreateDisplayObject("丸"));
    EXPECT_FALSE(RegisterDisplayObjectType("円", FirstCreator));
    EXPECT_FALSE(RegisterDisplayObjectType(std::string("丸\0", 3), FirstCreator));
    ASSERT_TRUE(RegisterDisplayObjectType("丸", FailingCreator));
    EXPECT_EQ(nullptr, CreateDisplayObject("丸"));
    ASSERT_TRUE(RegisterDisplayObjectType("丸", FirstCreator));
    EXPECT_EQ(kFirst, CreateDisplayObject("丸"));
    ASSERT_TRUE(RegisterDisplayObjectType("丸", nullptr));
    EXPECT_EQ(nullptr, CreateDisplayObject("丸"));
}

} // namespace
