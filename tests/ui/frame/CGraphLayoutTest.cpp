#include "ui/frame/CGraphLayout.h"

#include "app/DisplayObjectFactory.h"
#include "core/IniFile.h"
#include "model/PageTransitionFlag.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/DisplayObjectHook.h"
#include "ui/frame/LayoutHook.h"
#include "ui/frame/LayoutLimits.h"
#include "ui/frame/ProgramFolderText.h"
#include "win/io/FileSystem.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    int OnMouse(int a, int, int) override
    {
        ++MouseCalls;
        return a == ObjectIndex ? 1 : 0;
    }
    void OnLayoutNotify(int value) override { Notices.push_back("notify " + std::to_string(value)); }
    void OnCurrentPageChanged(int page) override { Notices.push_back("current " + std::to_string(page)); }
    void OnPageInserted(int page) override { Notices.push_back("inserted " + std::to_string(page)); }
    void OnPageDeleted(int page) override { Notices.push_back("deleted " + std::to_string(page)); }
    void Prepare(const RECT* rect, win::CDC* dc) override
    {
        ++Prepared;
        CDisplayObjectInfo::Prepare(rect, dc);
    }

    BOOL Valid = TRUE;
    int Messages = 0;
    int MouseCalls = 0;
    int Prepared = 0;
    std::vector<std::string> Notices;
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

    // Pages of the given object counts, objects of the type "四角" numbered
    // by their page and their place.
    static void Fill(CGraphLayout& layout, const std::vector<int>& counts)
    {
        for (std::size_t p = 0; p < counts.size(); ++p) {
            layout.SetCurrentPage(static_cast<int>(p));
            for (int i = 0; i < counts[p]; ++i) {
                std::unique_ptr<CDisplayObjectInfo> object(NewDisplayObject("四角"));
                const LONG x = static_cast<LONG>(p) * 100 + i * 10;
                object->DrawRect = RECT { x, 0, x + 5, 5 };
                layout.GetPage(static_cast<int>(p))->AppendObject(std::move(object));
            }
        }
        layout.SetCurrentPage(0);
    }

    static CTestObject* TestObject(CGraphLayout& layout, int page, int index)
    {
        return static_cast<CTestObject*>(layout.GetObject(page, index));
    }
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

// Object counts no page can hold are refused at once, the layout left empty, and the next layout loads as usual.
TEST_F(CGraphLayoutTest, CountsNoPageCanHoldRefuseTheLayout)
{
    const char* const counts[] = { "2147483647", "1,-1", "1001", "0,0,5000000" };
    for (const char* count : counts) {
        WriteFileBytes(PathOf("Crafted.dpg"),
            std::string("[共通情報]\r\nModuleMax=") + count
                + "\r\n[モジュール000-000]\r\nObjectName=四角\r\nDrawRect=0,0,10,10\r\n");
        CGraphLayout layout;
        EXPECT_FALSE(layout.LoadLayout("Crafted", -1)) << count;
        EXPECT_EQ(0, layout.GetPageCount()) << count;
        WriteFileBytes(PathOf("Plant.dpg"), kLayoutText);
        ASSERT_TRUE(layout.LoadLayout("Plant", -1)) << count;
        EXPECT_EQ(3, layout.GetPageCount()) << count;
    }
}

// Page sections are numbered with three digits: a layout of more pages was not written by the program.
TEST_F(CGraphLayoutTest, PageCountsPastTheNumberedSectionsRefuseTheLayout)
{
    struct Case {
        int pages;
        bool loads;
    };
    const Case cases[] = { { kMaxLayoutPages, true }, { kMaxLayoutPages + 1, false }, { 300000, false } };
    for (const Case& c : cases) {
        std::string counts = "1";
        for (int page = 1; page < c.pages; ++page)
            counts += ",0";
        WriteFileBytes(PathOf("Pages.dpg"),
            "[共通情報]\r\nModuleMax=" + counts
                + "\r\n[モジュール000-000]\r\nObjectName=四角\r\nDrawRect=0,0,10,10\r\n");
        CGraphLayout layout;
        EXPECT_EQ(c.loads, layout.LoadLayout("Pages", -1) != FALSE) << c.pages;
        EXPECT_EQ(c.loads ? c.pages : 0, layout.GetPageCount()) << c.pages;
    }
}

// A count a page can hold reads the sections that are there, wherever they stand in the range.
TEST_F(CGraphLayoutTest, APageReadsTheObjectSectionsPresentUpToItsCount)
{
    WriteFileBytes(PathOf("Sparse.dpg"),
        "[共通情報]\r\nModuleMax=1000,1000\r\n"
        "[モジュール000-999]\r\nObjectName=四角\r\nDrawRect=0,0,10,10\r\n"
        "[モジュール001-500]\r\nObjectName=丸\r\nDrawRect=0,0,10,10\r\n"
        "[モジュール001-1000]\r\nObjectName=丸\r\nDrawRect=0,0,10,10\r\n");
    CGraphLayout layout;
    ASSERT_TRUE(layout.LoadLayout("Sparse", -1));
    ASSERT_EQ(2, layout.GetPageCount());
    ASSERT_EQ(1, layout.GetObjectCount(0));
    EXPECT_EQ("四角", layout.GetObject(0, 0)->GetTypeName());
    ASSERT_EQ(1, layout.GetObjectCount(1)) << "the section past the count is not read";
    EXPECT_EQ(0, layout.GetObject(1, 0)->ObjectIndex);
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
        { nullptr, -1, false, "noname.dpg" },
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

TEST_F(CGraphLayoutTest, DeletingAPageMakesThePageBeforeItCurrent)
{
    struct Case {
        std::vector<int> counts;
        int current;
        int deleted;
        int pagesAfter;
        int currentAfter;
    };
    const Case cases[] = {
        { { 1, 1 }, 0, 0, 1, 0 },
        { { 1 }, 0, 0, 0, -1 },
        { { 1, 1, 1 }, 0, 2, 2, 1 },
        { { 1, 1, 1 }, 2, 1, 2, 0 },
        { { 1, 1 }, 1, 2, 2, 1 },
    };
    for (const Case& c : cases) {
        CGraphLayout layout;
        Fill(layout, c.counts);
        layout.SetCurrentPage(c.current);

        layout.DeletePage(c.deleted);

        EXPECT_EQ(c.pagesAfter, layout.GetPageCount()) << c.deleted;
        EXPECT_EQ(c.currentAfter, layout.GetCurrentPage()) << c.deleted;
        for (int p = 0; p < layout.GetPageCount(); ++p)
            EXPECT_EQ(p, layout.GetObject(p, 0)->PageIndex);
    }

    CGraphLayout layout;
    Fill(layout, { 1, 1, 1 });
    TestObject(layout, 2, 0)->Notices.clear();
    layout.DeletePage(1);
    EXPECT_EQ(std::vector<std::string> { "deleted 1" }, TestObject(layout, 1, 0)->Notices);
}

TEST_F(CGraphLayoutTest, AnInsertedPageTakesTheSettingsOfThePageAtItsIndex)
{
    CGraphLayout layout;
    Fill(layout, { 1, 2 });
    CDisplayObjectPageInfo* model = layout.GetPage(1);
    model->PageTitle = "炉";
    model->GroupName = "A";
    layout.SetPageSize(1, SIZE { 640, 480 });
    layout.SetPaperType(1, 1);
    layout.SetPrintSizeFix(1, 2);
    model->Option = 9;
    TestObject(layout, 0, 0)->Notices.clear();

    EXPECT_EQ(3, layout.InsertPage(1));

    const CDisplayObjectPageInfo* inserted = layout.GetPage(1);
    EXPECT_EQ(0, inserted->GetObjectCount());
    EXPECT_EQ(640, inserted->GetPageSize().cx);
    EXPECT_EQ(480, inserted->GetPageSize().cy);
    EXPECT_EQ(1, layout.GetPaperType(1));
    EXPECT_EQ(2, layout.GetPrintSizeFix(1));
    EXPECT_EQ(9, inserted->Option);
    EXPECT_EQ("", inserted->PageTitle);
    EXPECT_EQ("", inserted->GroupName);
    EXPECT_EQ(0, layout.GetCurrentPage());
    EXPECT_EQ(std::vector<std::string> { "inserted 1" }, TestObject(layout, 0, 0)->Notices);
    EXPECT_EQ("inserted 1", TestObject(layout, 2, 1)->Notices.back());
    EXPECT_EQ(2, layout.GetObject(2, 1)->PageIndex);
    EXPECT_EQ(3, layout.InsertPage(3)) << "no page at that index";
}

TEST_F(CGraphLayoutTest, MouseDispatchAnswersWhereItStopped)
{
    CGraphLayout layout;
    Fill(layout, { 3 });

    EXPECT_EQ(1, layout.DispatchMouse(0, 1, 0, 0, 1));
    EXPECT_EQ(0, TestObject(layout, 0, 2)->MouseCalls);
    EXPECT_EQ(3, layout.DispatchMouse(0, 1, 0, 0, 0));
    EXPECT_EQ(3, layout.DispatchMouse(0, 7, 0, 0, 1));
    EXPECT_EQ(0, layout.DispatchMouse(1, 1, 0, 0, 1));
    EXPECT_EQ(2, TestObject(layout, 0, 2)->MouseCalls);
}

TEST_F(CGraphLayoutTest, DrawingAnotherPageResetsItsSelectionAndTheUndoList)
{
    CGraphLayout layout;
    Fill(layout, { 1, 3 });
    CDisplayObjectPageInfo* second = layout.GetPage(1);
    second->SetCurrentObject(2);
    second->GetObject(0)->GroupID = 5;
    second->GetObject(1)->itemState = CDisplayObjectInfo::kSelected | CDisplayObjectInfo::kGroupSelected | 0x100;
    second->GetObject(2)->GroupID = 5;
    second->GetObject(2)->itemState = CDisplayObjectInfo::kSelected;
    layout.UndoList.push_back(*layout.GetPage(0));
    TestObject(layout, 0, 0)->Notices.clear();

    win::Image image(300, 100);
    win::CDC dc(image);
    layout.DrawPageObjects(1, &dc, nullptr, 1);

    EXPECT_EQ(1, layout.GetCurrentPage());
    EXPECT_TRUE(layout.UndoList.empty());
    EXPECT_EQ(0, layout.GetCurrentObject(1));
    EXPECT_EQ(CDisplayObjectInfo::kGroupSelected, second->GetObject(0)->itemState);
    EXPECT_EQ(0x100u, second->GetObject(1)->itemState);
    EXPECT_EQ(CDisplayObjectInfo::kGroupSelected, second->GetObject(2)->itemState);
    EXPECT_EQ(std::vector<std::string> { "current 1" }, TestObject(layout, 0, 0)->Notices);

    // The page already current keeps its state.
    layout.UndoList.push_back(*layout.GetPage(0));
    second->GetObject(1)->itemState = CDisplayObjectInfo::kSelected;
    layout.DrawPageObjects(1, &dc, nullptr, 1);
    EXPECT_EQ(1u, layout.UndoList.size());
    EXPECT_EQ(CDisplayObjectInfo::kSelected, second->GetObject(1)->itemState);
    EXPECT_EQ(-1, layout.GetCurrentObject(2));
}

TEST_F(CGraphLayoutTest, ThreePagesWithGroupsAndLocksSaveAndLoadBackTheSame)
{
    CGraphLayout layout;
    Fill(layout, { 2, 0, 3 });
    layout.SetPageTitle(0, "概要");
    layout.SetGroupName(2, "炉");
    layout.SetPageSize(2, SIZE { 1280, 720 });
    layout.SetPrintSizeFix(2, 1);
    CDisplayObjectPageInfo* third = layout.GetPage(2);
    third->GetObject(0)->itemState |= CDisplayObjectInfo::kSelected;
    third->GetObject(2)->itemState |= CDisplayObjectInfo::kSelected;
    third->SetCurrentObject(0);
    third->Group();
    layout.GetObject(0, 1)->LockFlag = 1;
    layout.GetObject(2, 1)->LockFlag = 1;
    ASSERT_TRUE(layout.SaveLayout("First", -1));

    CGraphLayout reread;
    ASSERT_TRUE(reread.LoadLayout("First", -1));
    ASSERT_TRUE(reread.SaveLayout("Second", -1));

    const std::string first = ReadFileBytes(PathOf("First.dpg"));
    EXPECT_EQ(first, ReadFileBytes(PathOf("Second.dpg")));
    EXPECT_NE(std::string::npos, first.find("GroupID=1\r\nGroupRect=200,0,225,5\r\n"));
    ASSERT_EQ(3, reread.GetPageCount());
    EXPECT_EQ(1, reread.GetObject(2, 2)->GroupID);
    EXPECT_EQ(1, reread.GetObject(0, 1)->LockFlag);
    EXPECT_EQ("炉", reread.GetPage(2)->GroupName);
}

TEST_F(CGraphLayoutTest, QueriesAndForwardsOfPagesAndObjects)
{
    CGraphLayout layout;
    Fill(layout, { 2, 1 });
    RegisterDisplayObjectType("丸", CreateTestObject);
    std::unique_ptr<CDisplayObjectInfo> circle(NewDisplayObject("丸"));
    CDisplayObjectInfo* circleOnPage = circle.get();
    layout.GetPage(1)->AppendObject(std::move(circle));

    EXPECT_EQ(circleOnPage, layout.FindObjectOfType("丸"));
    EXPECT_EQ(nullptr, layout.FindObjectOfTypeOnPage(0, "丸"));
    EXPECT_EQ(layout.GetObject(0, 0), layout.FindObjectOfType("四角"));
    EXPECT_EQ(layout.GetObject(1, 0), layout.FindObjectOfTypeOnPage(1, "四角"));
    EXPECT_EQ("丸", layout.GetObjectTypeName(1, 1));
    EXPECT_EQ("", layout.GetObjectTypeName(1, 2));

    EXPECT_EQ(0, layout.GetPaperType(5));
    EXPECT_EQ(0, layout.GetPrintSizeFix(-1));
    EXPECT_EQ(-1, layout.GetCurrentObject(5));
    RECT second { 1, 1, 1, 1 };
    EXPECT_EQ(0, layout.GetObjectRect(nullptr, 5, 0, &second).right);
    EXPECT_EQ(1, second.right);
    EXPECT_EQ(0, layout.GetObjectHitRect(nullptr, 5, 0).right);
    EXPECT_EQ(11, layout.GetObjectHitRect(nullptr, 0, 0).right);
    std::vector<int> channels { 1 };
    EXPECT_EQ(0, layout.GetObjectChannels(5, 0, channels));
    EXPECT_EQ(0, layout.GetScrollPosition().x);
    EXPECT_EQ(0, layout.GetScrollPosition().y);

    layout.MoveObject(0, 1, SIZE { 3, 4 });
    EXPECT_EQ(13, layout.GetObject(0, 1)->DrawRect.left);
    layout.SetObjectRect(0, 1, RECT { 40, 40, 20, 20 });
    EXPECT_EQ(20, layout.GetObjectRect(nullptr, 0, 1).left);

    layout.SetGroupName(0, "炉");
    EXPECT_EQ("炉", layout.GetCurrentGroupName());
    layout.SetGroupName(0, nullptr);
    EXPECT_EQ("", layout.GetCurrentGroupName());

    EXPECT_EQ(2, layout.SetEditLock(1));
    EXPECT_TRUE(circleOnPage->GetEditLockFlag());
    layout.NotifyAllObjects(6);
    EXPECT_EQ("notify 6", TestObject(layout, 0, 0)->Notices.back());

    const int before = TestObject(layout, 1, 0)->Prepared;
    layout.PrepareObjects(1, 0);
    EXPECT_EQ(before + 1, TestObject(layout, 1, 0)->Prepared);
    EXPECT_EQ(0, static_cast<CTestObject*>(circleOnPage)->Prepared);
    layout.PrepareObjects(1, 7);
    EXPECT_EQ(before + 2, TestObject(layout, 1, 0)->Prepared);
    EXPECT_EQ(1, static_cast<CTestObject*>(circleOnPage)->Prepared);
    EXPECT_EQ(2, layout.PrepareObjectsOfType("丸"));
    EXPECT_EQ(2, static_cast<CTestObject*>(circleOnPage)->Prepared);
    EXPECT_EQ(before + 2, TestObject(layout, 1, 0)->Prepared);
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
