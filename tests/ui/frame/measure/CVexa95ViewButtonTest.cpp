#include "MeasurementFixture.h"

#include "objects/shapes/CButtonObject.h"
#include "ui/controls/CCustomButton.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/MouseMessages.h"
#include "win/painting/Image.h"

namespace {

// The application as the measurement program starts it: with the display object types and the event lists.
class ButtonsApp : public CVexa95App {
public:
    using CVexa95App::BuildEventCommandTable;
    using CVexa95App::InstallTypeNameFactory;
};

class LiveButtons : public zmotest::MeasurementTestOf<ButtonsApp> {
protected:
    void SetUp() override
    {
        zmotest::MeasurementTestOf<ButtonsApp>::SetUp();
        app.InstallTypeNameFactory();
        app.BuildEventCommandTable();
    }

    // Two pages; on the first a button that shows the next page.
    static void WriteTwoPageLayout(const std::string& name)
    {
        ::WriteFileBytes(zmotest::TestFolder() + "/" + name + ".dpg",
            "[共通情報]\r\nModuleMax=1,1\r\n[ページ情報_001]\r\nPageSize=600,400\r\n[ページ情報_002]\r\n"
            "PageSize=600,400\r\n"
            "[モジュール000-000]\r\nObjectName=ボタン\r\nDrawRect=20,20,120,60\r\nButtonTitle=次ページ\r\n"
            "Title=次へ\r\nButtonColor=65280\r\n"
            "[モジュール001-000]\r\nObjectName=四角\r\nDrawRect=20,40,60,80\r\n");
    }

    // Measuring the two-page layout into "run" from its first scan at now; the page view.
    CVexa95View* MeasureTwoPages(INT64 now)
    {
        WriteCondition("Line", 2, 1000, 1000);
        WriteTwoPageLayout("Line");
        OpenFrame();
        StartWithFile("Line", "run");
        HandOver(now * 1000, 2, 1000);
        win::testing::PumpMessages(20);
        return dynamic_cast<CVexa95View*>(frame->GetActiveView());
    }

    CButtonObject* ShownButton()
    {
        return dynamic_cast<CButtonObject*>(app.GetCurrentLayout()->GetObject(0, 0));
    }
};

TEST_F(LiveButtons, AButtonOfTheShownPageIsShownOnThePageAndItsClickRaisesItsEvent)
{
    const INT64 now = At(2021, 3, 15, 10, 0, 0);
    zmotest::SteppedClock clock(now);
    CVexa95View* view = MeasureTwoPages(now);
    ASSERT_NE(nullptr, view);
    CButtonObject* button = ShownButton();
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, button->GetButtonWindow());
    CCustomButton& window = *button->GetButtonWindow();
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_TRUE(window.IsWindowEnabled());
    RECT place {};
    window.GetWindowRect(&place);
    view->ScreenToClient(&place);
    EXPECT_EQ(20, place.left);
    EXPECT_EQ(20, place.top);
    EXPECT_EQ(RGB(0, 255, 0), win::testing::RenderWindow(*view).GetPixel(70, 40)) << "the button's face on the page";

    ASSERT_EQ(0, view->GetShownPage());
    win::testing::SendMouse(window, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    win::testing::SendMouse(window, WM_LBUTTONUP, 5, 5);
    win::testing::PumpMessages(20);
    EXPECT_EQ(1, view->GetShownPage());
    frame->StopMeasurement();
}

// As the user does it while measuring: layout-change mode from its command,
// a button drawn with the insertion command and its dialog closed with OK, the
// mode left with its command and the changes kept. Out of the mode the
// running display draws every page object again, and the button stays on the
// page, enabled, and in the saved layout.
TEST_F(LiveButtons, AButtonDrawnInLayoutChangeModeStaysOnThePageOnceTheModeIsLeftWithItsChangesKept)
{
    const INT64 now = At(2021, 3, 15, 10, 0, 0);
    zmotest::SteppedClock clock(now);
    CVexa95View* view = MeasureTwoPages(now);
    ASSERT_NE(nullptr, view);

    view->SendMessage(WM_COMMAND, CVexa95View::kLayoutModeCommand, 0);
    ASSERT_TRUE(app.IsLayoutChangeMode());
    std::string caption;
    win::testing::ScriptNextDialog([&caption](win::CDialog& shown) {
        caption = shown.GetWindowText();
        win::testing::Click(shown, IDOK);
    });
    view->SendMessage(WM_COMMAND, 32823, 0);
    win::testing::QueueMouse(*view, WM_MOUSEMOVE, 400, 260, MK_LBUTTON);
    win::testing::QueueMouse(*view, WM_LBUTTONUP, 400, 260);
    win::testing::SendMouse(*view, WM_LBUTTONDOWN, 300, 200, MK_LBUTTON);
    win::testing::PumpMessages(20);
    ASSERT_EQ("イベントボタン 設定", caption);
    ASSERT_EQ(2, app.GetCurrentLayout()->GetObjectCount(0));
    auto* drawn = dynamic_cast<CButtonObject*>(app.GetCurrentLayout()->GetObject(0, 1));
    ASSERT_NE(nullptr, drawn);
    ASSERT_NE(nullptr, drawn->GetButtonWindow());

    win::testing::AnswerNextMessageBox(IDYES);
    view->SendMessage(WM_COMMAND, CVexa95View::kLayoutModeCommand, 0);
    ASSERT_FALSE(app.IsLayoutChangeMode());
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("レイアウト変更情報を書き換えますか？", win::testing::MessageBoxes()[0].text);
    HandOver((now + 2) * 1000, 2, 1000);
    win::testing::PumpMessages(20);
    view->Invalidate(TRUE);
    view->UpdateWindow();

    CCustomButton& window = *drawn->GetButtonWindow();
    EXPECT_TRUE(drawn->IsRuntimeVisible());
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_TRUE(window.IsWindowEnabled());
    const win::Image shown = win::testing::RenderWindow(*view);
    for (const POINT probe : { POINT { 305, 205 }, POINT { 395, 255 } })
        EXPECT_EQ(drawn->FaceColor & 0xFFFFFF, shown.GetPixel(probe.x, probe.y) & 0xFFFFFF) << probe.x << "," << probe.y;
    const std::string saved = ::ReadFileBytes(zmotest::TestFolder() + "/Line.dpg");
    EXPECT_NE(std::string::npos, saved.find("[モジュール000-001]")) << "the button is in the saved layout";
    frame->StopMeasurement();
}

} // namespace
