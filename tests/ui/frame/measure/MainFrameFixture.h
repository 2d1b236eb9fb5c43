#pragma once
// The measurement build's frame over the real application, with a page view
// that records the frame's messages to it.

#include "app/CEnvironmentSettings.h"
#include "app/services/CVexa95App.h"
#include "core/OperationLog.h"
#include "support/MenuStates.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zmotest {

inline constexpr char kFrameDocStrings[]
    = "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document";

struct ViewMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The page view, recording the frame's messages to it.
class RecordingView : public CZmoView {
public:
    std::vector<ViewMessage> seen;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 0x83E8 || message == 0x83E9 || message == 0x83EB || message == 0x8403)
            seen.push_back({ message, wParam, lParam });
        return CZmoView::WindowProc(message, wParam, lParam);
    }
};

class RecordingFrame : public CMainFrameExt {
protected:
    std::string GetFrameClassName() const override
    {
        return CMainFrameExt::GetFrameClassName() + "-" + std::to_string(getpid());
    }
};

// The build's option bits and its event lists are the application's own.
class OptionApp : public CVexa95App {
public:
    using CVexa95App::BuildEventCommandTable;
    using CVexa95App::SetOptionBits;
};

class MainFrameFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(zmotest::TestFolder());
        win::testing::Reset();
        app.CreateModelObjects();
    }
    void TearDown() override
    {
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
        // Back to the working folder, where the other tests of a binary that shares the fixture read the log.
        SetLogFolder(std::string());
    }

    // The view is a RecordingView or one of its kind.
    void Open(std::function<win::CView*()> makeView = [] { return new RecordingView; })
    {
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, kFrameDocStrings, [] { return new CZmoDoc; }, [] { return new RecordingFrame; }, makeView));
        ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
        frame = dynamic_cast<CMainFrameExt*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        view = dynamic_cast<RecordingView*>(frame->GetActiveView());
        ASSERT_NE(nullptr, view);
    }

    // Opens the popup holding the command and gives its state; -1 when no popup holds it.
    UINT MenuState(UINT id) { return zmotest::MenuStateOf(*frame, id); }
    std::string MenuText(UINT id)
    {
        std::string text;
        frame->GetMenu()->GetMenuString(id, text, MF_BYCOMMAND);
        return text;
    }
    std::vector<std::string> Labels(win::CToolBar* bar)
    {
        std::vector<std::string> labels;
        for (int i = 0; i < bar->GetCount(); ++i)
            labels.push_back(bar->GetButtonText(i));
        return labels;
    }
    std::vector<UINT> Buttons(win::CToolBar* bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar->GetCount(); ++i)
            ids.push_back(bar->GetItemID(i));
        return ids;
    }
    RECT InFrame(const win::CWnd& wnd)
    {
        RECT rect;
        wnd.GetWindowRect(&rect);
        frame->ScreenToClient(&rect);
        return rect;
    }

    OptionApp app;
    CMainFrameExt* frame = nullptr;
    RecordingView* view = nullptr;
};

} // namespace zmotest
