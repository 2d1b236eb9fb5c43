#include "MainFrameFixture.h"
#include "PlacedShapes.h"

#include "model/CConditionInfoAll.h"
#include "support/OutputDialogs.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/frame/CDispModuleOrderSetDlg.h"
#include "ui/frame/CDispModulePosSetDlg.h"
#include "ui/frame/COneChannelSelDlg.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/WindowPositions.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using placedshapes::Placed;
using win::testing::Click;
using win::testing::GetText;

// The page view, keeping the area of its last paint.
class PaintRecordingView : public CZmoView {
public:
    RECT lastPaint {};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            lastPaint = GetUpdateRect();
        return CZmoView::WindowProc(message, wParam, lParam);
    }
};

class ObjectOrderDialog : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        placedshapes::RegisterTypes();
        CConditionInfoAll& condition = *app.GetCurrentCondition();
        condition.EnsureCondition();
        condition.SetChannelCounts(8, 2);
        for (int i = 0; i < 10; ++i) {
            condition.GetChannel(i)->ChannelNoName = "CH" + std::to_string(i);
            condition.GetChannel(i)->TagNo = i % 2 == 0 ? "TAG" + std::to_string(i) : "";
        }
    }
    void TearDown() override
    {
        SetDisplayObjectFactory(nullptr);
        MainFrameFixture::TearDown();
    }

    void OpenWithPaintRecorder()
    {
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, zmotest::kFrameDocStrings, [] { return new CZmoDoc; }, [] { return new zmotest::RecordingFrame; },
            [] { return new PaintRecordingView; }));
        ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
        frame = dynamic_cast<CMainFrameExt*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        paintView = dynamic_cast<PaintRecordingView*>(frame->GetActiveView());
        ASSERT_NE(nullptr, paintView);
    }

    CGraphLayout& Layout() { return *app.GetCurrentLayout(); }
    void Place(const std::vector<Placed>& objects) { placedshapes::Place(Layout(), 0, objects); }
    CLevelShape& Shape(int index) { return placedshapes::ShapeAt(Layout(), 0, index); }

    static std::vector<int> Range(int count)
    {
        std::vector<int> indices;
        for (int i = 0; i < count; ++i)
            indices.push_back(i);
        return indices;
    }

    INT_PTR Run(std::vector<int> indices, const std::function<void(CDispModuleOrderSetDlg&, CListCtrlEx&)>& script)
    {
        CDispModuleOrderSetDlg dialog(0, static_cast<int>(indices.size()), indices.data());
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_MODULE_ORDER_LIST));
            script(static_cast<CDispModuleOrderSetDlg&>(shown), list);
        });
        return dialog.DoModal();
    }

    // The rows' "座標X,座標Y" texts.
    static std::vector<std::string> Positions(const CListCtrlEx& list)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, 3) + "," + list.GetItemText(row, 4));
        return texts;
    }
    static bool ShapeButtonsShown(CDispModuleOrderSetDlg& dialog)
    {
        int shown = 0;
        for (const int id : { IDC_MODULE_ORDER_VERTICAL, IDC_MODULE_ORDER_HORIZONTAL, IDC_MODULE_ORDER_CHANNELS })
            shown += dialog.GetDlgItem(id)->IsWindowVisible() ? 1 : 0;
        EXPECT_TRUE(shown == 0 || shown == 3) << "the three buttons go together";
        return shown == 3;
    }
    static void ScriptChannelChoice(int item, int id, int* offered = nullptr)
    {
        win::testing::ScriptNextDialog([item, id, offered](win::CDialog& channels) {
            auto& combo = dynamic_cast<win::CComboBox&>(*channels.GetDlgItem(IDC_ONE_CHANNEL_COMBO));
            if (offered != nullptr)
                *offered = combo.GetCurSel();
            if (item >= 0)
                win::testing::ChooseComboItem(channels, IDC_ONE_CHANNEL_COMBO, item);
            Click(channels, id);
        });
    }

    PaintRecordingView* paintView = nullptr;
};

TEST_F(ObjectOrderDialog, OpensWithTheTemplatesColumnsAndOneRowPerObject)
{
    Open();
    Place({ { "四角", RECT { 10, 20, 110, 70 } }, { "テキスト", RECT { 5, 6, 7, 8 } }, { "丸", RECT { 0, 0, 4, 4 } } });
    ASSERT_EQ(IDCANCEL, Run({ 2, 0 }, [](CDispModuleOrderSetDlg& dialog, CListCtrlEx& list) {
        std::string caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ("選択表示オブジェクト一覧", caption);
        const std::vector<std::pair<std::string, int>> columns { { "No.", 40 }, { "モジュール名", 120 },
            { "識別子", 260 }, { "座標X", 60 }, { "座標Y", 60 }, { "幅", 60 }, { "高さ", 60 } };
        ASSERT_EQ(7, list.GetColumnCount());
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(columns[i].first, list.GetColumnText(i));
            EXPECT_EQ(columns[i].second, list.GetColumnWidth(i)) << i;
        }
        EXPECT_EQ(LVCFMT_LEFT, list.GetColumnFormat(2));
        EXPECT_EQ(LVCFMT_CENTER, list.GetColumnFormat(3));
        ASSERT_EQ(2, list.GetItemCount());
        EXPECT_EQ(" 1", list.GetItemText(0, 0));
        EXPECT_EQ("丸", list.GetItemText(0, 1));
        EXPECT_EQ("3", list.GetItemText(0, 2)) << "the object's list label";
        EXPECT_EQ(" 2", list.GetItemText(1, 0));
        std::vector<std::string> cells;
        for (int column = 1; column < 7; ++column)
            cells.push_back(list.GetItemText(1, column));
        EXPECT_EQ((std::vector<std::string> { "四角", "1", "10", "20", "100", "50" }), cells);
        for (const auto& [id, text] : std::vector<std::pair<int, std::string>> { { IDC_MODULE_ORDER_UP, "上へ" },
                 { IDC_MODULE_ORDER_DOWN, "下へ" }, { IDC_MODULE_ORDER_POSITION, "座標設定" },
                 { IDC_MODULE_ORDER_VERTICAL, "縦方向" }, { IDC_MODULE_ORDER_HORIZONTAL, "横方向" },
                 { IDC_MODULE_ORDER_CHANNELS, "条件ﾁｬﾈﾙ設定" } })
            EXPECT_EQ(text, GetText(dialog, id));
        EXPECT_FALSE(ShapeButtonsShown(dialog));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(ObjectOrderDialog, TheShapeButtonsNeedTenObjectsOfOneShapeType)
{
    Open();
    struct Case {
        std::vector<Placed> objects;
        bool shown;
    };
    std::vector<Placed> nine = placedshapes::Rectangles(9);
    std::vector<Placed> ten = placedshapes::Rectangles(10);
    std::vector<Placed> circles = ten;
    for (Placed& p : circles)
        p.type = "丸";
    std::vector<Placed> mixed = placedshapes::Rectangles(11);
    mixed[5].type = "丸";
    std::vector<Placed> texts = ten;
    for (Placed& p : texts)
        p.type = "テキスト";
    const std::vector<Case> cases { { nine, false }, { ten, true }, { circles, true }, { mixed, false },
        { texts, false } };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        Layout().ClearPages();
        Place(cases[c].objects);
        Run(Range(static_cast<int>(cases[c].objects.size())), [&](CDispModuleOrderSetDlg& dialog, CListCtrlEx&) {
            EXPECT_EQ(cases[c].shown, ShapeButtonsShown(dialog)) << "case " << c;
            Click(dialog, IDCANCEL);
        });
    }
}

TEST_F(ObjectOrderDialog, UpAndDownMoveTheSelectedBlockUnlessItTouchesTheEnd)
{
    Open();
    Place(placedshapes::Rectangles(5));
    ASSERT_EQ(IDCANCEL, Run(Range(5), [](CDispModuleOrderSetDlg& dialog, CListCtrlEx& list) {
        const std::vector<std::string> start = Positions(list);
        dialogtest::SelectRows(list, { 0, 3 });
        Click(dialog, IDC_MODULE_ORDER_UP);
        EXPECT_EQ(start, Positions(list)) << "row 0 is part of the selection";
        EXPECT_EQ((std::vector<int> { 0, 3 }), dialogtest::SelectedRows(list));

        dialogtest::SelectRows(list, { 2, 3 });
        Click(dialog, IDC_MODULE_ORDER_UP);
        EXPECT_EQ((std::vector<std::string> { start[0], start[2], start[3], start[1], start[4] }), Positions(list));
        EXPECT_EQ((std::vector<int> { 1, 2 }), dialogtest::SelectedRows(list)) << "the block stays selected";
        EXPECT_EQ(" 2", list.GetItemText(1, 0)) << "the numbers stay in row order";

        dialogtest::SelectRows(list, { 1, 4 });
        Click(dialog, IDC_MODULE_ORDER_DOWN);
        EXPECT_EQ((std::vector<std::string> { start[0], start[2], start[3], start[1], start[4] }), Positions(list))
            << "the last row is part of the selection";

        dialogtest::SelectRows(list, { 1, 2 });
        Click(dialog, IDC_MODULE_ORDER_DOWN);
        EXPECT_EQ(start, Positions(list));
        EXPECT_EQ((std::vector<int> { 2, 3 }), dialogtest::SelectedRows(list));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(ObjectOrderDialog, TheSortsOrderByOneEdgeThenTheOtherKeepingEqualOnesInPlace)
{
    Open();
    std::vector<Placed> objects = placedshapes::Rectangles(10);
    objects[0].rect = RECT { 10, 50, 20, 60 };
    objects[1].rect = RECT { 10, 20, 20, 30 };
    objects[2].rect = RECT { 5, 90, 15, 100 };
    for (int i = 3; i < 10; ++i)
        objects[i].rect = RECT { 200, 200, 210 + i, 210 };
    Place(objects);
    ASSERT_EQ(IDCANCEL, Run(Range(10), [this](CDispModuleOrderSetDlg& dialog, CListCtrlEx& list) {
        Click(dialog, IDC_MODULE_ORDER_VERTICAL);
        std::vector<std::string> order = Positions(list);
        EXPECT_EQ((std::vector<std::string> { "5,90", "10,20", "10,50" }),
            std::vector<std::string>(order.begin(), order.begin() + 3));
        std::vector<CDisplayObjectInfo*> objects;
        for (const auto& entry : dialog.GetEntries())
            objects.push_back(entry.Object);
        for (int i = 3; i < 10; ++i)
            EXPECT_EQ(Layout().GetObject(0, i), objects[i]) << "equal corners keep their order";

        Click(dialog, IDC_MODULE_ORDER_HORIZONTAL);
        order = Positions(list);
        EXPECT_EQ((std::vector<std::string> { "10,20", "10,50", "5,90" }),
            std::vector<std::string>(order.begin(), order.begin() + 3));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(ObjectOrderDialog, TheChannelButtonNumbersTheShapesFromTheChosenChannelWithinTheCondition)
{
    Open();
    Place(placedshapes::Rectangles(10));
    for (int i = 0; i < 10; ++i) {
        if (i != 3)
            placedshapes::AddLevel(Shape(i), 1);
    }
    placedshapes::AddLevel(Shape(0), 2);
    int offered = -1;
    ASSERT_EQ(IDCANCEL, Run(Range(10), [&](CDispModuleOrderSetDlg& dialog, CListCtrlEx&) {
        ScriptChannelChoice(4, IDOK, &offered);
        Click(dialog, IDC_MODULE_ORDER_CHANNELS);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(1, offered) << "the first object's first level";
    for (int i = 0; i < 6; ++i) {
        ASSERT_FALSE(Shape(i).Levels.empty());
        EXPECT_EQ(4 + i, Shape(i).Levels[0].Channel) << i;
        EXPECT_EQ(app.GetCurrentCondition()->GetTagOrName(4 + i, true), Shape(i).Levels[0].TagStr) << i;
    }
    EXPECT_EQ("TAG4", Shape(0).Levels[0].TagStr);
    EXPECT_EQ("CH5", Shape(1).Levels[0].TagStr) << "no tag: the channel's name";
    EXPECT_EQ(2u, Shape(0).Levels.size()) << "only the first level changes";
    EXPECT_EQ(2, Shape(0).Levels[1].Channel);
    EXPECT_EQ(1u, Shape(3).Levels.size()) << "a shape without levels gets a first level";
    for (int i = 6; i < 10; ++i) {
        EXPECT_EQ(1, Shape(i).Levels[0].Channel) << "channel " << 4 + i << " is past the condition's last";
        EXPECT_EQ("old", Shape(i).Levels[0].TagStr);
    }
}

TEST_F(ObjectOrderDialog, NoChosenChannelOrACancelledChoiceChangesNoShape)
{
    Open();
    Place(placedshapes::Rectangles(10));
    placedshapes::AddLevel(Shape(0), 50);
    Run(Range(10), [&](CDispModuleOrderSetDlg& dialog, CListCtrlEx&) {
        int offered = 0;
        ScriptChannelChoice(-1, IDOK, &offered);
        Click(dialog, IDC_MODULE_ORDER_CHANNELS);
        EXPECT_EQ(-1, offered) << "channel 50 is not in the combo";
        ScriptChannelChoice(2, IDCANCEL);
        Click(dialog, IDC_MODULE_ORDER_CHANNELS);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(50, Shape(0).Levels[0].Channel);
    for (int i = 1; i < 10; ++i)
        EXPECT_TRUE(Shape(i).Levels.empty()) << i;
}

TEST_F(ObjectOrderDialog, TheChannelDialogListsEveryChannelAndAnswersTheChosenOne)
{
    Open();
    COneChannelSelDlg dialog(3);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        std::string caption;
        shown.GetWindowText(caption);
        EXPECT_EQ("先頭チャネル選択", caption);
        auto& combo = dynamic_cast<win::CComboBox&>(*shown.GetDlgItem(IDC_ONE_CHANNEL_COMBO));
        EXPECT_EQ(10, combo.GetCount()) << "measured and computed channels";
        EXPECT_EQ(3, combo.GetCurSel());
        win::testing::ChooseComboItem(shown, IDC_ONE_CHANNEL_COMBO, 9);
        Click(shown, IDOK);
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(9, dialog.GetChannel());
}

TEST_F(ObjectOrderDialog, ThePositionDialogShowsTheRectangleAndStoresWhatIsTyped)
{
    struct Case {
        const char* x;
        const char* y;
        const char* width;
        const char* height;
        RECT expected;
    };
    const std::vector<Case> cases {
        { "30", "40", "-10", "25", RECT { 30, 40, 20, 65 } },
        { "-5", "0", "0", "-1", RECT { -5, 0, -5, -1 } },
        { "2147483600", "0", "1000", "1", RECT { 2147483600, 0, 2147483647, 1 } },
    };
    for (const Case& c : cases) {
        RECT rect { 10, 20, 110, 70 };
        CDispModulePosSetDlg dialog(&rect);
        win::testing::ScriptNextDialog([&c](win::CDialog& shown) {
            EXPECT_EQ("10", GetText(shown, IDC_MODULE_POS_X));
            EXPECT_EQ("20", GetText(shown, IDC_MODULE_POS_Y));
            EXPECT_EQ("100", GetText(shown, IDC_MODULE_POS_WIDTH));
            EXPECT_EQ("50", GetText(shown, IDC_MODULE_POS_HEIGHT));
            win::testing::SetText(shown, IDC_MODULE_POS_X, c.x);
            win::testing::SetText(shown, IDC_MODULE_POS_Y, c.y);
            win::testing::SetText(shown, IDC_MODULE_POS_WIDTH, c.width);
            win::testing::SetText(shown, IDC_MODULE_POS_HEIGHT, c.height);
            Click(shown, IDOK);
        });
        ASSERT_EQ(IDOK, dialog.DoModal()) << c.width;
        EXPECT_EQ(c.expected.left, rect.left);
        EXPECT_EQ(c.expected.top, rect.top);
        EXPECT_EQ(c.expected.right, rect.right) << c.width;
        EXPECT_EQ(c.expected.bottom, rect.bottom) << c.height;
    }
}

TEST_F(ObjectOrderDialog, ANonNumberKeepsThePositionDialogOpenAndTheRectangleUnchanged)
{
    RECT rect { 10, 20, 110, 70 };
    CDispModulePosSetDlg dialog(&rect);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_MODULE_POS_WIDTH, "abc");
        win::testing::AnswerNextMessageBox(IDOK);
        Click(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible()) << "still open";
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ(110, rect.right);
}

TEST_F(ObjectOrderDialog, OkWritesEachEntryToItsIndexWithTheRectangleAsEdited)
{
    Open();
    Place(placedshapes::Rectangles(6));
    std::vector<CDisplayObjectInfo*> before;
    for (int i = 0; i < 6; ++i)
        before.push_back(Layout().GetObject(0, i));
    ASSERT_EQ(IDOK, Run({ 1, 3, 4 }, [](CDispModuleOrderSetDlg& dialog, CListCtrlEx& list) {
        dialogtest::SelectRows(list, { 2 });
        Click(dialog, IDC_MODULE_ORDER_UP);
        Click(dialog, IDC_MODULE_ORDER_UP);
        EXPECT_EQ((std::vector<int> { 0 }), dialogtest::SelectedRows(list));
        win::testing::ScriptNextDialog([](win::CDialog& position) {
            win::testing::SetText(position, IDC_MODULE_POS_WIDTH, "-10");
            Click(position, IDOK);
        });
        Click(dialog, IDC_MODULE_ORDER_POSITION);
        EXPECT_EQ("-10", list.GetItemText(0, 5));
        Click(dialog, IDOK);
    }));
    const std::vector<CDisplayObjectInfo*> expected { before[0], before[4], before[2], before[1], before[3],
        before[5] };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], Layout().GetObject(0, i)) << i;
    EXPECT_EQ(40, before[4]->DrawRect.left);
    EXPECT_EQ(30, before[4]->DrawRect.right) << "stored as typed, left of the left edge";
    EXPECT_EQ(1, Layout().GetCurrentObject(0)) << "the selected row's list position";
}

TEST_F(ObjectOrderDialog, CancelAfterReorderingAndEditingLeavesOrderAndRectangles)
{
    Open();
    Place(placedshapes::Rectangles(4));
    std::vector<CDisplayObjectInfo*> before;
    std::vector<RECT> rects;
    for (int i = 0; i < 4; ++i) {
        before.push_back(Layout().GetObject(0, i));
        rects.push_back(before.back()->DrawRect);
    }
    ASSERT_EQ(IDCANCEL, Run(Range(4), [](CDispModuleOrderSetDlg& dialog, CListCtrlEx& list) {
        dialogtest::SelectRows(list, { 3 });
        Click(dialog, IDC_MODULE_ORDER_UP);
        win::testing::ScriptNextDialog([](win::CDialog& position) {
            win::testing::SetText(position, IDC_MODULE_POS_X, "500");
            Click(position, IDOK);
        });
        Click(dialog, IDC_MODULE_ORDER_POSITION);
        Click(dialog, IDCANCEL);
    }));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(before[i], Layout().GetObject(0, i)) << i;
        EXPECT_EQ(rects[i].left, before[i]->DrawRect.left) << i;
    }
}

TEST_F(ObjectOrderDialog, ADoubleClickOnARowOpensItsPosition)
{
    Open();
    Place(placedshapes::Rectangles(3));
    bool opened = false;
    ASSERT_EQ(IDCANCEL, Run(Range(3), [&opened](CDispModuleOrderSetDlg& dialog, CListCtrlEx& list) {
        dialogtest::SelectRows(list, { 1 });
        win::testing::ScriptNextDialog([&opened](win::CDialog& position) {
            opened = true;
            EXPECT_EQ("10", GetText(position, IDC_MODULE_POS_X)) << "row 1's rectangle";
            win::testing::SetText(position, IDC_MODULE_POS_Y, "77");
            Click(position, IDOK);
        });
        RECT row {};
        ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
        const int x = (row.left + row.right) / 2;
        const int y = (row.top + row.bottom) / 2;
        for (const UINT message : { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP })
            win::testing::SendMouse(list, message, x, y, message == WM_LBUTTONUP ? 0 : MK_LBUTTON);
        win::testing::PumpMessages(10);
        EXPECT_EQ("77", list.GetItemText(1, 4));
        Click(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(opened);
}

TEST_F(ObjectOrderDialog, ASelectionChangeMakesTheRowsObjectCurrentAndRepaintsItsArea)
{
    OpenWithPaintRecorder();
    std::vector<Placed> objects = placedshapes::Rectangles(4);
    objects[1].rect = RECT { 100, 120, 150, 160 };
    objects[3].rect = RECT { 200, 130, 180, 170 };
    Place(objects);
    frame->ShowWindow(SW_SHOW);
    ASSERT_EQ(IDCANCEL, Run({ 3, 1 }, [this](CDispModuleOrderSetDlg& dialog, CListCtrlEx& list) {
        win::testing::PumpMessages(20);
        paintView->lastPaint = RECT {};
        win::testing::PumpMessages(20);
        EXPECT_EQ(0, paintView->lastPaint.right) << "nothing left to paint";
        dialogtest::SelectRows(list, { 1 });
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MODULE_ORDER_LIST, 1), 0);
        EXPECT_EQ(1, Layout().GetCurrentObject(0));
        win::testing::PumpMessages(20);
        EXPECT_EQ(90, paintView->lastPaint.left);
        EXPECT_EQ(110, paintView->lastPaint.top);
        EXPECT_EQ(210, paintView->lastPaint.right);
        EXPECT_EQ(180, paintView->lastPaint.bottom);

        Layout().SetCurrentObject(0, 0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MODULE_ORDER_LIST, 1), 0);
        EXPECT_EQ(0, Layout().GetCurrentObject(0)) << "the row was announced already";
        dialogtest::SelectRows(list, { 0 });
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MODULE_ORDER_LIST, 1), 0);
        EXPECT_EQ(3, Layout().GetCurrentObject(0));
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(3, Layout().GetCurrentObject(0)) << "Cancel keeps the current object";
}

} // namespace
