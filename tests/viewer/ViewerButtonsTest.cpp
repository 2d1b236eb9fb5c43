// An event button on a recording's page, as a user of the viewer meets it: shown on the page, and a click
// raises its event.

#include "ViewerFixture.h"

#include "objects/shapes/CButtonObject.h"
#include "ui/controls/CCustomButton.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerView.h"
#include "win/kernel/MouseMessages.h"

namespace {

using namespace viewer_fixture;

class ViewerButtons : public ViewerFixture {
protected:
    // The display setting "Recorded" of the recording's condition: two pages, on the first a button that
    // shows the next page.
    static void WriteTwoPageLayout()
    {
        WriteFileBytes(Path("Recorded.dpe"),
            "[共通情報]\r\nModuleMax=1,0\r\n[ページ情報_001]\r\nPageSize=600,400\r\n[ページ情報_002]\r\n"
            "PageSize=600,400\r\n"
            "[モジュール000-000]\r\nObjectName=ボタン\r\nDrawRect=20,20,120,60\r\nButtonTitle=次ページ\r\n"
            "Title=次へ\r\n");
    }
};

TEST_F(ViewerButtons, AButtonOnARecordingsPageIsShownAndItsClickRaisesItsEvent)
{
    WriteTwoPageLayout();
    Record(DataPath("buttons.SBD"), Recording().Start(kMay1).Records(5));
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("buttons.SBD").c_str()));
    win::testing::PumpMessages(20);
    ASSERT_EQ(2, m_app.GetCurrentLayout()->GetPageCount());
    auto* button = dynamic_cast<CButtonObject*>(m_app.GetCurrentLayout()->GetObject(0, 0));
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, button->GetButtonWindow());
    CCustomButton& window = *button->GetButtonWindow();
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_TRUE(window.IsWindowEnabled());

    auto* view = dynamic_cast<CViewerView*>(Document()->GetFirstView());
    ASSERT_NE(nullptr, view);
    ASSERT_EQ(0, view->GetShownPage());
    win::testing::SendMouse(window, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    win::testing::SendMouse(window, WM_LBUTTONUP, 5, 5);
    win::testing::PumpMessages(20);
    EXPECT_EQ(1, view->GetShownPage());
}

} // namespace
