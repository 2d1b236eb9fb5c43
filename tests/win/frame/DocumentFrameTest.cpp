#include "FrameFixtures.h"

#include "support/TestEnvironment.h"
#include "win/frame/CCmdUI.h"
#include "win/frame/CCommandLineInfo.h"
#include "win/frame/DropFiles.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowPositions.h"
#include "win/testing.h"
#include "win/text/Cp932.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using zmotest::Living;
using zmotest::NewTemplate;
using zmotest::TestDoc;
using zmotest::TestFrame;
using zmotest::TestView;

namespace {

std::string MakeFile(const std::string& name)
{
    const std::string path = zmotest::TestFolder() + "/" + name;
    std::ofstream(win::Cp932ToUtf8(path)) << "data";
    return path;
}

bool DocumentFrameSameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(DocumentTemplate, FirstOpeningMakesOneShownFrameWithItsViewAndLaterOpeningsReuseThem)
{
    win::CWinApp app;
    auto* docTemplate = NewTemplate(zmotest::UniqueClassName("ZmoTemplate"));
    app.AddDocTemplate(docTemplate);
    EXPECT_EQ("ZelmoraMeasure", docTemplate->GetDocString(win::CSingleDocTemplate::windowTitle));
    EXPECT_EQ("Zelmora Files (*.sbd)", docTemplate->GetDocString(win::CSingleDocTemplate::filterName));
    EXPECT_EQ("Zelmora Document", docTemplate->GetDocString(win::CSingleDocTemplate::regFileTypeName));

    auto* doc = dynamic_cast<TestDoc*>(app.OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(1, Living().documents);
    EXPECT_EQ(1, Living().frames);
    EXPECT_EQ(1, Living().views);
    EXPECT_EQ(1, doc->newCalls);
    EXPECT_EQ("Untitled", doc->GetTitle());

    auto* frame = dynamic_cast<TestFrame*>(app.m_pMainWnd);
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ("ZelmoraMeasure", frame->GetWindowText());
    auto* view = dynamic_cast<TestView*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(doc, frame->GetActiveDocument());
    EXPECT_EQ(doc, view->GetDocument());
    EXPECT_EQ(frame, view->GetParentFrame());
    EXPECT_EQ(1, view->initialUpdates);

    RECT client;
    RECT viewRect;
    frame->GetClientRect(&client);
    view->GetWindowRect(&viewRect);
    frame->ScreenToClient(&viewRect);
    EXPECT_TRUE(DocumentFrameSameRect(client, viewRect)) << "the view fills the client area";
    frame->MoveWindow(30, 40, 500, 350);
    frame->GetClientRect(&client);
    view->GetClientRect(&viewRect);
    EXPECT_EQ(client.right, viewRect.right);
    EXPECT_EQ(client.bottom, viewRect.bottom);

    const std::string path = MakeFile("Data 1.sbd");
    EXPECT_EQ(doc, app.OpenDocumentFile(path.c_str()));
    EXPECT_EQ(path, doc->GetPathName());
    EXPECT_EQ("Data 1.sbd", doc->GetTitle());
    EXPECT_EQ(2, view->initialUpdates);
    EXPECT_EQ(1, Living().frames) << "no second frame";
    EXPECT_EQ(1, Living().views);

    const std::string missing = zmotest::TestFolder() + "/missing.sbd";
    EXPECT_EQ(nullptr, app.OpenDocumentFile(missing.c_str()));
    EXPECT_EQ(path, doc->GetPathName()) << "a failed opening leaves the open document as it was";
    EXPECT_EQ(frame, app.m_pMainWnd);
}

TEST(DocumentTemplate, FailedFirstOpeningLeavesNothingMade)
{
    win::CWinApp app;
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, zmotest::kDocStrings,
        [] {
            auto* doc = new TestDoc;
            doc->failNew = true;
            return doc;
        },
        [] { return new TestFrame; }, [] { return new TestView; }));
    EXPECT_EQ(nullptr, app.OpenDocumentFile(nullptr));
    const std::string missing = zmotest::TestFolder() + "/missing.sbd";
    EXPECT_EQ(nullptr, app.OpenDocumentFile(missing.c_str()));

    auto* withoutView = new win::CSingleDocTemplate(
        502, zmotest::kDocStrings, [] { return new TestDoc; }, [] { return new TestFrame; },
        [] { return static_cast<win::CView*>(nullptr); });
    app.AddDocTemplate(withoutView);
    EXPECT_EQ(nullptr, withoutView->OpenDocumentFile(nullptr));
    EXPECT_EQ(0, Living().documents);
    EXPECT_EQ(0, Living().frames);
    EXPECT_EQ(0, Living().views);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_FALSE(win::IsQuitRequested());
}

TEST(CommandLine, ArgumentsGiveTheShellCommandAndFlagsStartWithAMinusOnly)
{
    struct Case {
        std::vector<std::string> arguments;
        win::CCommandLineInfo::ShellCommand command;
        std::string fileName;
        BOOL splash;
        std::string joined;
    };
    const Case cases[] = {
        { {}, win::CCommandLineInfo::FileNew, "", TRUE, "" },
        { { "-MW2", "-CON", "Debug" }, win::CCommandLineInfo::FileOpen, "Debug", TRUE, "-MW2 -CON Debug" },
        { { "-MW2", "-nologo" }, win::CCommandLineInfo::FileNew, "", FALSE, "-MW2 -nologo" },
        { { "/data/Run 1.sbd", "-ME", "second.sbd" }, win::CCommandLineInfo::FileOpen, "/data/Run 1.sbd", TRUE,
            "\"/data/Run 1.sbd\" -ME second.sbd" },
        { { "計測.sbd" }, win::CCommandLineInfo::FileOpen, "計測.sbd", TRUE, "計測.sbd" },
    };
    for (const Case& c : cases) {
        win::CWinApp app;
        app.SetArguments(c.arguments);
        win::CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(c.command, info.m_nShellCommand) << c.joined;
        EXPECT_EQ(c.fileName, info.m_strFileName) << c.joined;
        EXPECT_EQ(c.splash, info.m_bShowSplash) << c.joined;
        EXPECT_EQ(c.joined, app.m_lpCmdLine);
    }

    const char* argv[] = { "ZmoMeasure", "-MW3", "\xE8\xA8\x88\xE6\xB8\xAC.sbd" };
    win::CWinApp app;
    app.SetCommandLine(3, argv);
    EXPECT_EQ((std::vector<std::string> { "-MW3", "計測.sbd" }), app.GetArguments()) << "UTF-8 arguments become cp932";
}

TEST(CommandLine, ShellCommandOpensTheNamedFileOrANewDocument)
{
    {
        win::CWinApp app;
        app.AddDocTemplate(NewTemplate(zmotest::UniqueClassName("ZmoShellNew")));
        win::CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_TRUE(app.ProcessShellCommand(info));
        ASSERT_NE(nullptr, app.m_pMainWnd);
        EXPECT_NE(nullptr, dynamic_cast<TestFrame*>(app.m_pMainWnd)->GetActiveDocument());
    }
    EXPECT_EQ(0, Living().frames) << "the application closes what its template holds";
    EXPECT_EQ(0, Living().documents);

    const std::string path = MakeFile("shell.sbd");
    for (const std::string& file : { path, zmotest::TestFolder() + "/none.sbd" }) {
        win::CWinApp app;
        app.AddDocTemplate(NewTemplate(zmotest::UniqueClassName("ZmoShellOpen")));
        app.SetArguments({ "-MW1", file });
        win::CCommandLineInfo info;
        app.ParseCommandLine(info);
        ASSERT_EQ(win::CCommandLineInfo::FileOpen, info.m_nShellCommand);
        const bool exists = file == path;
        EXPECT_EQ(exists ? TRUE : FALSE, app.ProcessShellCommand(info)) << file;
        EXPECT_EQ(exists ? 1 : 0, Living().frames) << file;
        if (exists) {
            EXPECT_EQ(path, app.GetFirstDocTemplate()->GetDocument()->GetPathName());
        }
    }
}

TEST(DocumentViews, UpdatesReachEveryViewButTheSender)
{
    win::CWinApp app;
    app.AddDocTemplate(NewTemplate(zmotest::UniqueClassName("ZmoUpdates")));
    win::CDocument* doc = app.OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, doc);
    auto* frame = dynamic_cast<TestFrame*>(app.m_pMainWnd);
    auto* first = dynamic_cast<TestView*>(frame->GetActiveView());
    auto* second = new TestView;
    doc->AddView(second);
    ASSERT_TRUE(second->Create("", WS_CHILD | WS_VISIBLE, RECT { 0, 0, 50, 50 }, frame, 2));
    ASSERT_EQ(2u, doc->GetViews().size());
    EXPECT_EQ(first, doc->GetFirstView());

    int object = 7;
    doc->UpdateAllViews(nullptr, 2);
    doc->UpdateAllViews(first, 0, &object);
    ASSERT_EQ(1u, first->updates.size());
    EXPECT_EQ(2, first->updates[0].hint);
    ASSERT_EQ(2u, second->updates.size());
    EXPECT_EQ(nullptr, second->updates[0].sender);
    EXPECT_EQ(2, second->updates[0].hint);
    EXPECT_EQ(first, second->updates[1].sender);
    EXPECT_EQ(0, second->updates[1].hint);
    EXPECT_EQ(&object, second->updates[1].object);

    second->DestroyWindow();
    EXPECT_EQ(1u, doc->GetViews().size()) << "a destroyed view leaves its document";
    EXPECT_EQ(1, Living().views);
    EXPECT_EQ(1, Living().documents);
}

TEST(DocumentViews, ViewDrawsThroughOnDrawAndDefaultUpdateRepaints)
{
    win::CWinApp app;
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, zmotest::kDocStrings, [] { return new TestDoc; }, [] { return new TestFrame; },
        [] { return new zmotest::PlainView; }));
    win::CDocument* doc = app.OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, doc);
    auto* view = dynamic_cast<zmotest::PlainView*>(doc->GetFirstView());
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(RGB(0, 128, 0), win::testing::RenderWindow(*view).GetPixel(5, 5));
    view->fill = RGB(200, 0, 0);
    doc->UpdateAllViews(nullptr, 1);
    win::testing::PumpMessages(20);
    EXPECT_EQ(RGB(200, 0, 0), view->GetPaintImage().GetPixel(5, 5));
}

TEST(FrameWindow, ClosingTheMainFrameEndsTheLoopAndDeletesFrameViewAndDocument)
{
    win::CWinApp app;
    app.AddDocTemplate(NewTemplate(zmotest::UniqueClassName("ZmoClose")));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    app.m_pMainWnd->PostMessage(WM_CLOSE);
    EXPECT_EQ(0, app.Run());
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_EQ(0, Living().frames);
    EXPECT_EQ(0, Living().views);
    EXPECT_EQ(0, Living().documents);
    EXPECT_EQ(nullptr, app.GetFirstDocTemplate()->GetDocument());
}

TEST(FrameWindow, PlacementRoundTripsTheRestoredRectangleAndShowState)
{
    win::CWinApp app;
    app.AddDocTemplate(NewTemplate(zmotest::UniqueClassName("ZmoPlacement")));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    win::CWnd* frame = app.m_pMainWnd;

    WINDOWPLACEMENT placement;
    ASSERT_TRUE(frame->GetWindowPlacement(&placement));
    EXPECT_EQ(UINT(SW_SHOWNORMAL), placement.showCmd);
    RECT window;
    frame->GetWindowRect(&window);
    EXPECT_EQ(10, window.left) << "where PreCreateWindow put it";
    EXPECT_EQ(20, window.top);
    EXPECT_TRUE(DocumentFrameSameRect(window, placement.rcNormalPosition));

    for (UINT command : { UINT(SW_SHOWMAXIMIZED), UINT(SW_SHOWMINIMIZED), UINT(SW_SHOWNORMAL) }) {
        WINDOWPLACEMENT wanted;
        wanted.showCmd = command;
        wanted.rcNormalPosition = RECT { 50, 60, 690, 540 };
        ASSERT_TRUE(frame->SetWindowPlacement(&wanted));
        win::testing::PumpMessages(5);
        WINDOWPLACEMENT got;
        ASSERT_TRUE(frame->GetWindowPlacement(&got));
        EXPECT_EQ(command, got.showCmd);
        EXPECT_TRUE(DocumentFrameSameRect(wanted.rcNormalPosition, got.rcNormalPosition))
            << command << ": " << got.rcNormalPosition.left << "," << got.rcNormalPosition.top << ","
            << got.rcNormalPosition.right << "," << got.rcNormalPosition.bottom;
    }
    frame->GetWindowRect(&window);
    EXPECT_TRUE(DocumentFrameSameRect(RECT { 50, 60, 690, 540 }, window));
}

TEST(FrameWindow, FilesDroppedOnTheViewAreOpenedByTheFrameThatAcceptsThem)
{
    win::CWinApp app;
    app.AddDocTemplate(NewTemplate(zmotest::UniqueClassName("ZmoDrop")));
    win::CDocument* doc = app.OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, doc);
    win::CWnd* frame = app.m_pMainWnd;
    const std::string first = MakeFile("first.sbd");
    const std::string second = MakeFile("計測 2.sbd");

    win::testing::DropFiles(*frame, { first }, 30, 30);
    EXPECT_EQ("", doc->GetPathName()) << "a window takes drops only once it accepts files";

    frame->DragAcceptFiles();
    win::testing::DropFiles(*frame, { first, second }, 30, 30);
    EXPECT_EQ(second, doc->GetPathName()) << "every file is opened in turn";
    EXPECT_EQ(1, Living().frames);
}

TEST(FrameWindow, DropHandleGivesTheFilesAndThePoint)
{
    const std::string longName = "/data/" + std::string(40, 'a') + "計測";
    const win::HDROP drop = win::CreateDropHandle({ "/data/a.sbd", longName }, POINT { 12, 34 });
    EXPECT_EQ(2u, win::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0));
    ASSERT_EQ(50u, longName.size());
    EXPECT_EQ(longName.size(), win::DragQueryFile(drop, 1, nullptr, 0));
    char buffer[MAX_PATH];
    EXPECT_EQ(11u, win::DragQueryFile(drop, 0, buffer, MAX_PATH));
    EXPECT_STREQ("/data/a.sbd", buffer);
    const UINT cut = win::DragQueryFile(drop, 1, buffer, UINT(longName.size()));
    EXPECT_EQ(longName.size() - 2, cut) << "a cut never splits a character";
    EXPECT_EQ(longName.substr(0, cut), std::string(buffer));
    EXPECT_EQ(0u, win::DragQueryFile(drop, 2, buffer, MAX_PATH));
    POINT point;
    ASSERT_TRUE(win::DragQueryPoint(drop, &point));
    EXPECT_EQ(12, point.x);
    EXPECT_EQ(34, point.y);
    win::DragFinish(drop);
    EXPECT_EQ(0u, win::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0));
}

namespace {

// Opens its document in InitInstance and closes it from the loop.
class EntryApp : public win::CWinApp {
public:
    explicit EntryApp(bool succeed)
        : m_succeed(succeed)
    {
    }

    std::vector<std::string> seenArguments;
    int framesAtExit = -1;

    BOOL InitInstance() override
    {
        seenArguments = GetArguments();
        AddDocTemplate(NewTemplate(zmotest::UniqueClassName("ZmoEntry")));
        if (OpenDocumentFile(nullptr) == nullptr)
            return FALSE;
        if (m_succeed)
            m_pMainWnd->PostMessage(WM_CLOSE);
        return m_succeed ? TRUE : FALSE;
    }
    int ExitInstance() override
    {
        framesAtExit = Living().frames;
        return m_succeed ? 0 : 3;
    }

private:
    bool m_succeed;
};

} // namespace

TEST(ApplicationEntry, RunsTheLoopAfterAStartAndDestroysTheMainWindowAfterAFailedOne)
{
    const char* argv[] = { "ZmoMeasure", "-MW1" };
    for (const bool succeed : { true, false }) {
        EntryApp app(succeed);
        EXPECT_EQ(succeed ? 0 : 3, win::AfxWinMain(2, argv));
        EXPECT_EQ(std::vector<std::string> { "-MW1" }, app.seenArguments);
        EXPECT_EQ(0, app.framesAtExit) << "the main window is gone before shut-down (" << succeed << ")";
        EXPECT_EQ(nullptr, app.m_pMainWnd);
    }
}

TEST(DocumentTemplate, CommandStateIsAskedOfTheActiveViewFirstThenOfTheFrame)
{
    win::CWinApp app;
    app.AddDocTemplate(NewTemplate(zmotest::UniqueClassName("ZmoCmdUI")));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    auto* frame = dynamic_cast<TestFrame*>(app.m_pMainWnd);
    ASSERT_NE(nullptr, frame);
    auto* view = dynamic_cast<TestView*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view);
    view->disabledCommand = 32771;
    frame->checkedCommand = 32771;

    win::CCmdUI byView(32771);
    frame->UpdateCommandUI(byView);
    EXPECT_TRUE(byView.IsAnswered());
    EXPECT_FALSE(byView.IsEnabled());
    EXPECT_EQ(0, byView.GetCheck()) << "the frame is not asked once the view answered";

    frame->checkedCommand = 32772;
    win::CCmdUI byFrame(32772);
    frame->UpdateCommandUI(byFrame);
    EXPECT_FALSE(byFrame.IsEnabled());
    EXPECT_EQ(1, byFrame.GetCheck());

    win::CCmdUI unanswered(32773);
    frame->UpdateCommandUI(unanswered);
    EXPECT_FALSE(unanswered.IsAnswered());
    EXPECT_TRUE(unanswered.IsEnabled());
    frame->DestroyWindow();
}
