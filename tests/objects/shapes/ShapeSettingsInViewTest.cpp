// The shapes' setting dialogs as the page view opens them in layout-change
// mode: a double click on the shape, and after a new shape is drawn.
#include "ui/frame/measure/ObjectEditingFixture.h"

#include "OutputPanelFixture.h"

#include "objects/shapes/CAnimationObject.h"
#include "objects/shapes/CBitMapDlg.h"
#include "objects/shapes/CBitMapObject.h"
#include "objects/shapes/CButtonObject.h"
#include "objects/shapes/CCircleObject.h"
#include "objects/shapes/CCircleSetDlg.h"
#include "objects/shapes/CLineDisp.h"
#include "objects/shapes/CLineSetDlg.h"
#include "objects/shapes/CRectDispSetDlg.h"
#include "objects/shapes/CRectObject.h"
#include "objects/shapes/CUTSPSetObject.h"
#include "objects/shapes/CUTSPSetObjectSetDlg.h"
#include "objects/shapes/CWordWriteObject.h"
#include "objects/shapes/CWordWriteObjectSetDlg.h"
#include "objects/shapes/OutputObjectTypes.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/controls/CCustomButton.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/Image.h"

#include <string>

namespace {

using namespace objectediting;

class ShapeSettingsInView : public ObjectEditing {
protected:
    void SetUp() override
    {
        ObjectEditing::SetUp();
        RegisterShapeObjectTypes();
        RegisterOutputObjectTypes();
        Edit();
    }
    // A new shape drawn with the insertion command: it stays without a dialog.
    int Draw(UINT command, POINT from, POINT to)
    {
        const int before = Count();
        Command(command);
        Settle();
        Drag(from.x, from.y, to.x, to.y);
        EXPECT_EQ(before + 1, Count()) << command;
        EXPECT_TRUE(win::testing::Unanswered().empty()) << "no dialog for a new shape";
        return Count() - 1;
    }
    // The next dialog answered with the button after the script; its caption is noted.
    static void ScriptAnswering(std::string& caption, int button, std::function<void(win::CDialog&)> script)
    {
        win::testing::ScriptNextDialog([&caption, button, script](win::CDialog& shown) {
            caption = shown.GetWindowText();
            if (script)
                script(shown);
            win::testing::Click(shown, button);
        });
    }
    // The caption of the dialog that a new object drawn with the insertion command opened.
    std::string Insert(UINT command, POINT from, POINT to, int button, std::function<void(win::CDialog&)> script = {})
    {
        std::string caption;
        ScriptAnswering(caption, button, std::move(script));
        Command(command);
        Settle();
        Drag(from.x, from.y, to.x, to.y);
        return caption;
    }
    // The caption of the dialog a double click at the point opened, answered with the button after the script.
    std::string DoubleClickAnswering(POINT at, int button, std::function<void(win::CDialog&)> script = {})
    {
        std::string caption;
        ScriptAnswering(caption, button, std::move(script));
        Settle();
        DoubleClick(at.x, at.y);
        return caption;
    }
};

TEST_F(ShapeSettingsInView, ADrawnCircleAndRectangleOpenTheirDialogsOnADoubleClickOkStoresCancelKeeps)
{
    const int circle = Draw(32822, { 40, 40 }, { 140, 120 });
    auto& drawnCircle = dynamic_cast<CCircleObject&>(*Layout().GetObject(0, circle));
    EXPECT_EQ("40,40,140,120", Rect(circle));
    auto tickTransparent = [](win::CDialog& shown) { win::testing::SetCheck(shown, IDC_CIRCLE_SET_TOUKA, true); };
    EXPECT_EQ("円表示", DoubleClickAnswering({ 90, 80 }, IDCANCEL, tickTransparent));
    EXPECT_EQ(0, drawnCircle.Touka);
    EXPECT_EQ("円表示", DoubleClickAnswering({ 90, 80 }, IDOK, tickTransparent));
    EXPECT_EQ(1, drawnCircle.Touka);

    const int rectangle = Draw(32821, { 200, 40 }, { 320, 120 });
    auto& drawnRectangle = dynamic_cast<CRectObject&>(*Layout().GetObject(0, rectangle));
    auto rounded = [](win::CDialog& shown) { win::testing::Click(shown, IDC_RECT_SET_ROUNDED); };
    EXPECT_EQ("矩形表示", DoubleClickAnswering({ 260, 80 }, IDCANCEL, rounded));
    EXPECT_EQ(0, drawnRectangle.Kadomaru);
    EXPECT_EQ("矩形表示", DoubleClickAnswering({ 260, 80 }, IDOK, rounded));
    EXPECT_EQ(1, drawnRectangle.Kadomaru);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(ShapeSettingsInView, ADrawnLineKeepsItsDirectionAndItsDialogWritesToIt)
{
    const int line = Draw(32820, { 300, 200 }, { 100, 150 });
    EXPECT_EQ("300,200,100,150", Rect(line));
    auto widest = [](win::CDialog& shown) { win::testing::ChooseComboItem(shown, IDC_LINE_SET_WIDTH, 5); };
    EXPECT_EQ("ライン表示", DoubleClickAnswering({ 200, 175 }, IDOK, widest));
    EXPECT_EQ(5, dynamic_cast<CLineDisp&>(*Layout().GetObject(0, line)).LineWidth);
    EXPECT_EQ("300,200,100,150", Rect(line));
}

TEST_F(ShapeSettingsInView, PictureAndAnimationDialogsOpenOnInsertionAndOnADoubleClick)
{
    const std::string file = zmotest::TestFolder() + "/tank.bmp";
    WriteFileBytes(file, "picture");
    auto pointAtFile = [&file](win::CDialog& shown) { win::testing::SetText(shown, IDC_BITMAP_SET_FILE, file); };
    EXPECT_EQ("図形表示 設定", Insert(32816, { 40, 40 }, { 140, 120 }, IDCANCEL, pointAtFile));
    EXPECT_EQ(0, Count()) << "a cancelled insertion leaves nothing";
    EXPECT_EQ("図形表示 設定", Insert(32816, { 40, 40 }, { 140, 120 }, IDOK, pointAtFile));
    ASSERT_EQ(1, Count());
    auto& picture = dynamic_cast<CBitMapObject&>(*Layout().GetObject(0, 0));
    EXPECT_FALSE(picture.FileName.empty());
    const std::string kept = picture.FileName;
    auto stretch = [](win::CDialog& shown) { win::testing::Click(shown, IDC_BITMAP_SET_PICTURE_SIZE); };
    EXPECT_EQ("図形表示 設定", DoubleClickAnswering({ 90, 80 }, IDCANCEL, stretch));
    EXPECT_EQ(CBitMapObject::kStretch, picture.ResizeMode);
    EXPECT_EQ(kept, picture.FileName);

    EXPECT_EQ("アニメーション 設定", Insert(32817, { 200, 40 }, { 300, 120 }, IDOK));
    ASSERT_EQ(2, Count());
    EXPECT_NE(nullptr, dynamic_cast<CAnimationObject*>(Layout().GetObject(0, 1)));
    EXPECT_EQ("アニメーション 設定", DoubleClickAnswering({ 250, 80 }, IDCANCEL));
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(ShapeSettingsInView, APanelsDialogOpensOnADoubleClickAndTakesTheRowsAsTheyWereTidied)
{
    const int words = Place("FAM3一括ワード書き込み", RECT { 40, 40, 240, 200 });
    auto& panel = dynamic_cast<CWordWriteObject&>(*Layout().GetObject(0, words));
    using Column = CWordWriteObjectSetDlg::Column;
    EXPECT_EQ("ワード一括書き込み設定", DoubleClickAnswering({ 60, 60 }, IDOK, [](win::CDialog& shown) {
        CListCtrlEdit& list = paneltest::ListOf(shown, IDC_WORD_WRITE_LIST);
        paneltest::TypeIntoCell(list, 0, Column::kDevice, "d100");
        paneltest::PasteIntoCell(list, 0, Column::kType, "l");
    }));
    ASSERT_EQ(1u, panel.Entries.size());
    EXPECT_EQ("D00100", panel.Entries[0].Device);
    EXPECT_EQ(WordWriteEntry::kLongWord, panel.Entries[0].DataType);

    const int setPoints = Place("UTSP値書き込み", RECT { 260, 40, 380, 200 });
    auto& controller = dynamic_cast<CUTSPSetObject&>(*Layout().GetObject(0, setPoints));
    controller.Rows = { { "SP1", "1" } };
    EXPECT_EQ("UT制御", DoubleClickAnswering({ 280, 60 }, IDOK, [](win::CDialog& shown) {
        paneltest::TypeIntoCell(paneltest::ListOf(shown, IDC_UTSP_LIST), 0, CUTSPSetObjectSetDlg::kValue, "25");
    }));
    EXPECT_EQ("25", controller.Rows[0].Value);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

// A button drawn in layout-change mode stands on the page with its face and
// label as soon as its dialog is closed with OK, keeps its face whole when it
// is made larger, and stays on the page once layout-change mode is left.
TEST_F(ShapeSettingsInView, ADrawnButtonStandsOnThePageOnceItsDialogIsClosedWhenItGrowsAndAfterTheEditing)
{
    app.BuildEventCommandTable();
    EXPECT_EQ("イベントボタン 設定", Insert(32823, { 40, 40 }, { 160, 80 }, IDOK));
    ASSERT_EQ(1, Count());
    auto* button = dynamic_cast<CButtonObject*>(Layout().GetObject(0, 0));
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, button->GetButtonWindow());
    CCustomButton& window = *button->GetButtonWindow();
    EXPECT_FALSE(window.GetWindowText().empty()) << "the event's name as its label";
    struct Probe {
        int x, y;
    };
    auto faceAt = [&](std::initializer_list<Probe> probes) {
        Settle();
        EXPECT_TRUE(window.IsWindowVisible());
        const win::Image shown = win::testing::RenderWindow(*view);
        for (const Probe& p : probes)
            EXPECT_EQ(button->FaceColor & 0xFFFFFF, shown.GetPixel(p.x, p.y) & 0xFFFFFF) << p.x << "," << p.y;
    };
    faceAt({ { 45, 75 }, { 150, 45 } });

    button->DrawRect = RECT { 40, 40, 260, 140 };
    Layout().PrepareObjects(0, 0);
    view->Invalidate(TRUE);
    faceAt({ { 45, 75 }, { 250, 130 } });

    view->LeaveLayoutMode();
    EXPECT_FALSE(app.IsLayoutChangeMode());
    faceAt({ { 45, 75 }, { 250, 130 } });
    EXPECT_TRUE(window.IsWindowEnabled()) << "out of layout-change mode the button takes its clicks";
}

// The user's first click on OK closes the button's dialog, both for a button
// just drawn (while the view still waits to place it) and for one opened by a
// double click: the view's handling of the page's mouse never takes the
// dialog's, though the dialog was made for the view.
TEST_F(ShapeSettingsInView, TheFirstClickOfTheMouseOnOkClosesTheButtonDialog)
{
    app.BuildEventCommandTable();
    struct Opened {
        std::string caption;
        bool takenByTheView = false;
    };
    auto clickOkByMouse = [](Opened& opened) {
        win::testing::ScriptNextDialog([&opened](win::CDialog& shown) {
            opened.caption = shown.GetWindowText();
            // The release that the view would wait for, had it taken the press.
            win::testing::QueueMouse(*shown.GetParent(), WM_LBUTTONUP, 0, 0);
            win::CWnd& ok = *shown.GetDlgItem(IDOK);
            win::testing::SendMouse(ok, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
            win::testing::SendMouse(ok, WM_LBUTTONUP, 5, 5);
            opened.takenByTheView = win::testing::QueuedInputLeft() == 0;
            win::testing::ClearQueuedInput();
        });
    };
    Opened drawn;
    clickOkByMouse(drawn);
    Command(32823);
    Settle();
    Drag(40, 40, 160, 80);
    EXPECT_EQ("イベントボタン 設定", drawn.caption);
    EXPECT_FALSE(drawn.takenByTheView);
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "closed by its OK";
    ASSERT_EQ(1, Count()) << "OK keeps the new button";

    Opened edited;
    clickOkByMouse(edited);
    Settle();
    DoubleClick(100, 60);
    EXPECT_EQ("イベントボタン 設定", edited.caption);
    EXPECT_FALSE(edited.takenByTheView);
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "closed by its OK";
}

} // namespace
