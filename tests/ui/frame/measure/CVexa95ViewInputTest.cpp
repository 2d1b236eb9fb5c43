#include "MainFrameFixture.h"

#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CRectTracker2.h"
#include "win/controls/CToolTipCtrl.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScrollMessages.h"

namespace {

// A page object that takes left presses when told to, and keeps the points it saw.
class PressedObject : public CDisplayObjectInfo {
public:
    PressedObject(std::vector<POINT>& presses, const bool& takes)
        : m_presses(presses)
        , m_takes(takes)
    {
    }
    int OnMessage(win::MSG* msg) override
    {
        if (msg->message == WM_HSCROLL && msg->hwnd == kObjectsBar) {
            scrolls.push_back(msg->wParam);
            return 1;
        }
        if (msg->message != WM_LBUTTONDOWN)
            return 0;
        m_presses.push_back(POINT { short(LOWORD(msg->lParam)), short(HIWORD(msg->lParam)) });
        return m_takes ? 1 : 0;
    }

    std::vector<WPARAM> scrolls;
    static inline const win::HWND kObjectsBar = reinterpret_cast<win::HWND>(0x7777);

private:
    std::vector<POINT>& m_presses;
    const bool& m_takes;
};

class PageViewInput : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        CRectTracker2::SetTickSource([this] { return now; });
        CDisplayObjectPageInfo page;
        auto object = std::make_unique<PressedObject>(presses, takes);
        object->DrawRect = RECT { 0, 0, 300, 300 };
        page.AppendObject(std::move(object));
        app.GetCurrentLayout()->Pages.push_back(std::move(page));
    }
    void TearDown() override
    {
        CRectTracker2::SetTickSource({});
        win::testing::ClearQueuedInput();
        app.SetMeasuring(FALSE);
        MainFrameFixture::TearDown();
    }
    BOOL Press(int x, int y)
    {
        win::MSG msg;
        msg.hwnd = view->GetSafeHwnd();
        msg.message = WM_LBUTTONDOWN;
        msg.wParam = MK_LBUTTON;
        msg.lParam = MAKELPARAM(unsigned(x), unsigned(y));
        return view->PreTranslateMessage(&msg);
    }
    void DragTo(int x, int y)
    {
        win::testing::QueueMouse(*view, WM_MOUSEMOVE, x, y, MK_LBUTTON);
        win::testing::QueueAction([this] { now += 300; });
        win::testing::QueueMouse(*view, WM_LBUTTONUP, x, y);
    }
    static bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

    std::vector<POINT> presses;
    bool takes = true;
    DWORD now = 1000;
};

TEST_F(PageViewInput, WhileMeasuringAPressReachesTheObjectsInPageCoordinatesBeforeAnyBand)
{
    Open();
    app.SetMeasuring(TRUE);
    view->SetScrollSizes(SIZE { 3000, 3000 });
    view->SetScrollPos(SB_HORZ, 100);
    view->SetScrollPos(SB_VERT, 40);
    EXPECT_TRUE(Press(10, 20));
    ASSERT_EQ(1u, presses.size());
    EXPECT_EQ(110, presses[0].x);
    EXPECT_EQ(60, presses[0].y);
    EXPECT_EQ(0u, win::testing::QueuedInputLeft());
    EXPECT_TRUE(IsEmpty(view->GetMarkedArea()));
}

TEST_F(PageViewInput, ADragOfMoreThanFiftyPixelsMarksAnAreaAndASmallerOneActsAsAClick)
{
    Open();
    app.SetMeasuring(TRUE);
    takes = false;
    DragTo(40, 45);
    EXPECT_FALSE(Press(10, 10));
    EXPECT_TRUE(IsEmpty(view->GetMarkedArea())) << "a small drag is a click";
    DragTo(60, 70);
    Press(10, 10);
    EXPECT_TRUE(IsEmpty(view->GetMarkedArea())) << "50 wide is not wider than 50";
    DragTo(100, 90);
    Press(10, 10);
    const RECT marked = view->GetMarkedArea();
    EXPECT_EQ(10, marked.left);
    EXPECT_EQ(10, marked.top);
    EXPECT_EQ(100, marked.right);
    EXPECT_EQ(90, marked.bottom);
    EXPECT_EQ(3u, presses.size()) << "each press was offered to the objects first";
}

TEST_F(PageViewInput, TheToolTipShowsWhatObjectsSetAndInputTheyLeaveEmptiesIt)
{
    Open();
    win::CToolTipCtrl* tip = view->GetToolTip();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(DWORD(TTS_ALWAYSTIP | TTS_BALLOON), tip->GetStyle());
    for (const UINT kind : { TTDT_AUTOPOP, TTDT_INITIAL, TTDT_RESHOW })
        EXPECT_EQ(5000, tip->GetDelayTime(kind));
    EXPECT_EQ(512, tip->GetMaxTipWidth());
    view->SetToolTipText("温度 25.0");
    EXPECT_EQ("温度 25.0", tip->RequestText());
    app.SetMeasuring(TRUE);
    takes = true;
    Press(10, 10);
    EXPECT_EQ("温度 25.0", view->GetToolTipText()) << "an object took the press";
    takes = false;
    win::testing::QueueMouse(*view, WM_LBUTTONUP, 10, 10);
    Press(10, 10);
    EXPECT_EQ("", view->GetToolTipText());
    EXPECT_EQ("", tip->RequestText());
}

TEST_F(PageViewInput, AScrollBarControlsMoveGoesToTheObjectThatTakesItAndTheViewItselfScrolls)
{
    Open();
    EXPECT_NE(0u, view->GetStyle() & WS_CLIPCHILDREN);
    view->SetScrollSizes(SIZE { 3000, 3000 });
    auto* object = dynamic_cast<PressedObject*>(app.GetCurrentLayout()->GetObject(0, 0));
    ASSERT_NE(nullptr, object);
    app.SetMeasuring(TRUE);
    view->SendMessage(
        WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), reinterpret_cast<LPARAM>(PressedObject::kObjectsBar));
    ASSERT_EQ(1u, object->scrolls.size());
    EXPECT_EQ((WPARAM(40) << 16) | SB_THUMBPOSITION, object->scrolls[0]);
    EXPECT_EQ(0, app.GetCurrentLayout()->GetCurrentObject(0)) << "the object that took it becomes current";
    EXPECT_EQ(0, view->GetScrollPosition().x);
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
    EXPECT_EQ(40, view->GetScrollPosition().x) << "the view's own bar";
    EXPECT_EQ(1u, object->scrolls.size());
}

TEST_F(PageViewInput, WithoutAMeasurementTheStartupPageGetsTheInputAndInLayoutChangeModeNobody)
{
    CDisplayObjectPageInfo page;
    page.AppendObject(std::make_unique<PressedObject>(presses, takes));
    app.GetBootLayout()->Pages.push_back(std::move(page));
    Open();
    EXPECT_TRUE(Press(5, 6));
    EXPECT_EQ(1u, presses.size());
    app.SetLayoutChangeMode(TRUE);
    Press(5, 6);
    EXPECT_EQ(1u, presses.size());
    app.SetLayoutChangeMode(FALSE);
}

} // namespace
