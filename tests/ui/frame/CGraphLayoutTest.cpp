#include "ui/frame/CGraphLayout.h"

#include "app/DisplayObjectFactory.h"
#include "core/IniFile.h"
#include "model/PageTransitionFlag.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/DisplayObjectHook.h"
#include "ui/frame/LayoutHook.h"
#include "ui/frame/ProgramFolderText.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// An object class of the test: it keeps one key of its own and rejects
// itself when that key says so.
class CTestObject : public CDisplayObjectInfo {
public:
    BOOL IsValid() override { return Valid; }
    void Load(IniFile& store, const std::string& section) override
    {
        CDisplayObjectInfo::Load(store, section);
        Valid = store.GetInt(section, "Valid", 1);
    }
    void Save(IniFile& store, const std::string& section) override
    {
        CDisplayObjectInfo::Save(store, section);
        store.SetInt(section, "Valid", Valid);
    }
    int OnMessage(win::MSG* msg) override
    {
        ++Messages;
        return static_cast<int>(msg->wParam);
    }

    BOOL Valid = TRUE;
    int Messages = 0;
};

CDisplayObjectInfo* CreateTestObject(const char* typeName)
{
    auto* object = new CTestObject;
    object->SetTypeName(typeName);
    return object;
}

// Three pages of 3, 0 and 1 objects: a rectangle, a trend graph (no class in
// this program), a circle, and a line that rejects itself.
const char kLayoutText[] = "[共通情報]\r\n"
                           "ModuleMax=3,0,1\r\n"
                           "[ページ情報_001]\r\n"
                           "PageTitle=概要\r\n"
                           "PageSize=800\r\n"
                           "PaperType=1\r\n"
                           "[ページ情報_003]\r\n"
                           "PageSize=0,0\r\n"
                           "PrintSizeFix=1\r\n"
                           "Option=7\r\n"
                           "[モジュール000-000]\r\n"
                           "ObjectName=四角\r\n"
                           "DrawRect=10,20,110,70\r\n"
                           "GroupRect=1,2,3\r\n"
                           "LockFlag=5\r\n"
                           "GroupID=4\r\n"
                           "[モジュール000-001]\r\n"
                           "ObjectName=トレンドグラフ\r\n"
                           "DrawRect=0,0,50,50\r\n"
                           "[モジュール000-002]\r\n"
                           "ObjectName=丸\r\n"
                           "DrawRect=200,100,300,150\r\n"
                           "[モジュール002-000]\r\n"
                           "ObjectName=直線\r\n"
                           "Valid=0\r\n";

const char kSavedLayoutText[] = "[ページ情報_001]\r\n"
                                "GroupName=\r\n"
                                "Option=0\r\n"
                                "PageSize=800,768\r\n"
                                "PageTitle=概要\r\n"
                                "PaperType=1\r\n"
                                "PrintSizeFix=0\r\n"
                                "[ページ情報_002]\r\n"
                                "GroupName=\r\n"
                                "Option=0\r\n"
                                "PageSize=1024,768\r\n"
                                "PageTitle=\r\n"
                                "PaperType=0\r\n"
                                "PrintSizeFix=0\r\n"
                                "[ページ情報_003]\r\n"
                                "GroupName=\r\n"
                                "Option=7\r\n"
                                "PageSize=1024,768\r\n"
                                "PageTitle=\r\n"
                                "PaperType=0\r\n"
                                "PrintSizeFix=1\r\n"
                                "[モジュール000-000]\r\n"
                                "DrawRect=10,20,110,70\r\n"
                                "GroupID=4\r\n"
                                "GroupRect=0,0,0,0\r\n"
                                "LockFlag=1\r\n"
                                "ObjectName=四角\r\n"
                                "Valid=1\r\n"
                                "[モジュール000-001]\r\n"
                                "DrawRect=200,100,300,150\r\n"
                                "GroupID=0\r\n"
                                "GroupRect=0,0,0,0\r\n"
                                "LockFlag=0\r\n"
                                "ObjectName=丸\r\n"
                                "Valid=1\r\n"
                                "[共通情報]\r\n"
                                "ModuleMax=2,0,0\r\n";

// A message whose wParam tells the test objects what to answer.
win::MSG Message(WPARAM answer)
{
    win::MSG msg;
    msg.message = 0x83E8;
    msg.wParam = answer;
    msg.lParam = -1;
    return msg;
}

class CGraphLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "四角", "丸", "直線" })
            RegisterDisplayObjectType(name, CreateTestObject);
        SetDisplayObjectFactory(CreateDisplayObject);
    }
    void TearDown() override { SetDisplayObjectFactory(nullptr); }

    static std::string PathOf(const std::string& file) { return zmotest::TestFolder() + "/" + file; }
};

TEST_F(CGraphLayoutTest, LoadsThePagesAndObjectsOfTheFile)
{
    WriteFileBytes(PathOf("Plant.dpg"), kLayoutText);
    CGraphLayout layout;

    ASSERT_TRUE(layout.LoadLayout("Plant", -1));

    EXPECT_EQ(PathOf("Plant.dpg"), layout.GetLayoutPath());
    EXPECT_EQ("Plant", layout.GetLayoutName());
    ASSERT_EQ(3, layout.GetPageCount());
    EXPECT_EQ("概要", layout.GetPageTitle(0));
    EXPECT_EQ(800, layout.GetPageSize(0).cx);
    EXPECT_EQ(768, layout.GetPageSize(0).cy);
    EXPECT_EQ(1, layout.GetPage(0)->PaperType);
    EXPECT_EQ(1024, layout.GetPageSize(2).cx);
    EXPECT_EQ(768, layout.GetPageSize(2).cy);
    EXPECT_EQ(7, layout.GetPage(2)->Option);

    // The trend graph has no class here and the line rejects itself.
    ASSERT_EQ(2, layout.GetObjectCount(0));
    EXPECT_EQ(0, layout.GetObjectCount(1));
    EXPECT_EQ(0, layout.GetObjectCount(2));
    const CDisplayObjectInfo* rectangle = layout.GetObject(0, 0);
    EXPECT_EQ("四角", rectangle->GetTypeName());
    EXPECT_EQ(10, rectangle->DrawRect.left);
    EXPECT_EQ(70, rectangle->DrawRect.bottom);
    EXPECT_EQ(0, rectangle->GroupRect.right) << "a rectangle of three fields is no rectangle";
    EXPECT_EQ(1, rectangle->LockFlag);
    EXPECT_EQ(4, rectangle->GroupID);
    const CDisplayObjectInfo* circle = layout.GetObject(0, 1);
    EXPECT_EQ("丸", circle->GetTypeName());
    EXPECT_EQ(1, circle->ObjectIndex);
    EXPECT_EQ(0, circle->PageIndex);
    EXPECT_EQ(nullptr, layout.GetObject(0, 2));
    EXPECT_EQ(nullptr, layout.GetObject(3, 0));
}

TEST_F(CGraphLayoutTest, SavesWhatItLoadedAndReadsItBackTheSame)
{
    WriteFileBytes(PathOf("Plant.dpg"), kLayoutText);
    CGraphLayout layout;
    ASSERT_TRUE(layout.LoadLayout("Plant", -1));

    ASSERT_TRUE(layout.SaveLayout("Copy", 1));

    EXPECT_EQ(PathOf("Copy.dpe"), layout.GetLayoutPath());
    // The rejected line and the trend graph without a class are gone; the rest is written back whole.
    const std::string saved = std::string(IniFile::kHeaderLine) + "\r\n" + kSavedLayoutText;
    EXPECT_EQ(saved, ReadFileBytes(PathOf("Copy.dpe")));

    // A condition set reaches the layout through its condition interface.
    CGraphLayout reread;
    CConditionLayout& conditionLayout = reread;
    ASSERT_TRUE(conditionLayout.LoadLayout(std::string("Copy"), 1));
    ASSERT_EQ(3, reread.GetPageCount());
    ASSERT_EQ(2, reread.GetObjectCount(0));
    EXPECT_EQ("丸", reread.GetObject(0, 1)->GetTypeName());
    EXPECT_EQ(200, reread.GetObject(0, 1)->DrawRect.left);
    EXPECT_EQ(4, reread.GetObject(0, 0)->GroupID);
    EXPECT_EQ(1, reread.GetPage(2)->PrintSizeFix);
}

TEST_F(CGraphLayoutTest, AMissingFileLoadsNoPagesAndAnEmptyLayoutDeletesItsFile)
{
    const std::string folder = PathOf("Layouts");
    std::filesystem::create_directory(folder);
    SetProgramFolderText(folder);
    CGraphLayout layout;
    SetProgramFolderText(std::string());

    EXPECT_FALSE(layout.LoadLayout("_BootDisplay", -1));
    EXPECT_EQ(folder + "/_BootDisplay.dpg", layout.GetLayoutPath());
    EXPECT_EQ(0, layout.GetPageCount());
    EXPECT_EQ(0, layout.GetObjectCount(0));

    WriteFileBytes(folder + "/_BootDisplay.dpg", kLayoutText);
    EXPECT_TRUE(layout.SaveLayout(nullptr, -1));
    EXPECT_FALSE(std::filesystem::exists(folder + "/_BootDisplay.dpg"));
}

TEST_F(CGraphLayoutTest, TheFileTypeAndTheNameMakeThePath)
{
    struct Case {
        const char* name;
        int fileType;
        bool load;
        const char* file;
    };
    const Case cases[] = {
        { "A", 1, true, "A.dpe" },
        { nullptr, -1, true, "A.dpe" },
        { nullptr, 7, false, "A.dpe" },
        { nullptr, 0, true, "A.dpg" },
        { "", -1, true, "noname.dpg" },
        { nullptr, -1, false, ".dpg" },
    };
    CGraphLayout layout;
    for (const Case& c : cases) {
        if (c.load)
            layout.LoadLayout(c.name, c.fileType);
        else
            layout.SaveLayout(c.name, c.fileType);
        EXPECT_EQ(PathOf(c.file), layout.GetLayoutPath()) << (c.name != nullptr ? c.name : "null") << c.fileType;
    }
}

TEST_F(CGraphLayoutTest, ANameThatLeavesTheFolderIsRefused)
{
    std::filesystem::create_directory(PathOf("Inner"));
    WriteFileBytes(PathOf("Outer.dpg"), kLayoutText);
    CGraphLayout layout;
    layout.SetFolder(PathOf("Inner"));

    EXPECT_FALSE(layout.LoadLayout("../Outer", -1));
    EXPECT_EQ(0, layout.GetPageCount());
    EXPECT_FALSE(layout.LoadLayout("..\\Outer", -1));

    layout.SetCurrentPage(0);
    EXPECT_FALSE(layout.SaveLayout("../Written", -1));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Written.dpg")));
    // A trail byte 0x5C is part of its character, not a separator.
    EXPECT_TRUE(layout.SaveLayout("表示", -1));
    EXPECT_TRUE(win::FileExists(PathOf("Inner/表示.dpg")));
}

TEST_F(CGraphLayoutTest, MessagesReachTheObjectsOfThePageOnlyOutsideTransitions)
{
    WriteFileBytes(PathOf("Plant.dpg"), kLayoutText);
    CGraphLayout layout;
    ASSERT_TRUE(layout.LoadLayout("Plant", -1));
    auto* first = static_cast<CTestObject*>(layout.GetObject(0, 0));
    auto* second = static_cast<CTestObject*>(layout.GetObject(0, 1));

    win::MSG used = Message(2);
    EXPECT_TRUE(layout.DispatchMessage(0, &used, 1));
    EXPECT_EQ(-1, used.lParam) << "an answer of 2 goes on to the next object";
    EXPECT_EQ(1, second->Messages);

    win::MSG stopped = Message(1);
    EXPECT_TRUE(layout.DispatchMessage(0, &stopped, 1));
    EXPECT_EQ(0, stopped.lParam);
    EXPECT_EQ(1, second->Messages);

    g_PageTransitionFlag = 1;
    win::MSG refused = Message(1);
    EXPECT_FALSE(layout.DispatchMessage(0, &refused, 0));
    g_PageTransitionFlag = 0;
    EXPECT_EQ(2, first->Messages);
    EXPECT_FALSE(layout.DispatchMessage(5, &refused, 0));
}

TEST_F(CGraphLayoutTest, ACopiedPageClonesOnlyTheObjectsTheHookMakes)
{
    WriteFileBytes(PathOf("Plant.dpg"), kLayoutText);
    CGraphLayout layout;
    ASSERT_TRUE(layout.LoadLayout("Plant", -1));
    RegisterDisplayObjectType("丸", nullptr);

    const CDisplayObjectPageInfo copy(*layout.GetPage(0));

    ASSERT_EQ(1, copy.GetObjectCount());
    EXPECT_EQ("四角", copy.GetObject(0)->GetTypeName());
    EXPECT_EQ(4, copy.GetObject(0)->GroupID);
    EXPECT_EQ("概要", copy.PageTitle);
    EXPECT_EQ(0, g_PageTransitionFlag);
}

TEST_F(CGraphLayoutTest, OnePastTheLastPageAppendsAPageAndKeepsTheObjects)
{
    WriteFileBytes(PathOf("Plant.dpg"), kLayoutText);
    CGraphLayout layout;
    ASSERT_TRUE(layout.LoadLayout("Plant", -1));
    const CDisplayObjectInfo* rectangle = layout.GetObject(0, 0);

    EXPECT_EQ(-1, layout.SetCurrentPage(4));
    EXPECT_EQ(4, layout.SetCurrentPage(3));

    EXPECT_EQ(3, layout.GetCurrentPage());
    EXPECT_EQ(rectangle, layout.GetObject(0, 0)) << "a growing page list moves its pages";
    const CDisplayObjectPageInfo* added = layout.GetPage(3);
    EXPECT_EQ(1, added->PrintSizeFix);
    EXPECT_EQ(7, added->Option);
    EXPECT_EQ("", added->PageTitle);
    EXPECT_EQ(0, added->GetObjectCount());
}

TEST(LayoutHooks, DefaultsMakePlainObjectsAndLayouts)
{
    std::unique_ptr<CDisplayObjectInfo> plain(NewDisplayObject("四角"));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ("NONE", plain->GetTypeName());

    std::unique_ptr<CGraphLayout> layout(CreateLayout());
    ASSERT_NE(nullptr, layout);
    EXPECT_EQ(zmotest::TestFolder(), layout->GetFolder());
    EXPECT_EQ(CGraphLayout::kFileTypeMeasure, layout->GetFileType());

    static CGraphLayout* made = nullptr;
    SetLayoutFactory([]() { return made = new CGraphLayout; });
    std::unique_ptr<CGraphLayout> custom(CreateLayout());
    EXPECT_EQ(made, custom.get());
    SetLayoutFactory(nullptr);
}

} // namespace
