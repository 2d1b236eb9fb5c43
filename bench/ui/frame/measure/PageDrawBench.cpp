// The page view's DrawPage with draw flag 1 of one page of 50 objects on a
// 1024 × 768 view while measuring, against a plain fill of the same window
// image in the same run: the median time of each over 200 draws and their ratio.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/services/CVexa95App.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "support/BenchEnvironment.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/kernel/TickCount.h"
#include "win/painting/CClientDC.h"
#include "win/painting/Image.h"
#include "win/testing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kObjects = 50;
constexpr int kDraws = 200;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(INT64 from, INT64 to)
{
    return static_cast<double>(to - from) / 1e6;
}

} // namespace

int main()
{
    const std::string folder = zmobench::PrepareBenchmarkFolder();
    if (folder.empty())
        return 1;

    CVexa95App app;
    app.CreateModelObjects();
    DispChannelList channels;
    channels.push_back(std::make_unique<CDispChannelInfo>());
    CGetBuffer scan(ScanChannelsOf(channels));
    app.GetDataStore()->Init(0, 1, 0, channels, scan.GetScanRecordSize());
    CDisplayObjectPageInfo page;
    for (int i = 0; i < kObjects; ++i) {
        auto object = std::make_unique<CDisplayObjectInfo>();
        object->DrawRect = RECT { (i % 10) * 100, (i / 10) * 150, (i % 10) * 100 + 90, (i / 10) * 150 + 140 };
        page.AppendObject(std::move(object));
    }
    app.GetCurrentLayout()->Pages.push_back(std::move(page));
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
        [] { return new CZmoDoc; }, [] { return new CMainFrameExt; }, [] { return new CZmoView; }));
    app.OpenDocumentFile(nullptr);
    auto* frame = dynamic_cast<CMainFrameExt*>(app.m_pMainWnd);
    auto* view = frame != nullptr ? dynamic_cast<CZmoView*>(frame->GetActiveView()) : nullptr;
    if (view == nullptr)
        return 1;
    frame->MoveWindow(0, 0, 1100, 900);
    frame->RecalcLayout();
    view->MoveWindow(0, 0, 1024, 768);
    app.SetMeasuring(TRUE);
    app.RuntimeFlags().DisplayPrepared = TRUE;
    scan.SetTime(1714532400, 0);
    app.GetDataStore()->AppendRecord(scan);
    frame->GetActiveDocument()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    view->Invalidate();
    // The window image takes the view's size when the toolkit first paints it.
    win::testing::PumpMessages(50);
    const win::Image& image = view->GetPaintImage();
    if (image.Width() < 1024 || image.Height() < 768) {
        std::fprintf(stderr, "the view's image is %d x %d\n", image.Width(), image.Height());
        return 1;
    }

    std::vector<double> draws;
    std::vector<double> fills;
    for (int i = 0; i < kDraws; ++i) {
        win::CClientDC dc(view);
        const INT64 start = win::MonotonicNanoseconds();
        view->DrawPage(&dc, 1);
        const INT64 middle = win::MonotonicNanoseconds();
        const RECT whole { 0, 0, 1024, 768 };
        dc.FillSolidRect(&whole, RGB(255, 255, 255));
        const INT64 end = win::MonotonicNanoseconds();
        draws.push_back(Milliseconds(start, middle));
        fills.push_back(Milliseconds(middle, end));
    }
    app.SetMeasuring(FALSE);
    const double draw = Median(draws);
    const double fill = Median(fills);
    std::printf("DrawPage (50 objects, 1024 x 768): %.3f ms per draw; plain fill %.3f ms; ratio %.1f\n", draw, fill,
        fill > 0 ? draw / fill : 0.0);
    frame->DestroyWindow();
    return 0;
}
