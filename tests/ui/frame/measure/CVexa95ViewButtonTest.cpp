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

    CButtonObject* ShownButton()
    {
        return dynamic_cast<CButtonObject*>(app.GetCurrentLayout()->GetObject(0, 0));
    }
};

TEST_F(LiveButtons, AButtonOfTheShownPageIsShownOnThePageAndItsClickRaisesItsEvent)
{
    const INT64 now = At(2021, 3, 15, 10, 0, 0);
    zmotest::SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    WriteTwoPageLayout("Line");
    OpenFrame();
    StartWithFile("Line", "run");
    HandOver(now * 1000, 2, 1000);
    win::testing::PumpMessages(20);

    auto* view = dynamic_cast<CVexa95View*>(frame->GetActiveView());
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

} // namespace
