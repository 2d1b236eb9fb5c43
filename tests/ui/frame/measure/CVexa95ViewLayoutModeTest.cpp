#include "MainFrameFixture.h"

#include "app/COperatorLock.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CPageSetDlg.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/LifeMessages.h"

namespace {

using win::testing::MessageBoxes;

class LayoutMode : public zmotest::MainFrameFixture {
protected:
    void Measure()
    {
        app.SetMeasuring(TRUE);
        app.RuntimeFlags().DisplayPrepared = TRUE;
    }
    void TearDown() override
    {
        app.SetMeasuring(FALSE);
        app.SetLayoutChangeMode(FALSE);
        MainFrameFixture::TearDown();
    }
    CGraphLayout& Layout() { return *app.GetCurrentLayout(); }
    void AddPages(int count, int width)
    {
        for (int i = 0; i < count; ++i) {
            CDisplayObjectPageInfo page;
            page.AppendObject(std::make_unique<CDisplayObjectInfo>());
            Layout().Pages.push_back(std::move(page));
            Layout().SetPageSize(i, SIZE { width + i, 300 });
            Layout().SetPageTitle(i, "p" + std::to_string(i));
        }
    }
    void Toggle() { view->SendMessage(WM_COMMAND, CVexa95View::kLayoutModeCommand); }
    bool ClipsChildren() const { return (view->GetStyle() & WS_CLIPCHILDREN) != 0; }
};

TEST_F(LayoutMode, EnteringAndLeavingWithoutChangesSwitchesPaneStyleAndBarsAndAsksNothing)
{
    Open();
    AddPages(2, 500);
    Measure();
    frame->SetModePaneText("計測中");
    ASSERT_TRUE(ClipsChildren());
    Toggle();
    EXPECT_TRUE(app.IsLayoutChangeMode());
    EXPECT_EQ("レイアウト変更中", frame->GetModePaneText());
    EXPECT_FALSE(ClipsChildren());
    EXPECT_EQ(CMainFrame::kLayoutModeOn, frame->GetProgramState());
    EXPECT_TRUE(frame->GetLayoutBar()->IsVisible());

    Layout().SetPageTitle(0, "in memory");
    Toggle();
    EXPECT_FALSE(app.IsLayoutChangeMode());
    EXPECT_TRUE(MessageBoxes().empty()) << "no change counted";
    EXPECT_EQ("in memory", Layout().GetPageTitle(0));
    EXPECT_EQ("計測中", frame->GetModePaneText());
    EXPECT_TRUE(ClipsChildren());
    EXPECT_EQ(CMainFrame::kLayoutModeOff, frame->GetProgramState());
    EXPECT_FALSE(frame->GetLayoutBar()->IsVisible());
}

TEST_F(LayoutMode, RefusedRightsLeaveTheModeOffAndForgetTheStartupEditing)
{
    Open();
    AddPages(1, 500);
    Measure();
    app.OperatorLock().SetPassword("pw");
    Toggle();
    EXPECT_FALSE(app.IsLayoutChangeMode());
    app.SetMeasuring(FALSE);
    app.RuntimeFlags().DisplayPrepared = FALSE;
    view->SendMessage(WM_COMMAND, CVexa95View::kStartupEditCommand);
    EXPECT_FALSE(app.IsLayoutChangeMode());
    EXPECT_FALSE(app.RuntimeFlags().BootLayoutEdited);
    app.OperatorLock().SetPassword("");
}

TEST_F(LayoutMode, TheQuestionKeepsEditsOnCancelAndNoWhileMeasuringRestoresTheFile)
{
    Open();
    AddPages(2, 500);
    ASSERT_TRUE(Layout().SaveLayout("Edited", -1));
    Layout().LoadLayout("Edited", -1);
    Measure();
    Toggle();
    Layout().SetPageTitle(0, "edited");
    view->RaiseChangeCount();

    win::testing::AnswerNextMessageBox(IDCANCEL);
    Toggle();
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("レイアウト変更情報を書き換えますか？", MessageBoxes()[0].text);
    EXPECT_EQ("確認", MessageBoxes()[0].caption);
    EXPECT_EQ(UINT(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3), MessageBoxes()[0].type);
    EXPECT_TRUE(app.IsLayoutChangeMode());
    EXPECT_EQ("edited", Layout().GetPageTitle(0));
    EXPECT_EQ(1, view->GetChangeCount());

    win::testing::AnswerNextMessageBox(IDNO);
    Toggle();
    EXPECT_FALSE(app.IsLayoutChangeMode());
    EXPECT_EQ("p0", Layout().GetPageTitle(0)) << "the file's layout again";
    EXPECT_EQ(0, view->GetChangeCount());
}

TEST_F(LayoutMode, YesSavesTheLayoutAndNoWithoutAMeasurementKeepsTheEditInMemory)
{
    Open();
    AddPages(1, 500);
    ASSERT_TRUE(Layout().SaveLayout("Kept", -1));
    Measure();
    Toggle();
    Layout().SetPageTitle(0, "saved");
    view->RaiseChangeCount();
    win::testing::AnswerNextMessageBox(IDYES);
    Toggle();
    EXPECT_FALSE(app.IsLayoutChangeMode());
    CGraphLayout reread;
    ASSERT_TRUE(reread.LoadLayout("Kept", -1));
    EXPECT_EQ("saved", reread.GetPageTitle(0));

    Toggle();
    Layout().SetPageTitle(0, "memory only");
    view->RaiseChangeCount();
    app.SetMeasuring(FALSE);
    win::testing::AnswerNextMessageBox(IDNO);
    Toggle();
    EXPECT_EQ("memory only", Layout().GetPageTitle(0));
    ASSERT_TRUE(reread.LoadLayout("Kept", -1));
    EXPECT_EQ("saved", reread.GetPageTitle(0));
}

TEST_F(LayoutMode, APageChangeEntersTheModeAgainKeepingTheChangeCount)
{
    Open();
    AddPages(2, 500);
    Measure();
    Toggle();
    view->RaiseChangeCount();
    view->ShrinkSteps().push_back(CDisplayObjectPageInfo());
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 1);
    EXPECT_EQ(1, view->GetShownPage());
    EXPECT_TRUE(app.IsLayoutChangeMode());
    EXPECT_EQ(1, view->GetChangeCount());
    EXPECT_TRUE(view->ShrinkSteps().empty());
    EXPECT_EQ("レイアウト変更中", frame->GetModePaneText());
    view->SendMessage(CVexa95View::kTearDownRunningDisplay);
    EXPECT_FALSE(app.IsLayoutChangeMode()) << "0x83F6 leaves first";
}

TEST_F(LayoutMode, ClosingWithChangesAsksOnceAndCancelKeepsTheProgramInTheMode)
{
    Open();
    AddPages(1, 500);
    app.RuntimeFlags().DisplayPrepared = TRUE;
    Toggle();
    view->RaiseChangeCount();
    win::testing::AnswerNextMessageBox(IDCANCEL);
    frame->SendMessage(WM_CLOSE);
    win::testing::PumpMessages(20);
    ASSERT_NE(nullptr, app.m_pMainWnd);
    EXPECT_TRUE(app.IsLayoutChangeMode());
    EXPECT_EQ(1u, MessageBoxes().size());
}

TEST_F(LayoutMode, CommandStatesFollowTheModeTheStartupEditingAndTheDisplayPoint)
{
    Open();
    AddPages(1, 500);
    const auto state = [this](UINT id) {
        win::CCmdUI ui(id);
        frame->UpdateCommandUI(ui);
        return std::to_string(ui.IsEnabled() ? 1 : 0) + std::to_string(ui.GetCheck());
    };
    EXPECT_EQ("10", state(32804));
    EXPECT_EQ("10", state(32805));
    EXPECT_EQ("00", state(32806));
    Measure();
    EXPECT_EQ("00", state(32804)) << "no record on display";
    EXPECT_EQ("00", state(32805));
    Toggle();
    EXPECT_EQ("01", state(32804));
    EXPECT_EQ("01", state(32805));
    for (const UINT id : { 32806u, 32807u, 32808u })
        EXPECT_EQ("10", state(id)) << id;
    app.RuntimeFlags().BootLayoutEdited = TRUE;
    app.SetMeasuring(FALSE);
    EXPECT_EQ("00", state(32804));
    EXPECT_EQ("11", state(32805));
    app.RuntimeFlags().BootLayoutEdited = FALSE;
}

TEST_F(LayoutMode, ALockedPageIsKeptAndDeletingAsksWithNoAsDefault)
{
    Open();
    AddPages(3, 500);
    Measure();
    Toggle();
    Layout().GetObject(0, 0)->LockFlag = 1;
    view->SendMessage(WM_COMMAND, CVexa95View::kDeletePageCommand);
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("このページは削除出来ません。", MessageBoxes()[0].text);
    EXPECT_EQ("情報", MessageBoxes()[0].caption);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), MessageBoxes()[0].type & MB_ICONINFORMATION);
    EXPECT_EQ(3, Layout().GetPageCount());

    view->SendMessage(CVexa95View::kShowPageMessage, 0, 1);
    win::testing::AnswerNextMessageBox(IDNO);
    view->SendMessage(WM_COMMAND, CVexa95View::kDeletePageCommand);
    EXPECT_EQ("このページを削除します。", MessageBoxes().back().text);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), MessageBoxes().back().type);
    EXPECT_EQ(3, Layout().GetPageCount());
    win::testing::AnswerNextMessageBox(IDYES);
    view->SendMessage(WM_COMMAND, CVexa95View::kDeletePageCommand);
    ASSERT_EQ(2, Layout().GetPageCount());
    EXPECT_EQ("p2", Layout().GetPageTitle(1));
    EXPECT_EQ(1, view->GetShownPage()) << "the next page moved down";
    EXPECT_EQ(1, view->GetChangeCount());
}

// Pages below the second cannot be reached, as in a build whose first run-mode page is later.
class LaterFirstPageView : public zmotest::RecordingView {
public:
    BOOL IsPageSelectable(int index) const override
    {
        return index >= 1 && zmotest::RecordingView::IsPageSelectable(index);
    }
};

TEST_F(LayoutMode, TheLastReachablePageIsKept)
{
    Open([] { return new LaterFirstPageView; });
    AddPages(2, 500);
    Measure();
    Toggle();
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 1);
    ASSERT_EQ(1, view->GetShownPage());
    view->SendMessage(WM_COMMAND, CVexa95View::kDeletePageCommand);
    ASSERT_EQ(1u, MessageBoxes().size()) << "nothing is asked after the refusal";
    EXPECT_EQ("このページを削除すると表示可能なページが存在しなくなります。", MessageBoxes()[0].text);
    EXPECT_EQ("情報", MessageBoxes()[0].caption);
    EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), MessageBoxes()[0].type);
    EXPECT_EQ(2, Layout().GetPageCount());
    EXPECT_EQ(1, view->GetShownPage());
    EXPECT_EQ(0, view->GetChangeCount());
}

TEST_F(LayoutMode, ShiftInsertsBeforeTheShownPageAndCancelRemovesTheNewPage)
{
    Open();
    AddPages(2, 500);
    Measure();
    Toggle();
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 1);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_PAGE_TITLE, "new");
        win::testing::Click(shown, IDOK);
    });
    {
        win::testing::HeldKeys shift { VK_SHIFT };
        view->SendMessage(WM_COMMAND, CVexa95View::kInsertPageCommand);
    }
    ASSERT_EQ(3, Layout().GetPageCount());
    EXPECT_EQ("new", Layout().GetPageTitle(1));
    EXPECT_EQ("p1", Layout().GetPageTitle(2));
    EXPECT_EQ(501, Layout().GetPageSize(1).cx) << "the shown page's settings";
    EXPECT_EQ(1, view->GetChangeCount());

    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDCANCEL); });
    view->SendMessage(WM_COMMAND, CVexa95View::kInsertPageCommand);
    EXPECT_EQ(3, Layout().GetPageCount());
    EXPECT_EQ(2, view->GetShownPage()) << "the page before the removed one at the end";
    EXPECT_EQ(1, view->GetChangeCount());
}

TEST_F(LayoutMode, ACancelledFirstPageLeavesNoPageAndTheModeOff)
{
    Open();
    Measure();
    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDCANCEL); });
    Toggle();
    EXPECT_EQ(0, Layout().GetPageCount());
    EXPECT_FALSE(app.IsLayoutChangeMode());

    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDOK); });
    Toggle();
    EXPECT_EQ(1, Layout().GetPageCount());
    EXPECT_TRUE(app.IsLayoutChangeMode());
    EXPECT_EQ(1, view->GetChangeCount());
}

TEST_F(LayoutMode, PageSettingsOpenWithTheViewsSizeForAnEmptyPageAndCopyToAllWhenTicked)
{
    Open();
    AddPages(3, 500);
    Layout().SetPageSize(1, SIZE { 0, 0 });
    Measure();
    Toggle();
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 1);
    RECT client;
    view->GetClientRect(&client);
    std::string width;
    std::string height;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        width = win::testing::GetText(shown, IDC_PAGE_WIDTH);
        height = win::testing::GetText(shown, IDC_PAGE_HEIGHT);
        win::testing::SetText(shown, IDC_PAGE_WIDTH, "640");
        win::testing::SetText(shown, IDC_PAGE_HEIGHT, "480");
        win::testing::Click(shown, IDC_PAGE_PORTRAIT);
        win::testing::SetCheck(shown, IDC_PAGE_APPLY_ALL, true);
        win::testing::Click(shown, IDOK);
    });
    view->SendMessage(WM_COMMAND, CVexa95View::kPageSettingsCommand);
    EXPECT_EQ(std::to_string(client.right), width);
    EXPECT_EQ(std::to_string(client.bottom), height);
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(640, Layout().GetPageSize(page).cx) << page;
        EXPECT_EQ(1, Layout().GetPaperType(page)) << page;
    }
    EXPECT_EQ("p0", Layout().GetPageTitle(0));
    EXPECT_EQ(640, view->GetTotalSize().cx);
}

class PageSetDialog : public LayoutMode { };

TEST_F(PageSetDialog, TheButtonMatchesTheOtherSideToThePaper)
{
    Open();
    AddPages(1, 500);
    struct Case {
        int radio;
        const char* width;
        const char* height;
        const char* expectedWidth;
        const char* expectedHeight;
    } cases[] = {
        { IDC_PAGE_LANDSCAPE, "800", "1", "800", "566" },
        { IDC_PAGE_PORTRAIT, "1", "800", "566", "800" },
        { IDC_PAGE_LANDSCAPE, "99", "1", "99", "70" },
    };
    for (const Case& c : cases) {
        CPageSetDlg dialog(0, view);
        std::string width;
        std::string height;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            win::testing::SetText(shown, IDC_PAGE_WIDTH, c.width);
            win::testing::SetText(shown, IDC_PAGE_HEIGHT, c.height);
            win::testing::Click(shown, c.radio);
            win::testing::Click(shown, IDC_PAGE_FIT_PAPER);
            width = win::testing::GetText(shown, IDC_PAGE_WIDTH);
            height = win::testing::GetText(shown, IDC_PAGE_HEIGHT);
            win::testing::Click(shown, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(c.expectedWidth, width) << c.width;
        EXPECT_EQ(c.expectedHeight, height) << c.height;
    }
    EXPECT_EQ(500, Layout().GetPageSize(0).cx) << "cancel leaves the page";
}

TEST_F(PageSetDialog, AnUnreadableOrEmptySizeKeepsTheDialogOpenAndThePageAsItWas)
{
    Open();
    AddPages(1, 500);
    for (const char* typed : { "abc", "0", "-5" }) {
        CPageSetDlg dialog(0, view);
        bool stillOpen = false;
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            win::testing::SetText(shown, IDC_PAGE_TITLE, "changed");
            win::testing::SetText(shown, IDC_PAGE_WIDTH, typed);
            win::testing::Click(shown, IDC_PAGE_PORTRAIT);
            win::testing::Click(shown, IDOK);
            stillOpen = shown.GetSafeHwnd() != nullptr;
            win::testing::Click(shown, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << typed;
        EXPECT_TRUE(stillOpen) << typed;
        EXPECT_FALSE(MessageBoxes().empty()) << typed;
        EXPECT_EQ("p0", Layout().GetPageTitle(0));
        EXPECT_EQ(500, Layout().GetPageSize(0).cx);
        EXPECT_EQ(0, Layout().GetPaperType(0));
    }
}

TEST_F(PageSetDialog, ApplyToAllAloneWritesOnlyTheShownPage)
{
    Open();
    AddPages(2, 500);
    CPageSetDlg dialog(0, view);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_PAGE_WIDTH, "700");
        win::testing::SetCheck(shown, IDC_PAGE_APPLY_ALL, true);
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(dialog.IsApplyToAll());
    EXPECT_EQ(700, Layout().GetPageSize(0).cx);
    EXPECT_EQ(501, Layout().GetPageSize(1).cx);
}

TEST_F(LayoutMode, StartupScreenEditingLoadsTheStartupFileAndYesWritesItBackToTheStartupScreen)
{
    Open();
    CGraphLayout& startup = *app.GetBootLayout();
    startup.Pages.push_back(CDisplayObjectPageInfo());
    startup.SetPageTitle(0, "boot");
    ASSERT_TRUE(startup.SaveLayout("_BootDisplay", -1));
    view->SendMessage(WM_COMMAND, CVexa95View::kStartupEditCommand);
    ASSERT_TRUE(app.IsLayoutChangeMode());
    EXPECT_TRUE(app.RuntimeFlags().BootLayoutEdited);
    ASSERT_EQ(1, Layout().GetPageCount());
    EXPECT_EQ("boot", Layout().GetPageTitle(0));
    RECT client;
    view->GetClientRect(&client);
    EXPECT_EQ(client.right, Layout().GetPageSize(0).cx);
    EXPECT_EQ(0, view->GetDisplayPoint());

    Layout().SetPageTitle(0, "new boot");
    view->RaiseChangeCount();
    win::testing::AnswerNextMessageBox(IDYES);
    view->SendMessage(WM_COMMAND, CVexa95View::kStartupEditCommand);
    EXPECT_FALSE(app.IsLayoutChangeMode());
    EXPECT_FALSE(app.RuntimeFlags().BootLayoutEdited);
    EXPECT_EQ("new boot", app.GetBootLayout()->GetPageTitle(0));
    EXPECT_EQ(-1, view->GetDisplayPoint());
    EXPECT_FALSE(app.RuntimeFlags().DisplayPrepared);
}

// A window of the program's second instance, counting the reload requests it gets.
class SecondInstanceWindow : public win::CWnd {
public:
    int reloads = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CVexa95View::kReloadLayoutMessage)
            ++reloads;
        return win::CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(LayoutMode, YesWhileMeasuringTellsTheSecondInstanceToReload)
{
    Open();
    AddPages(1, 500);
    ASSERT_TRUE(Layout().SaveLayout("Shared", -1));
    SecondInstanceWindow second;
    ASSERT_TRUE(second.Create("second", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 10, 10 }, nullptr));
    ASSERT_TRUE(second.PublishWindow(app.GetWindowClassName() + "-2nd"));
    Measure();
    Toggle();
    view->RaiseChangeCount();
    win::testing::AnswerNextMessageBox(IDYES);
    Toggle();
    for (int i = 0; i < 50 && second.reloads == 0; ++i)
        win::testing::PumpMessages(20);
    EXPECT_EQ(1, second.reloads);
    second.DestroyWindow();
}

TEST_F(LayoutMode, ClosingWhileMeasuringAsksTheLayoutQuestionBeforeTheStop)
{
    Open();
    AddPages(1, 500);
    Measure();
    Toggle();
    view->RaiseChangeCount();
    win::testing::AnswerNextMessageBox(IDCANCEL);
    frame->SendMessage(WM_CLOSE);
    ASSERT_NE(nullptr, app.m_pMainWnd);
    EXPECT_TRUE(app.IsLayoutChangeMode());
    EXPECT_TRUE(app.IsMeasuring());
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("レイアウト変更情報を書き換えますか？", MessageBoxes()[0].text);
}

} // namespace
