#pragma once
// The word-writing and set-point panels on a page view, under an application
// whose engine and set-point controller are fakes that record what reaches
// them, and the keys and clicks the view hands to a panel.

#include "ShapeTestApp.h"
#include "objects/shapes/CEntryPanel.h"
#include "objects/shapes/COutputObjectHost.h"
#include "support/ClipboardText.h"
#include "support/ListCellInput.h"
#include "ui/controls/CCustomButton.h"
#include "ui/controls/CListCtrlEdit.h"
#include "win/controls/CEdit.h"
#include "win/frame/CView.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/Activation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace paneltest {

using dialogtest::ListOf;
using dialogtest::TypeIntoCell;

// A text pasted into a cell, as the list's own menu pastes it; a drop-down cell takes a typed letter so.
inline void PasteIntoCell(CListCtrlEdit& list, int row, int column, const std::string& text)
{
    zmotest::PutClipboardText(text);
    list.MoveToCell(row, column);
    list.PasteCells();
}

class PanelView : public win::CView {
protected:
    void OnDraw(win::CDC*) override { }
};

class PanelApp : public ShapeTestApp {
public:
    bool QueueDeviceCommand(int device, const std::string& text) override
    {
        queued.emplace_back(device, text);
        return true;
    }
    bool GetSetPointTable(std::vector<SetPointEntry>& table) override
    {
        if (!controller)
            return false;
        table = *controller;
        return true;
    }
    bool SendSetPointCommands(const std::vector<std::string>& commands) override
    {
        if (!controller)
            return false;
        handed.push_back(commands);
        return true;
    }

    std::vector<std::pair<int, std::string>> queued;
    // Unset: the device list has no set-point controller.
    std::optional<std::vector<SetPointEntry>> controller;
    std::vector<std::vector<std::string>> handed;
};

// The rows of a panel of 200 x 130 with the 16-pixel font: rows 0 to 4 fit above the send button.
class PanelFixture : public ::testing::Test {
protected:
    static constexpr RECT kPlace { 0, 0, 200, 130 };
    static constexpr int kRowsAboveButton = 5;

    void SetUp() override
    {
        win::testing::Reset();
        view = new PanelView;
        ASSERT_TRUE(view->Create("view", WS_OVERLAPPED, RECT { 0, 0, 400, 300 }, nullptr));
        view->ShowWindow(SW_SHOW);
        win::testing::ActivateWindow(*view);
    }
    void TearDown() override { view->DestroyWindow(); }

    // Attached to the view, prepared and shown, as a shown page leaves it.
    template <class Panel> void Place(Panel& panel)
    {
        panel.Attach(view, &kPlace, 0);
        panel.Prepare();
        panel.ShowChildWindows(TRUE);
    }

    static win::MSG Message(win::CWnd& window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        win::MSG msg {};
        msg.hwnd = window.GetSafeHwnd();
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        return msg;
    }
    // A release of the left button at a point of the send button.
    template <class Panel> static void Release(Panel& panel, int x = 10, int y = 10)
    {
        win::MSG msg = Message(*panel.Windows().GetButton(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        EXPECT_EQ(0, panel.OnMessage(&msg));
    }
    template <class Panel> static void Enter(Panel& panel, int row)
    {
        win::MSG msg = Message(*panel.Windows().GetEdit(row), WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_EQ(0, panel.OnMessage(&msg));
    }
    template <class Panel> static void Type(Panel& panel, int row, const std::string& text)
    {
        panel.Windows().GetEdit(row)->SetWindowText(text);
    }
    template <class Panel> static int FocusedRow(const Panel& panel)
    {
        for (int row = 0; row < CEntryPanel::kRows; ++row)
            if (win::CWnd::GetFocus() == panel.Windows().GetEdit(row))
                return row;
        return -1;
    }
    template <class Panel> static std::vector<int> ShownRows(const Panel& panel)
    {
        std::vector<int> shown;
        for (int row = 0; row < CEntryPanel::kRows; ++row)
            if (panel.Windows().GetEdit(row)->IsWindowVisible())
                shown.push_back(row);
        return shown;
    }

    PanelApp app;
    PanelView* view = nullptr;
};

} // namespace paneltest
