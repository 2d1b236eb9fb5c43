/*
 * Supplies three command targets that own different command numbers, so a test can see which one
 * answered from the shared trail or from the state of a CCmdUI. An override returns FALSE for a
 * number it does not own, and the frame passes such numbers on to CFrameWnd. OpenRouteFrame ties
 * the frame and view to a document template and opens a document, after which commands can be sent
 * to the main window.
 */
#pragma once
// An application, a frame and a view that each answer and handle one
// command of their own, with a trail of who handled what.

#include "FrameFixtures.h"

#include "win/frame/CCmdUI.h"
#include "win/kernel/CWinApp.h"

#include <string>
#include <vector>

namespace zmotest {

constexpr UINT kViewCommand = 40001;
constexpr UINT kFrameCommand = 40002;
constexpr UINT kAppCommand = 40003;
constexpr UINT kRenamedCommand = 40004;
// None of the three classes claims this number, so it stands for a command that finds no handler
// among them.
constexpr UINT kUnhandledCommand = 40009;

// An inline function has a single static across all translation units, so handlers and tests share
// one vector. Nothing here empties it, and entries from an earlier test stay until someone clears
// them.
inline std::vector<std::string>& Trail()
{
    static std::vector<std::string> trail;
    return trail;
}

class RouteApp : public win::CWinApp {
public:
    RouteApp()
        : win::CWinApp("RouteTest")
    {
    }
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override
    {
        if (ui->m_nID != kAppCommand)
            return FALSE;
        ui->Enable(TRUE);
        return TRUE;
    }
    BOOL OnCommand(UINT id) override
    {
        if (id != kAppCommand)
            return FALSE;
        Trail().push_back("app");
        return TRUE;
    }
};

class RouteView : public win::CView {
public:
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override
    {
        if (ui->m_nID != kViewCommand)
            return FALSE;
        ui->Enable(TRUE);
        return TRUE;
    }

protected:
    void OnDraw(win::CDC*) override { }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        if (LOWORD(wParam) != kViewCommand)
            return FALSE;
        Trail().push_back("view");
        return TRUE;
    }
};

class RouteFrame : public win::CFrameWnd {
public:
    explicit RouteFrame(std::string className)
        : m_className(std::move(className))
    {
    }
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override
    {
        if (ui->m_nID == kFrameCommand) {
            ui->Enable(TRUE);
            ui->SetCheck(1);
            return TRUE;
        }
        if (ui->m_nID == kRenamedCommand) {
            ui->SetText("新しい名前");
            return TRUE;
        }
        return CFrameWnd::OnUpdateCommandUI(ui);
    }
    std::vector<UINT> preparedPopups;

protected:
    BOOL PreCreateWindow(win::CREATESTRUCT& cs) override
    {
        // The class name is a bare pointer into m_className, so the string must stay unchanged
        // while the structure is in use.
        cs.lpszClass = m_className.c_str();
        cs.x = 10;
        cs.y = 20;
        cs.cx = 600;
        cs.cy = 400;
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The view's number is taken here as well. A trail of "frame" for 40001 therefore shows
        // that the frame's handler got the command, where the view would have left "view".
        if (LOWORD(wParam) == kFrameCommand || LOWORD(wParam) == kViewCommand) {
            Trail().push_back("frame");
            return TRUE;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    void OnInitMenuPopup(win::CMenu* popup, UINT index, BOOL sysMenu) override
    {
        preparedPopups.push_back(index);
        CFrameWnd::OnInitMenuPopup(popup, index, sysMenu);
    }

private:
    std::string m_className;
};

// Document, frame and view of an application of the test.
inline RouteFrame* OpenRouteFrame(win::CWinApp& app)
{
    const std::string className = UniqueClassName("ZmoRouteFrame");
    // The frame factory captures className by value because it can run after this function's local
    // string is gone.
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, kDocStrings, [] { return new TestDoc; }, [className] { return new RouteFrame(className); },
        [] { return new RouteView; }));
    app.OpenDocumentFile(nullptr);
    // Gives null when there is no main window or it is not a RouteFrame, so callers must check
    // before use.
    return dynamic_cast<RouteFrame*>(app.m_pMainWnd);
}

} // namespace zmotest
