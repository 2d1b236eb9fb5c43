#pragma once
// A button on a page view, with a view and a main window that record what
// reaches them, under an application whose list offers the output events.

#include "ShapeTestApp.h"
#include "app/EventCommandTable.h"
#include "objects/shapes/CButtonObject.h"
#include "objects/shapes/LEVEL_INFO.h"
#include "ui/controls/CCustomButton.h"
#include "win/frame/CView.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/Activation.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace buttontest {

constexpr UINT kShowPage = 0x83E9;
constexpr UINT kDoOutput = 0x83F7;
constexpr UINT kRedraw = 0x8402;
constexpr UINT kRunProgram = 0x840B;
constexpr UINT kOpenFolder = 0x840C;

struct Received {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // What lParam points at, for the messages that carry a text.
    std::string text;
    bool operator==(const Received&) const = default;
};

inline bool CarriesText(UINT message)
{
    return message == kDoOutput || message == kRunProgram || message == kOpenFolder || message == 0x83F9;
}

// Keeps the messages the buttons post; WM_CLOSE closes nothing.
template <class Base> class Recording : public Base {
public:
    std::vector<Received> received;
    std::function<void()> onFocus;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        static const std::set<UINT> kept { WM_COMMAND, WM_CLOSE, kShowPage, kDoOutput, kRedraw, kRunProgram,
            kOpenFolder, 0x83F9 };
        if (message == WM_SETFOCUS && onFocus)
            onFocus();
        if (!kept.count(message))
            return Base::WindowProc(message, wParam, lParam);
        Received r { message, wParam, lParam, {} };
        if (CarriesText(message))
            r.text = reinterpret_cast<const char*>(lParam);
        received.push_back(r);
        return 0;
    }
};

class RecordingView : public Recording<win::CView> {
public:
    // What the page view does with the messages pre-translated for it: the objects of its page see them first.
    std::function<BOOL(win::MSG*)> offerToObjects;
    BOOL PreTranslateMessage(win::MSG* msg) override
    {
        if (offerToObjects && offerToObjects(msg))
            return TRUE;
        return Recording<win::CView>::PreTranslateMessage(msg);
    }

protected:
    void OnDraw(win::CDC*) override { }
};

// The measurement's lists with every row, the output events included; the
// level that holds is the one a test names.
class OutputsApp : public ShapeTestApp {
public:
    OutputsApp()
    {
        EventCommandListA().clear();
        EventCommandListB().clear();
        ::BuildEventCommandTable(EventCommandListA(), EventCommandListB(), [](int) { return true; });
    }

    BOOL GetLevelColor(const CLevelInfo&, LEVEL_INFO& match) const override
    {
        if (!matchedLevel)
            return FALSE;
        match.CopyFrom(*matchedLevel);
        return TRUE;
    }

    std::optional<LEVEL_INFO> matchedLevel;
};

class ButtonFixture : public ::testing::Test {
protected:
    static constexpr RECT kPlace { 20, 30, 120, 70 };

    void SetUp() override
    {
        win::testing::Reset();
        view = new RecordingView;
        ASSERT_TRUE(view->Create("view", WS_OVERLAPPED, RECT { 0, 0, 400, 300 }, nullptr));
        view->ShowWindow(SW_SHOW);
        win::testing::ActivateWindow(*view);
        ASSERT_TRUE(mainWindow.Create("main", WS_OVERLAPPED, RECT { 0, 0, 100, 100 }, nullptr));
        app.m_pMainWnd = &mainWindow;
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        view->DestroyWindow();
    }

    // Attached to the view and prepared, as a loaded layout leaves it.
    std::unique_ptr<CButtonObject> Placed(const std::string& eventName)
    {
        auto button = std::make_unique<CButtonObject>();
        button->SetTypeName("ボタン");
        button->EventName = eventName;
        button->Attach(view, &kPlace, 0);
        button->Prepare();
        return button;
    }

    static win::MSG Message(const CButtonObject& button, UINT message, WPARAM wParam, LPARAM lParam)
    {
        win::MSG msg {};
        msg.hwnd = button.GetButtonWindow()->GetSafeHwnd();
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        return msg;
    }
    static int Release(CButtonObject& button, int x, int y)
    {
        win::MSG msg = Message(button, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        return button.OnMessage(&msg);
    }

    std::vector<Received> ViewReceived()
    {
        win::testing::DrainMessages();
        return view->received;
    }
    std::vector<Received> MainReceived()
    {
        win::testing::DrainMessages();
        return mainWindow.received;
    }

    OutputsApp app;
    RecordingView* view = nullptr;
    Recording<win::CWnd> mainWindow;
};

} // namespace buttontest
