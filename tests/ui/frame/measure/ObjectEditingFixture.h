#pragma once
// The page view editing objects of the current layout in layout-change mode:
// stand-in objects registered in the display-object factory under the type
// names the tests use, whose settings "dialog" answers as the test says, and
// the mouse given to the view as the user gives it.

#include "MainFrameFixture.h"

#include "app/DisplayObjectFactory.h"
#include "core/IniFile.h"
#include "support/RectText.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CRectTracker2.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/dialogs/CDialog.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRetrieval.h"
#include "win/kernel/MouseMessages.h"

#include <functional>
#include <string>
#include <vector>

namespace objectediting {

inline constexpr char kTrend[] = "トレンドグラフ";
inline constexpr char kMeter[] = "メーター２";
inline constexpr char kBox[] = "四角";
inline constexpr char kLine[] = "直線";
inline constexpr char kCircle[] = "丸";

// An object whose one setting is a colour; its settings dialog is the test's answer.
class StandIn : public CDisplayObjectInfo {
public:
    StandIn() { MinSize = RECT { 0, 0, 10, 10 }; }
    BOOL EditSettings(int mode) override
    {
        Opened.push_back(Opening { this, mode });
        return Answer ? Answer(*this) : FALSE;
    }
    void CopySettings(const CDisplayObjectInfo& other) override
    {
        if (const auto* standIn = dynamic_cast<const StandIn*>(&other))
            Colour = standIn->Colour;
    }
    void CopyFrom(const CDisplayObjectInfo& other) override
    {
        CDisplayObjectInfo::CopyFrom(other);
        CopySettings(other);
    }
    void Prepare(const RECT* rect = nullptr, win::CDC* dc = nullptr) override
    {
        ++Prepared;
        CDisplayObjectInfo::Prepare(rect, dc);
    }
    void Load(IniFile& store, const std::string& section) override
    {
        CDisplayObjectInfo::Load(store, section);
        Colour = store.GetInt(section, "Colour", 0);
    }
    void Save(IniFile& store, const std::string& section) override
    {
        CDisplayObjectInfo::Save(store, section);
        store.SetInt(section, "Colour", Colour);
    }

    int Colour = 0;
    int Prepared = 0;

    struct Opening {
        StandIn* object;
        int mode;
    };
    static inline std::vector<Opening> Opened;
    // Null: every dialog is cancelled.
    static inline std::function<BOOL(StandIn&)> Answer;
};

inline CDisplayObjectInfo* MakeStandIn(const char* typeName)
{
    auto* object = new StandIn;
    object->SetTypeName(typeName);
    if (std::string(typeName) == kLine)
        object->itemState = CDisplayObjectInfo::kLineShape;
    return object;
}

class ObjectEditing : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        for (const char* type : { kTrend, kMeter, kBox, kLine, kCircle })
            RegisterDisplayObjectType(type, MakeStandIn);
        SetDisplayObjectFactory(CreateDisplayObject);
        StandIn::Opened.clear();
        StandIn::Answer = nullptr;
        CRectTracker2::SetTickSource([this] { return now; });
        Open();
        Layout().SetCurrentPage(0);
    }
    void TearDown() override
    {
        win::testing::ClearQueuedInput();
        CRectTracker2::SetTickSource({});
        StandIn::Answer = nullptr;
        app.SetLayoutChangeMode(FALSE);
        app.SetMeasuring(FALSE);
        MainFrameFixture::TearDown();
        for (const char* type : { kTrend, kMeter, kBox, kLine, kCircle })
            RegisterDisplayObjectType(type, nullptr);
        SetDisplayObjectFactory(nullptr);
    }

    CGraphLayout& Layout() { return *app.GetCurrentLayout(); }
    CDisplayObjectPageInfo& Page() { return *Layout().GetPage(0); }
    int Count() { return Layout().GetObjectCount(0); }
    StandIn& Object(int index) { return dynamic_cast<StandIn&>(*Layout().GetObject(0, index)); }
    std::string Rect(int index) { return zmotest::RectText(Layout().GetObject(0, index)->DrawRect); }
    bool Selected(int index) { return Layout().IsObjectSelected(0, index) != FALSE; }

    // Layout-change mode on the running display, its bars shown.
    void Edit()
    {
        app.RuntimeFlags().DisplayPrepared = TRUE;
        view->EnterLayoutMode();
    }
    int Place(const char* type, const RECT& rect)
    {
        const int index = Layout().InsertObject(0, type, rect, view, 0);
        Layout().PrepareObjects(0, index);
        return index;
    }
    void Select(std::vector<int> indices)
    {
        Layout().SelectObjects(0, int(indices.size()), indices.data(), FALSE);
        Layout().SetCurrentObject(0, indices.empty() ? -1 : indices.front());
    }

    // What is pending has run, and nothing waits to be repainted any more.
    void Settle()
    {
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
            win::DispatchMessage(msg);
        view->UpdateWindow();
    }
    // A mouse message as the view's message loop hands it to the view (client coordinates).
    BOOL Mouse(UINT message, int x, int y, WPARAM keys = 0)
    {
        win::MSG msg;
        msg.hwnd = view->GetSafeHwnd();
        msg.message = message;
        msg.wParam = keys;
        msg.lParam = MAKELPARAM(unsigned(x), unsigned(y));
        return view->PreTranslateMessage(&msg);
    }
    // A press at (x, y) dragged to (toX, toY) and released there.
    void Drag(int x, int y, int toX, int toY)
    {
        win::testing::QueueMouse(*view, WM_MOUSEMOVE, toX, toY, MK_LBUTTON);
        win::testing::QueueAction([this] { now += 300; });
        win::testing::QueueMouse(*view, WM_LBUTTONUP, toX, toY);
        Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    }
    void Click(int x, int y)
    {
        win::testing::QueueMouse(*view, WM_LBUTTONUP, x, y);
        Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    }
    void DoubleClick(int x, int y)
    {
        Click(x, y);
        Settle();
        Mouse(WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
    }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    // The id of the dialog the action opened, answered with the button after the script.
    UINT Answering(
        const std::function<void()>& action, int button, const std::function<void(win::CDialog&)>& script = {})
    {
        UINT opened = 0;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            opened = shown.GetTemplate().id;
            if (script)
                script(shown);
            win::testing::Click(shown, button);
        });
        Settle();
        action();
        return opened;
    }
    // A new object drawn from one point to another with the insertion command.
    std::function<void()> Inserting(UINT command, POINT from, POINT to)
    {
        return [this, command, from, to] {
            Command(command);
            Settle();
            Drag(from.x, from.y, to.x, to.y);
        };
    }
    // 1 enabled, 0 greyed.
    int State(UINT id)
    {
        win::CCmdUI ui(id);
        frame->UpdateCommandUI(ui);
        return ui.IsAnswered() && ui.IsEnabled() ? 1 : 0;
    }

    DWORD now = 1000;
};

} // namespace objectediting
