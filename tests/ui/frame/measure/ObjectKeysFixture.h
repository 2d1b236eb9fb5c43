#pragma once
// The page view in layout-change mode over a page of stand-in objects, for
// the tests of object editing by keys and commands. The view records the
// commands other parts of the view carry out (settings, paste) instead of
// running them.

#include "MainFrameFixture.h"

#include "app/DisplayObjectFactory.h"
#include "support/RectText.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/PaintMessages.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace objectkeys {

// A stand-in registered under the rectangle's type name, so that page copies keep it.
inline CDisplayObjectInfo* CreateStandIn(const char* typeName)
{
    auto* object = new CDisplayObjectInfo;
    object->SetTypeName(typeName);
    return object;
}

class EditingView : public zmotest::RecordingView {
public:
    std::vector<UINT> forwarded;
    std::vector<RECT> painted;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            painted.push_back(GetUpdateRect());
        return zmotest::RecordingView::WindowProc(message, wParam, lParam);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const UINT id = LOWORD(wParam);
        if (id == 32837 || id == 32839) {
            forwarded.push_back(id);
            return TRUE;
        }
        return zmotest::RecordingView::OnCommand(wParam, lParam);
    }
};

struct Placed {
    RECT rect;
    int group = 0;
    BYTE locked = 0;
};

class KeyedObjectEditing : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        RegisterDisplayObjectType("四角", CreateStandIn);
        SetDisplayObjectFactory(CreateDisplayObject);
    }
    void TearDown() override
    {
        app.SetLayoutChangeMode(FALSE);
        MainFrameFixture::TearDown();
        SetDisplayObjectFactory(nullptr);
        RegisterDisplayObjectType("四角", nullptr);
    }

    // The frame and view, and layout-change mode on a first page holding the objects.
    void OpenWith(const std::vector<Placed>& objects)
    {
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, zmotest::kFrameDocStrings, [] { return new CZmoDoc; }, [] { return new zmotest::RecordingFrame; },
            [] { return new EditingView; }));
        ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
        frame = dynamic_cast<CMainFrameExt*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        editing = dynamic_cast<EditingView*>(frame->GetActiveView());
        ASSERT_NE(nullptr, editing);
        view = editing;
        Layout().Pages.push_back(MakePage(objects));
        Layout().SetView(view);
        Layout().AttachObjects();
        view->EnterLayoutMode();
        view->SetFocus();
    }

    // A page of the view holding the objects.
    CDisplayObjectPageInfo MakePage(const std::vector<Placed>& objects)
    {
        CDisplayObjectPageInfo page;
        page.SetView(view);
        for (const Placed& p : objects) {
            auto object = std::make_unique<CDisplayObjectInfo>();
            object->SetTypeName("四角");
            object->DrawRect = p.rect;
            object->GroupID = p.group;
            object->LockFlag = p.locked;
            object->ObjectIndex = page.GetObjectCount();
            page.AppendObject(std::move(object));
        }
        return page;
    }

    CGraphLayout& Layout() { return *app.GetCurrentLayout(); }
    CDisplayObjectPageInfo& Page(int page = 0) { return *Layout().GetPage(page); }
    std::string Rect(int index) { return zmotest::RectText(Layout().GetObject(0, index)->DrawRect); }
    // Every object's rectangle and group rectangle on the page, in list order.
    std::vector<std::string> Geometry(int page = 0)
    {
        std::vector<std::string> all;
        for (int i = 0; i < Page(page).GetObjectCount(); ++i) {
            const CDisplayObjectInfo* object = Page(page).GetObject(i);
            all.push_back(zmotest::RectText(object->DrawRect) + "/" + zmotest::RectText(object->GroupRect));
        }
        return all;
    }
    // Only these selected, the first of them current.
    void Select(const std::vector<int>& list)
    {
        Layout().SelectObjects(0, int(list.size()), list.data(), FALSE);
        Page().CurrentObject = list.empty() ? -1 : list.front();
    }
    // The key as the user presses and releases it, with the modifiers held.
    void Press(UINT key, std::initializer_list<UINT> held = {})
    {
        win::testing::HeldKeys keys(held);
        win::testing::PressKey(*view, key);
    }
    // The key as the view's pre-translation gets it; TRUE when the view took it.
    BOOL KeyDown(UINT key, std::initializer_list<UINT> held = {})
    {
        win::testing::HeldKeys keys(held);
        win::MSG msg;
        msg.hwnd = view->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = 1;
        return view->PreTranslateMessage(&msg);
    }
    // Table rows name their modifiers as flags.
    enum Held { kNone = 0, kCtrl = 1, kShift = 2 };
    void PressWith(UINT key, int held)
    {
        if (held == (kCtrl | kShift))
            Press(key, { VK_CONTROL, VK_SHIFT });
        else
            Press(key, { held == kCtrl ? VK_CONTROL : held == kShift ? VK_SHIFT : 0u });
    }
    BOOL KeyDownWith(UINT key, int held)
    {
        if (held == (kCtrl | kShift))
            return KeyDown(key, { VK_CONTROL, VK_SHIFT });
        return KeyDown(key, { held == kCtrl ? VK_CONTROL : held == kShift ? VK_SHIFT : 0u });
    }
    UINT Command(UINT id) { return UINT(view->SendMessage(WM_COMMAND, id, 0)); }

    EditingView* editing = nullptr;
};

} // namespace objectkeys
