/*
 * Test document, view and frame classes raise a shared census when built and lower it when
 * destroyed, so a test can tell which of them are still alive. The frame also appends the
 * application messages, session ends and copied data that reach its window procedure to a static
 * list, which can be read after the frame is gone. NewTemplate ties the three classes into a
 * document template, through which a test has an application open a document. Both the census and
 * the message list last for the whole process, so a test that reads the list clears it first.
 */
#pragma once
// A document, frame and view that record what the framework does to them,
// and a template that makes them.

#include "win/frame/CCmdUI.h"
#include "win/frame/CDocument.h"
#include "win/frame/CFrameWnd.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/frame/CView.h"
#include "win/ipc/CopyData.h"
#include "win/kernel/MessageRanges.h"
#include "win/kernel/SessionMessages.h"
#include "win/painting/CDC.h"

#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zmotest {

// Seven fields separated by newlines. The second is empty, and its newline must stay or the later
// fields move up one place.
inline constexpr char kDocStrings[]
    = "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document";

// A window class name no other test process uses.
inline std::string UniqueClassName(const std::string& stem)
{
    return stem + std::to_string(getpid());
}

struct Census {
    int documents = 0;
    int frames = 0;
    int views = 0;
};

inline Census& Living()
{
    // A static inside an inline function is one object for the whole program, however many source
    // files include this header.
    static Census census;
    return census;
}

struct Update {
    win::CView* sender;
    LPARAM hint;
    void* object;
};

class TestDoc : public win::CDocument {
public:
    TestDoc() { ++Living().documents; }
    ~TestDoc() override { --Living().documents; }

    BOOL OnNewDocument() override
    {
        // Counted before failNew is looked at, so a refused call counts too.
        ++newCalls;
        return failNew ? FALSE : CDocument::OnNewDocument();
    }

    int newCalls = 0;
    bool failNew = false;
};

class TestView : public win::CView {
public:
    TestView() { ++Living().views; }
    ~TestView() override { --Living().views; }

    void OnInitialUpdate() override { ++initialUpdates; }
    void OnUpdate(win::CView* sender, LPARAM hint, void* object) override
    {
        updates.push_back({ sender, hint, object });
    }

    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override
    {
        // Any other command gets FALSE and is left unanswered by this view.
        if (ui->m_nID != disabledCommand)
            return FALSE;
        ui->Enable(FALSE);
        return TRUE;
    }

    int initialUpdates = 0;
    std::vector<Update> updates;
    UINT disabledCommand = 0;

protected:
    void OnDraw(win::CDC*) override { }
};

// Draws one colour and keeps the default update.
class PlainView : public win::CView {
public:
    PlainView() { ++Living().views; }
    ~PlainView() override { --Living().views; }

    COLORREF fill = RGB(0, 128, 0);

protected:
    void OnDraw(win::CDC* dc) override
    {
        RECT client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, fill);
    }
};

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool onCreatingThread;
    std::string copied;
};

// What the test frames received; it outlives them.
inline std::vector<Seen>& FrameMessages()
{
    static std::vector<Seen> seen;
    return seen;
}

// Records the messages its procedure runs and on which thread.
class TestFrame : public win::CFrameWnd {
public:
    explicit TestFrame(std::string className = "ZmoTestFrame")
        : m_wantedClass(std::move(className))
    {
        ++Living().frames;
    }
    ~TestFrame() override { --Living().frames; }

    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override
    {
        if (ui->m_nID != checkedCommand)
            return FALSE;
        ui->SetCheck(1);
        ui->Enable(FALSE);
        return TRUE;
    }

    UINT checkedCommand = 0;

protected:
    BOOL PreCreateWindow(win::CREATESTRUCT& cs) override
    {
        // The pointer stays good as long as the frame lives, because the name is a member and not
        // a temporary.
        cs.lpszClass = m_wantedClass.c_str();
        cs.x = 10;
        cs.y = 20;
        cs.cx = 400;
        cs.cy = 300;
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_APP || message == WM_ENDSESSION || message == WM_COPYDATA) {
            Seen entry { message, wParam, lParam, std::this_thread::get_id() == m_thread, {} };
            if (message == WM_COPYDATA) {
                const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
                // The sender's block is only good during the call, so its bytes are copied now.
                // The stored lParam must not be followed later.
                entry.copied.assign(static_cast<const char*>(block->lpData), block->cbData);
            }
            FrameMessages().push_back(entry);
            // The reply depends on the argument, so a sender can tell that this procedure
            // answered: 41 comes back as 42. Session end and copied data go on to the base class.
            if (message >= WM_APP)
                return LRESULT(wParam) + 1;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::string m_wantedClass;
    // Taken when the frame is constructed, so the frame has to be made on the thread that is to
    // run its messages.
    std::thread::id m_thread = std::this_thread::get_id();
};

// The class name is captured by value, since the template makes its frame after this function has
// returned.
inline win::CSingleDocTemplate* NewTemplate(const std::string& className = "ZmoTestFrame")
{
    return new win::CSingleDocTemplate(
        501, kDocStrings, [] { return new TestDoc; }, [className] { return new TestFrame(className); },
        [] { return new TestView; });
}

} // namespace zmotest
