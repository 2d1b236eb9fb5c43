// The viewer frame's input: the held point buttons repeat on the stepped
// clock, the function keys send their commands, Ctrl+F9 goes full screen,
// and 0x8405 opens the file selection on a folder.

#include "ViewerFixture.h"

#include "support/SteppedClock.h"
#include "ui/frame/FrameKeyPress.h"
#include "viewer/CDataLinkBar.h"
#include "viewer/CFileSelectV4Dlg.h"
#include "viewer/CViewerFrame.h"
#include "viewer/CViewerView.h"
#include "win/controls/CSliderCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/testing/Activation.h"
#include "win/testing/InputScript.h"
#include "win/testing/MenuBar.h"

#include <functional>

namespace {

using namespace viewer_fixture;

class ViewerFrameInput : public ViewerFixture {
protected:
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }
    CViewerView* View() const { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }
    CToolBar2& Bar() const { return *Frame()->GetToolBar(); }
    void Open()
    {
        Record(DataPath("in.SBD"), Recording().Start(kMay1).Records(200));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("in.SBD").c_str()));
        Frame()->OnIdleUpdateCmdUI();
    }
    POINT ButtonCentre(UINT id) const
    {
        RECT rect;
        Bar().GetItemRect(Bar().CommandToIndex(id), &rect);
        return POINT { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    }
    // The clock moves, then the pointer twitches on the button, so the loop looks at the clock.
    void QueueStep(DWORD ms, POINT at)
    {
        win::testing::QueueAction([this, ms] { m_clock.Sleep(ms); });
        win::testing::QueueMouse(Bar(), WM_MOUSEMOVE, at.x, at.y, MK_LBUTTON);
    }
    void QueuePointCheck(INT64 point, const char* when)
    {
        win::testing::QueueAction([this, point, when] { EXPECT_EQ(point, View()->GetDisplayPoint()) << when; });
        win::testing::QueueMouse(Bar(), WM_MOUSEMOVE, m_at.x, m_at.y, MK_LBUTTON);
    }

    zmotest::SteppedClock m_clock { kMay1 };
    POINT m_at {};
};

TEST_F(ViewerFrameInput, AHeldNextPointButtonStepsOnThePressAfterHalfASecondAndEvery10Ms)
{
    Open();
    m_at = ButtonCentre(CVexa95View::kNextPointCommand);
    QueuePointCheck(1, "the press");
    QueueStep(499, m_at);
    QueuePointCheck(1, "before half a second");
    QueueStep(1, m_at);
    QueuePointCheck(2, "at half a second");
    QueueStep(9, m_at);
    QueuePointCheck(2, "9 ms later");
    QueueStep(1, m_at);
    QueuePointCheck(3, "10 ms later");
    QueueStep(10, m_at);
    QueuePointCheck(4, "another 10 ms");
    win::testing::QueueMouse(Bar(), WM_LBUTTONUP, m_at.x, m_at.y);
    win::testing::SendMouse(Bar(), WM_LBUTTONDOWN, m_at.x, m_at.y, MK_LBUTTON);
    EXPECT_EQ(0u, win::testing::QueuedInputLeft());
    EXPECT_EQ(4, View()->GetDisplayPoint()) << "the release sends nothing";
    m_clock.Sleep(1000);
    win::testing::PumpMessages(20);
    EXPECT_EQ(4, View()->GetDisplayPoint()) << "none after the release";
    EXPECT_EQ(0, Frame()->GetHeldPointButtons().GetState());
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(ViewerFrameInput, LeavingThePreviousPointButtonEndsItsRepeat)
{
    Open();
    View()->MoveDisplayPointTo(100);
    m_at = ButtonCentre(CVexa95View::kPrevPointCommand);
    RECT rect;
    Bar().GetItemRect(Bar().CommandToIndex(CVexa95View::kPrevPointCommand), &rect);
    QueueStep(500, m_at);
    QueuePointCheck(98, "the press and the first repeat");
    QueueStep(100, POINT { rect.right + 30, m_at.y });
    win::testing::SendMouse(Bar(), WM_LBUTTONDOWN, m_at.x, m_at.y, MK_LBUTTON);
    EXPECT_EQ(0u, win::testing::QueuedInputLeft()) << "leaving the button ended the loop";
    // Back on the button the clock runs on, and the release clicks nothing.
    win::testing::SendMouse(Bar(), WM_MOUSEMOVE, m_at.x, m_at.y, MK_LBUTTON);
    m_clock.Sleep(100);
    win::testing::SendMouse(Bar(), WM_LBUTTONUP, m_at.x, m_at.y);
    EXPECT_EQ(98, View()->GetDisplayPoint());
}

TEST_F(ViewerFrameInput, AnUnheldButtonClicksOnItsRelease)
{
    Open();
    const POINT at = ButtonCentre(CViewerView::kSyncPointsCommand);
    View()->MoveDisplayPointTo(5);
    m_app.SetDisplayPoint(9);
    win::testing::SendMouse(Bar(), WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    EXPECT_EQ(5, View()->GetDisplayPoint()) << "nothing on the press";
    win::testing::SendMouse(Bar(), WM_LBUTTONUP, at.x, at.y);
    EXPECT_EQ(9, View()->GetDisplayPoint());
}

TEST_F(ViewerFrameInput, AFunctionKeySendsItsCommandAndOthersGoToTheFramework)
{
    Open();
    std::string* keys = m_app.Settings().FunctionKeyEvents;
    keys[4] = "次のポイント";
    keys[7].clear();
    EXPECT_TRUE(zmotest::PressThroughFrame(*Frame(), VK_F1 + 4));
    EXPECT_EQ(1, View()->GetDisplayPoint());
    {
        win::testing::HeldKeys shift({ VK_SHIFT });
        EXPECT_FALSE(zmotest::PressThroughFrame(*Frame(), VK_F1 + 4));
    }
    EXPECT_FALSE(zmotest::PressThroughFrame(*Frame(), VK_F1 + 7));
    EXPECT_EQ(1, View()->GetDisplayPoint());
}

// Left and Right step the display point wherever the focus is in the frame: on the frame itself after a click
// on the tool bar, on the data-link bar's slider; never with Shift held, and never in a window of its own.
TEST_F(ViewerFrameInput, LeftAndRightStepThePointWhereverTheFrameHasTheFocus)
{
    Open();
    win::CWnd& slider = *Frame()->GetDataLinkBar()->GetSlider();
    EXPECT_TRUE(zmotest::PressThroughFrame(*Frame(), VK_RIGHT));
    EXPECT_EQ(1, View()->GetDisplayPoint());
    EXPECT_TRUE(zmotest::PressThroughFrame(*Frame(), VK_RIGHT, WM_KEYDOWN, Bar().GetSafeHwnd()));
    EXPECT_EQ(2, View()->GetDisplayPoint());
    EXPECT_TRUE(zmotest::PressThroughFrame(*Frame(), VK_LEFT, WM_KEYDOWN, slider.GetSafeHwnd()));
    EXPECT_EQ(1, View()->GetDisplayPoint());
    EXPECT_EQ(1, static_cast<win::CSliderCtrl&>(slider).GetPos()) << "the bar follows the point";
    {
        win::testing::HeldKeys shift({ VK_SHIFT });
        EXPECT_FALSE(zmotest::PressThroughFrame(*Frame(), VK_RIGHT));
    }
    EXPECT_EQ(1, View()->GetDisplayPoint());

    // As the toolkit delivers the key to the focused slider.
    ASSERT_TRUE(win::testing::ActivateWindow(*Frame()));
    slider.SetFocus();
    ASSERT_EQ(&slider, win::CWnd::GetFocus());
    win::testing::PressKey(slider, VK_RIGHT);
    EXPECT_EQ(2, View()->GetDisplayPoint());
    EXPECT_EQ(2, static_cast<win::CSliderCtrl&>(slider).GetPos());
}

TEST_F(ViewerFrameInput, CtrlF9HidesTheDataLinkBarWithTheOthers)
{
    Open();
    ASSERT_TRUE(Frame()->GetDataLinkBar()->IsVisible());
    for (const bool full : { true, false }) {
        win::testing::HeldKeys ctrl({ VK_CONTROL });
        EXPECT_TRUE(zmotest::PressThroughFrame(*Frame(), VK_F1 + 8, WM_SYSKEYDOWN));
        EXPECT_EQ(!full, bool(Frame()->GetDataLinkBar()->IsVisible()));
        EXPECT_EQ(!full, bool(Frame()->GetToolBar()->IsVisible()));
        EXPECT_EQ(!full, Frame()->GetMenu() != nullptr);
    }
}

TEST_F(ViewerFrameInput, OpenInFolderShowsTheSelectionOnTheFolder)
{
    const std::string folder = m_data + "/day";
    ASSERT_TRUE(win::CreateFolders(folder));
    UINT shown = 0;
    win::testing::ScriptNextDialog([&shown](win::CDialog& dialog) {
        shown = dialog.GetTemplate().id;
        win::testing::Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(0, Frame()->SendMessage(CViewerFrame::kOpenDataFileInFolderMessage, 0,
                     reinterpret_cast<LPARAM>(folder.c_str())));
    EXPECT_EQ(IDD_FILE_SELECT_V4, shown);
    EXPECT_EQ(folder, m_app.GetLastViewFolder());
    // An empty text keeps the folder.
    win::testing::ScriptNextDialog([](win::CDialog& dialog) { win::testing::Click(dialog, IDCANCEL); });
    Frame()->SendMessage(CViewerFrame::kOpenDataFileInFolderMessage, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(folder, m_app.GetLastViewFolder());
}

TEST_F(ViewerFrameInput, AsAUserTheHeldButtonTheFunctionKeysAndTheRecalculationWorkTogether)
{
    WriteFileBytes(Path("Recorded.dpe"),
        "[共通情報]\r\nModuleMax=0,0\r\n[ページ情報_001]\r\nPageSize=300,200\r\n[ページ情報_002]\r\nPageSize=300,200\r\n");
    Record(DataPath("demo.SBD"), Recording().Start(kMay1).Records(100).Calculated(1).Formulas({ "CH1=@1*2" }));
    ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("demo.SBD").c_str()));
    Frame()->OnIdleUpdateCmdUI();

    m_at = ButtonCentre(CVexa95View::kNextPointCommand);
    QueueStep(500, m_at);
    for (int i = 0; i < 3; ++i)
        QueueStep(10, m_at);
    win::testing::QueueMouse(Bar(), WM_LBUTTONUP, m_at.x, m_at.y);
    win::testing::SendMouse(Bar(), WM_LBUTTONDOWN, m_at.x, m_at.y, MK_LBUTTON);
    EXPECT_EQ(5, View()->GetDisplayPoint());
    EXPECT_EQ(5, Frame()->GetDataLinkBar()->GetSlider()->GetPos()) << "the data-link bar follows";
    EXPECT_NE(std::string::npos, View()->GetStatusText().find("  6  画面 1"));

    EXPECT_TRUE(zmotest::PressThroughFrame(*Frame(), VK_F1 + 6));
    EXPECT_EQ(1, View()->GetShownPage()) << "F7 turns to the next page";
    EXPECT_TRUE(zmotest::PressThroughFrame(*Frame(), VK_F1 + 5));
    EXPECT_EQ(0, View()->GetShownPage()) << "F6 back";

    win::testing::AnswerNextMessageBox(IDOK);
    win::testing::AnswerNextMessageBox(IDNO);
    ASSERT_TRUE(win::testing::ChooseMenuCommand(*Frame(), CViewerFrame::kRecalculateCommand));
    for (INT64 i = 0; i < 100; i += 33)
        EXPECT_EQ(20.0 * static_cast<double>(i), Store().GetValue(i, 2)) << i;
}

} // namespace
