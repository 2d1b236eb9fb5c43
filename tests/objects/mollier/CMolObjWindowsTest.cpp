#include "objects/mollier/CMolObj.h"

#include "MollierTestApp.h"
#include "core/RectGeometry.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WinHandles.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using moltest::MollierTestApp;
using moltest::NewChart;

namespace {

constexpr RECT kPlace { 50, 40, 750, 540 };
constexpr RECT kList { 560, 60, 740, 500 };

class RecordingProgress : public MolProgressWindow {
public:
    explicit RecordingProgress(std::vector<std::string>& calls)
        : m_calls(calls)
    {
    }
    void SetProgressText(const std::string& text) override { m_calls.push_back("text " + text); }
    void SetProgressRange(int lower, int upper) override
    {
        m_calls.push_back("range " + std::to_string(lower) + " " + std::to_string(upper));
    }
    void SetProgressPos(int position) override { m_calls.push_back("pos " + std::to_string(position)); }
    void ShowProgress() override { m_calls.push_back("show"); }
    void PumpMessages() override { m_calls.push_back("pump"); }

private:
    std::vector<std::string>& m_calls;
};

// A chart with its list on the first of two pages of the current layout, in a page view.
class MolChartWindows : public ::testing::Test {
protected:
    MolChartWindows()
    {
        layout.Pages.resize(2);
        layout.SetCurrentPage(0);
        app.layout = &layout;
        std::unique_ptr<CMolObj> placed = NewChart();
        chart = placed.get();
        layout.GetPage(0)->AppendObject(std::move(placed));
        EXPECT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 800, 600 }, nullptr));
        view.ShowWindow(SW_SHOW);
        view.OnInitialUpdate();
        chart->Attach(&view, &kPlace, 0);
        chart->DigitDisp = 1;
        chart->DigitRect = kList;
        EXPECT_TRUE(chart->Spin->Create("", WS_CHILD, RECT { 734, 500, 750, 540 }, &view, CMolObj::kSpinControlId));
        view.ValidateRect(nullptr);
    }

    win::MSG Scroll(UINT code, win::HWND from) const
    {
        win::MSG msg {};
        msg.message = WM_VSCROLL;
        msg.hwnd = from;
        msg.wParam = MAKEWPARAM(code, 3);
        return msg;
    }

    MollierTestApp app;
    CGraphLayout layout;
    CVexa95View view;
    CMolObj* chart = nullptr;
};

} // namespace

TEST_F(MolChartWindows, TheListRedrawsWhenItsOwnControlScrollsOnTheShownPage)
{
    struct Case {
        const char* name;
        UINT message;
        bool fromSpin;
        int digitDisp;
        int page;
        int used;
    };
    const Case cases[] = {
        { "its control", WM_VSCROLL, true, 1, 0, 1 },
        { "another window", WM_VSCROLL, false, 1, 0, 0 },
        { "another message", WM_HSCROLL, true, 1, 0, 0 },
        { "list off", WM_VSCROLL, true, 0, 0, 0 },
        { "page not shown", WM_VSCROLL, true, 1, 1, 0 },
    };
    for (const Case& c : cases) {
        view.ValidateRect(nullptr);
        chart->DigitDisp = c.digitDisp;
        chart->PageIndex = c.page;
        win::MSG msg = Scroll(SB_LINEDOWN, c.fromSpin ? chart->Spin->GetSafeHwnd() : view.GetSafeHwnd());
        msg.message = c.message;
        EXPECT_EQ(c.used, chart->OnMessage(&msg)) << c.name;
        EXPECT_EQ(c.used == 1, RectGeometry::SameRect(kList, view.GetUpdateRect())) << c.name;
    }
    chart->DigitDisp = 1;
    chart->PageIndex = 0;
    view.ValidateRect(nullptr);
    win::MSG end = Scroll(SB_ENDSCROLL, chart->Spin->GetSafeHwnd());
    EXPECT_EQ(1, chart->OnMessage(&end)) << "used, but the end of a scroll redraws nothing";
    EXPECT_EQ(0, chart->InvalidateDigitalList(&end));
    EXPECT_TRUE(RectGeometry::SameRect(RECT {}, view.GetUpdateRect()));
}

TEST_F(MolChartWindows, TheControlShowsWithTheListAndARangeToScroll)
{
    struct Case {
        int show;
        int digitDisp;
        int lower;
        bool visible;
    };
    const Case cases[] = {
        { 1, 1, 6, true },
        { 1, 1, 0, false },
        { 1, 0, 6, false },
        { 0, 1, 6, false },
    };
    for (const Case& c : cases) {
        chart->DigitDisp = c.digitDisp;
        chart->Spin->SetRange32(c.lower, 0);
        chart->ShowChildWindows(c.show);
        EXPECT_EQ(c.visible, chart->Spin->IsWindowVisible() != FALSE) << c.show << c.digitDisp << c.lower;
    }
}

TEST_F(MolChartWindows, DestroyingTheChildWindowsHidesTheControlAndReleasesBothSurfaces)
{
    win::Image image(800, 600);
    win::CDC dc(image);
    ASSERT_TRUE(chart->DiagramSurface->Begin(&dc, RECT { 0, 0, 100, 100 }));
    ASSERT_TRUE(chart->ObjectSurface->Begin(&dc, kPlace));
    chart->Spin->SetRange32(6, 0);
    chart->ShowChildWindows(1);
    ASSERT_TRUE(chart->Spin->IsWindowVisible());
    chart->DestroyChildWindows();
    EXPECT_FALSE(chart->Spin->IsWindowVisible());
    EXPECT_NE(nullptr, chart->Spin->GetSafeHwnd()) << "hidden, not destroyed";
    EXPECT_TRUE(chart->DiagramSurface->Begin(&dc, RECT { 0, 0, 100, 100 })) << "released";
    EXPECT_TRUE(chart->ObjectSurface->Begin(&dc, kPlace)) << "released";
}

TEST_F(MolChartWindows, TheProgressDrivesItsWindowOnRefreshOnly)
{
    std::vector<std::string> calls;
    chart->ProgressWindow = std::make_unique<RecordingProgress>(calls);
    chart->BeginProgress(8);
    EXPECT_EQ((std::vector<std::string> { "range 0 8", "pos 0", "text モリエル線図作成中...0/100%", "pump" }), calls);
    calls.clear();
    chart->StepProgress(1, 0);
    EXPECT_EQ(1, chart->ProgressPos);
    EXPECT_TRUE(calls.empty()) << "a step without refresh only counts";
    EXPECT_TRUE(RectGeometry::SameRect(RECT {}, view.GetUpdateRect()));
    chart->StepProgress(2, 1);
    EXPECT_EQ((std::vector<std::string> { "text モリエル線図作成中...37/100%", "pos 3", "pump" }), calls);
    EXPECT_TRUE(RectGeometry::SameRect(kPlace, view.GetUpdateRect())) << "the chart repaints on its shown page";

    view.ValidateRect(nullptr);
    calls.clear();
    chart->PageIndex = 1;
    chart->StepProgress(5, 1);
    EXPECT_EQ((std::vector<std::string> { "text モリエル線図作成中...100/100%", "pos 8", "pump" }), calls);
    EXPECT_TRUE(RectGeometry::SameRect(RECT {}, view.GetUpdateRect())) << "not on a page that is not shown";
}

TEST_F(MolChartWindows, WithoutAWindowOrATotalTheProgressOnlyCounts)
{
    chart->BeginProgress(0);
    chart->StepProgress(3, 1);
    EXPECT_EQ(3, chart->ProgressPos);
    EXPECT_EQ(0, chart->ProgressTotal);
    EXPECT_TRUE(RectGeometry::SameRect(RECT {}, view.GetUpdateRect()));
    std::vector<std::string> calls;
    chart->ProgressWindow = std::make_unique<RecordingProgress>(calls);
    chart->StepProgress(1, 1);
    EXPECT_EQ("text モリエル線図作成中...0/100%", calls.front()) << "no total, no division";
}
