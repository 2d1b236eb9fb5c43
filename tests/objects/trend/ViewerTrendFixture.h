#pragma once
// A trend of two channels on the first page of the current layout, shown in a
// page view of the viewer over a test's records, with what it tells its view.

#include "FakeDataStore.h"
#include "TrendTestApp.h"
#include "objects/trend/CLineCursor.h"
#include "objects/trend/CTrendV4Object.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace trendtest {

inline constexpr int kViewerStart = 1700000000;

// Keeps the cursor records (0x83ED) and display points (0x83EB with 5) the trend tells the view.
class NoticeView : public CVexa95View {
public:
    using Told = std::vector<std::pair<UINT, long long>>;
    Told told;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 0x83ED)
            told.emplace_back(message, static_cast<long long>(wParam));
        if (message == 0x83EB && wParam == 5)
            told.emplace_back(message, static_cast<long long>(lParam));
        return CVexa95View::WindowProc(message, wParam, lParam);
    }
};

class ViewerTrendFixture : public ::testing::Test {
protected:
    ViewerTrendFixture()
        : app(0, { "T1", "T2" })
        , image(1000, 600)
        , dc(image)
    {
        app.viewer = true;
        app.store = &store;
        app.layout = &layout;
        app.SetMeasuring(TRUE);
        app.condition.StartTime = kViewerStart;
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto object = std::make_unique<CTrendV4Object>();
        trend = object.get();
        layout.GetPage(0)->AppendObject(std::move(object));
        trend->SetTypeName("トレンドグラフ");
        for (const char* tag : { "T1", "T2" }) {
            CTrendV4ScaleInfo entry;
            entry.TagNo = tag;
            entry.YScaleMin = 0;
            entry.YScaleMax = 100;
            entry.LineColor = RGB(0, 160, 0);
            trend->ScaleInfos.push_back(entry);
        }
        trend->XTimeWidth = 120;
        trend->MsgDisp = 0;
        EXPECT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 1000, 600 }, nullptr));
        view.ShowWindow(SW_SHOW);
        view.OnInitialUpdate();
        trend->Attach(&view, &place, 0);
    }
    ~ViewerTrendFixture() override { app.layout = nullptr; }

    // Records stepMs apart from the start; the channels hold the record's number and 20.
    void Fill(int count, int stepMs, int firstMs = 0)
    {
        for (int i = 0; i < count; ++i) {
            const INT64 ms = static_cast<INT64>(kViewerStart) * 1000 + firstMs + static_cast<INT64>(i) * stepMs;
            store.Add(static_cast<int>(ms / 1000), static_cast<int>(ms % 1000), { double(i), 20 });
        }
    }
    void Prepare()
    {
        trend->Prepare(&place, &dc);
        trend->ShowChildWindows(1);
    }
    // The time width and the object's width made so that a pixel is a tenth of a second: a plot of whole
    // hundreds of pixels gives a width of whole tens of seconds, which the time scale keeps.
    void ShowTenthsPerPixel()
    {
        Prepare();
        for (int tries = 0; tries < 200 && (trend->PlotRect.right - trend->PlotRect.left) % 100 != 0; ++tries) {
            ++place.right;
            trend->Attach(&view, &place, 0);
            Prepare();
        }
        trend->XTimeWidth = static_cast<int>((trend->PlotRect.right - trend->PlotRect.left) / 10);
        Prepare();
    }
    win::MSG Mouse(UINT message, POINT page, WPARAM keys = 0)
    {
        win::MSG msg;
        msg.hwnd = view.GetSafeHwnd();
        msg.message = message;
        msg.wParam = keys;
        msg.lParam = MAKELPARAM(unsigned(page.x), unsigned(page.y));
        msg.pt = page;
        view.ClientToScreen(&msg.pt);
        return msg;
    }
    int Send(win::MSG msg) { return trend->OnMessage(&msg); }
    int Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        win::MSG msg;
        msg.hwnd = view.GetSafeHwnd();
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        return trend->OnMessage(&msg);
    }
    int Bar(int code)
    {
        win::MSG msg;
        msg.hwnd = trend->TimeScrollBar().GetSafeHwnd();
        msg.message = WM_HSCROLL;
        msg.wParam = MAKEWPARAM(unsigned(code), 0u);
        msg.lParam = LPARAM(msg.hwnd);
        return trend->OnMessage(&msg);
    }
    int Command(UINT id) { return Send(WM_COMMAND, id, 0); }
    double AxisStart() const
    {
        double start = 0;
        trend->GetTimeAxisRange(&start, nullptr, nullptr);
        return start;
    }
    // The x of a record on the current axis.
    int XOf(INT64 record) { return trend->DisplayCursor().ValueToX(store.GetRecordTimeMs(record) / 1000.0 - AxisStart()); }
    int MidY() const { return (trend->PlotRect.top + trend->PlotRect.bottom) / 2; }

    RECT place { 10, 10, 810, 400 };
    TrendTestApp app;
    FakeDataStore store;
    CGraphLayout layout;
    NoticeView view;
    win::Image image;
    win::CDC dc;
    CTrendV4Object* trend = nullptr;
};

} // namespace trendtest
