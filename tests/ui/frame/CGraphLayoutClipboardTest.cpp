#include "LayoutEditingFixture.h"

#include "core/IniFile.h"
#include "win/system/Clipboard.h"

#include <string>
#include <vector>

namespace {

using namespace layoutediting;

class LayoutClipboard : public LayoutTest {
protected:
    static std::string ClipboardBlock()
    {
        std::string data;
        win::GetClipboardData(win::RegisterClipboardFormat("CF_ZMODP"), data);
        return data;
    }

    static void Parse(const std::string& block, IniFile& store)
    {
        std::vector<char> text(block.begin(), block.end());
        text.push_back('\0');
        store.Parse(text.data());
    }

    static void PutOnClipboard(const std::string& block)
    {
        ASSERT_TRUE(win::OpenClipboard());
        win::EmptyClipboard();
        win::SetClipboardData(win::RegisterClipboardFormat("CF_ZMODP"), block);
        win::CloseClipboard();
    }

    // Two members of group 2 and a lone object selected, one object not.
    void PlaceSource(CGraphLayout& layout)
    {
        Place(layout, 0,
            { { { 10, 10, 40, 40 }, 2, kSelected }, { { 0, 100, 20, 120 } }, { { 50, 10, 80, 40 }, 2, kGroupSelected },
                { { 200, 0, 230, 30 }, 0, kSelected } });
        layout.GetObject(0, 0)->GroupRect = RECT { 10, 10, 80, 40 };
        layout.GetObject(0, 2)->GroupRect = RECT { 10, 10, 80, 40 };
        SetCurrent(layout, 0, 0);
    }
};

TEST_F(LayoutClipboard, TheSelectedObjectsCopyInListOrderWithTheirGroups)
{
    CGraphLayout layout;
    PlaceSource(layout);

    layout.CopyObjectsToClipboard();

    const std::string block = ClipboardBlock();
    ASSERT_FALSE(block.empty());
    EXPECT_EQ('\0', block.back());
    EXPECT_EQ(std::string::npos, block.substr(0, block.size() - 1).find('\0'));
    EXPECT_NE(std::string::npos, block.find("[CLIPCOPY]\r\nMax=3\r\n"));
    IniFile store;
    Parse(block, store);
    EXPECT_EQ(3, store.GetInt("CLIPCOPY", "Max"));
    EXPECT_EQ("10,10,40,40", store.GetString("COPY00", "DrawRect"));
    EXPECT_EQ(2, store.GetInt("COPY00", "GroupID"));
    EXPECT_EQ(1, store.GetInt("COPY00", "itemState"));
    EXPECT_EQ("50,10,80,40", store.GetString("COPY01", "DrawRect"));
    EXPECT_EQ(2, store.GetInt("COPY01", "GroupID"));
    EXPECT_EQ(2, store.GetInt("COPY01", "itemState"));
    EXPECT_EQ("200,0,230,30", store.GetString("COPY02", "DrawRect"));
    EXPECT_EQ(0, store.GetInt("COPY02", "GroupID"));
    EXPECT_EQ("四角", store.GetString("COPY02", "ObjectName"));
    EXPECT_EQ(nullptr, store.FindSection("COPY03"));
}

TEST_F(LayoutClipboard, WithoutACurrentObjectNothingIsCopied)
{
    PutOnClipboard("before");
    CGraphLayout layout;
    layout.CopyObjectsToClipboard();
    EXPECT_EQ("before", ClipboardBlock()) << "no pages";

    PlaceSource(layout);
    SetCurrent(layout, 0, -1);
    layout.CopyObjectsToClipboard();
    EXPECT_EQ("before", ClipboardBlock());
}

TEST_F(LayoutClipboard, EachPasteNumbersItsGroupsAboveThePagesGroups)
{
    CGraphLayout source;
    PlaceSource(source);
    source.CopyObjectsToClipboard();
    IniFile store;
    Parse(ClipboardBlock(), store);
    CGraphLayout layout;
    QuietView view;
    layout.SetView(&view);
    Place(layout, 0, { { { 0, 0, 10, 10 }, 4 } });

    EXPECT_EQ(3, layout.PasteObjects(0, store, nullptr));
    EXPECT_EQ(3, layout.PasteObjects(0, store, nullptr));

    ASSERT_EQ(7, layout.GetObjectCount(0));
    EXPECT_EQ(4 + 1 + 2, layout.GetObject(0, 1)->GroupID);
    EXPECT_EQ(4 + 1 + 2, layout.GetObject(0, 2)->GroupID);
    EXPECT_EQ(0, layout.GetObject(0, 3)->GroupID);
    EXPECT_EQ(7 + 1 + 2, layout.GetObject(0, 4)->GroupID);
    EXPECT_EQ(kGroupSelected, layout.GetObject(0, 5)->itemState);
    EXPECT_EQ("200,0,230,30", Rect(layout, 0, 6));
    EXPECT_EQ(&view, layout.GetObject(0, 6)->OwnerView);
    EXPECT_EQ(6, layout.GetCurrentObject(0));
    EXPECT_EQ(2u, layout.UndoList.size());
}

TEST_F(LayoutClipboard, APasteWithAnOffsetMovesTheObjectsAndTheirGroupRectangles)
{
    CGraphLayout source;
    PlaceSource(source);
    source.CopyObjectsToClipboard();
    IniFile store;
    Parse(ClipboardBlock(), store);
    CGraphLayout layout;
    Place(layout, 0, {});
    const SIZE offset { 10, 10 };

    layout.PasteObjects(0, store, &offset);

    EXPECT_EQ("20,20,50,50", Rect(layout, 0, 0));
    EXPECT_EQ("20,20,90,50", zmotest::RectText(layout.GetObject(0, 0)->GroupRect));
    EXPECT_EQ("20,20,90,50", zmotest::RectText(layout.GetObject(0, 1)->GroupRect));
    EXPECT_EQ("210,10,240,40", Rect(layout, 0, 2));
}

TEST_F(LayoutClipboard, RefusedSectionsAddNothingAndAnEmptyTextTakesNoSnapshot)
{
    IniFile store;
    Parse("[CLIPCOPY]\r\nMax=3\r\n"
          "[COPY00]\r\nObjectName=四角\r\nDrawRect=0,0,30,30\r\n"
          "[COPY01]\r\nObjectName=グラフ\r\nDrawRect=0,0,30,30\r\n"
          "[COPY02]\r\nObjectName=四角\r\nDrawRect=0,0,30\r\n",
        store);
    CGraphLayout layout;
    Place(layout, 0, {});

    EXPECT_EQ(3, layout.PasteObjects(0, store, nullptr));
    EXPECT_EQ(1, layout.GetObjectCount(0));
    EXPECT_EQ(-1, layout.GetCurrentObject(0)) << "the last section was refused";
    EXPECT_EQ(1u, layout.UndoList.size());

    IniFile empty;
    Parse("[CLIPCOPY]\r\nMax=0\r\n[COPY00]\r\nObjectName=四角\r\nDrawRect=0,0,30,30\r\n", empty);
    EXPECT_EQ(0, layout.PasteObjects(0, empty, nullptr));
    EXPECT_EQ(1u, layout.UndoList.size());
    EXPECT_EQ(0, layout.PasteObjects(3, store, nullptr)) << "no such page";
    EXPECT_EQ(1, layout.GetPageCount());
}

// A block naming more objects than a page holds pastes nothing and takes no snapshot.
TEST_F(LayoutClipboard, ACountNoPageCanHoldPastesNothing)
{
    CGraphLayout layout;
    Place(layout, 0, {});
    for (const char* count : { "2147483647", "1001" }) {
        IniFile store;
        Parse(std::string("[CLIPCOPY]\r\nMax=") + count + "\r\n[COPY00]\r\nObjectName=四角\r\nDrawRect=0,0,30,30\r\n",
            store);
        EXPECT_EQ(0, layout.PasteObjects(0, store, nullptr)) << count;
    }
    EXPECT_EQ(0, layout.GetObjectCount(0));
    EXPECT_TRUE(layout.UndoList.empty());
}

TEST_F(LayoutClipboard, AHundredAndOneObjectsTravelToAnotherLayout)
{
    CGraphLayout source;
    std::vector<layoutediting::Placed> many;
    for (LONG i = 0; i < 101; ++i)
        many.push_back(layoutediting::Placed { RECT { i, 0, i + 20, 20 }, 0, kSelected });
    Place(source, 0, many);
    SetCurrent(source, 0, 0);
    source.CopyObjectsToClipboard();

    IniFile store;
    Parse(ClipboardBlock(), store);
    EXPECT_EQ("100,0,120,20", store.GetString("COPY100", "DrawRect"));
    CGraphLayout target;
    Place(target, 0, {});
    EXPECT_EQ(101, target.PasteObjects(0, store, nullptr));

    ASSERT_EQ(101, target.GetObjectCount(0));
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(i, target.GetObject(0, i)->DrawRect.left) << i;
    EXPECT_EQ(100, target.GetCurrentObject(0));
}

} // namespace
