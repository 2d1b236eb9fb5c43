#include "FrameFixtures.h"

#include "TestEnvironment.h"
#include "win/CCommandLineInfo.h"
#include "win/CWinApp.h"
#include "win/MessageQueue.h"
#include "win/RemoteMessages.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using zmotest::Living;
using zmotest::NewTemplate;
using zmotest::TestDoc;
using zmotest::TestFrame;
using zmotest::TestView;

namespace {

std::string UniqueClass(const char* stem)
{
    return stem + std::to_string(getpid());
}

std::string MakeFile(const std::string& name)
{
    const std::string path = zmotest::TestFolder() + "/" + name;
    std::ofstream(path) << "data";
    return path;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(DocumentTemplate, FirstOpeningMakesOneShownFrameWithItsViewAndLaterOpeningsReuseThem)
{
    win::CWinApp app;
    auto* docTemplate = NewTemplate(UniqueClass("ZmoTemplate"));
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
    EXPECT_TRUE(SameRect(client, viewRect)) << "the view fills the client area";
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
