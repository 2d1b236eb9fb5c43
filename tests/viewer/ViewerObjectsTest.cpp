// A single bar, an XY graph and a Mollier chart as a user of the viewer
// meets them: a recorded file whose layout holds all three opens with them
// drawn at the display point, they follow the point as it moves, the XY page
// prints every stored record, and the chart keeps to a cache of the viewer's
// own.

#include "ViewerFixture.h"

#include "objects/meters/CBarGraphOneObject.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolCacheFile.h"
#include "objects/xy/CXyObject.h"
#include "objects/xy/XySeriesEntry.h"
#include "support/PdfFile.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/DisplayObjectHook.h"
#include "viewer/CDataLinkBar.h"
#include "viewer/CViewerFrame.h"
#include "viewer/CViewerView.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/painting/Image.h"
#include "win/testing/ControlInput.h"

#include <algorithm>

namespace {

using namespace viewer_fixture;

constexpr COLORREF kBarColour = RGB(0, 160, 0);
constexpr COLORREF kTrace = RGB(0, 0, 230);
constexpr int kRecords = 20;
constexpr RECT kBarPlace { 10, 10, 110, 310 };
constexpr RECT kXyPlace { 130, 10, 730, 410 };
constexpr RECT kChartPlace { 10, 420, 510, 700 };

template <class Object> std::unique_ptr<Object> Made(const char* typeName, const RECT& place)
{
    std::unique_ptr<Object> object(dynamic_cast<Object*>(CreateDisplayObject(typeName)));
    object->DrawRect = place;
    return object;
}

class ViewerObjects : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        WriteLayout();
        MolDiagramLines lines;
        lines.SatY = { 1, 2, 3 };
        measuredCache = MolCacheFile::Write(lines);
        datafile_fixture::WriteFileBytes(Path("Recorded_Mol123.dat"), measuredCache);
        Record(DataPath("objects.SBD"), Recording().Start(kMay1).Records(kRecords));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("objects.SBD").c_str()));
        ASSERT_EQ(3, m_app.GetCurrentLayout()->GetObjectCount(0));
    }
    // The display setting "Recorded" of the recording's condition: the bar of channel 1, the XY graph of
    // channel 2 against channel 1 and a chart with its cache stamp.
    void WriteLayout()
    {
        CGraphLayout layout;
        layout.Pages.emplace_back();
        CDisplayObjectPageInfo& page = layout.Pages.back();
        page.SetPageSize(SIZE { 900, 720 });
        auto bar = Made<CBarGraphOneObject>("単一棒グラフ", kBarPlace);
        bar->Max = 200;
        bar->ScaleNoneDisp = 1;
        bar->Gradation = 0;
        bar->BarColor = kBarColour;
        page.AppendObject(std::move(bar));
        auto xy = Made<CXyObject>("相関グラフ", kXyPlace);
        xy->XScaleMax = 200;
        xy->RedrawPntNum = 5;
        // Without the item list the trace and the marker are the only pixels of its colour.
        xy->ItemChNoFlag = 0;
        xy->ItemNameFlag = 0;
        xy->ItemTagFlag = 0;
        xy->ItemDataFlag = 0;
        xy->ItemUnitFlag = 0;
        xy->ItemScNoFlag = 0;
        xy->ScaleInfos.push_back(xytest::SeriesEntry(1, "", 200, kTrace));
        page.AppendObject(std::move(xy));
        auto chart = Made<CMolObj>(CMolObj::kTypeName, kChartPlace);
        chart->DatFile = "123";
        page.AppendObject(std::move(chart));
        ASSERT_TRUE(layout.SaveLayout("Recorded", CGraphLayout::kFileTypeViewer));
        // Saving the chart wrote a cache of the layout the program shows; the test's caches come next.
        for (const win::FileEntry& file : win::FindFiles(Path("*.dat")))
            win::DeleteFile(Path(file.name.c_str()));
    }

    CViewerView* View() const { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }
    CBarGraphOneObject& Bar() { return dynamic_cast<CBarGraphOneObject&>(*m_app.GetCurrentLayout()->GetObject(0, 0)); }
    CXyObject& Xy() { return dynamic_cast<CXyObject&>(*m_app.GetCurrentLayout()->GetObject(0, 1)); }
    CMolObj& Chart() { return dynamic_cast<CMolObj&>(*m_app.GetCurrentLayout()->GetObject(0, 2)); }
    void Key(UINT key)
    {
        win::MSG msg;
        msg.hwnd = View()->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        ASSERT_TRUE(View()->PreTranslateMessage(&msg));
    }
    // The highest pixel of the bar's colour in its middle column.
    static int BarTop(const win::Image& shown)
    {
        const int x = (kBarPlace.left + kBarPlace.right) / 2;
        for (int y = kBarPlace.top; y < kBarPlace.bottom; ++y)
            if (shown.GetPixel(x, y) == kBarColour)
                return y;
        return kBarPlace.bottom;
    }
    // The upright arm of the marker three pixels above the record's point, which the trace misses.
    bool Marked(const win::Image& shown, int record)
    {
        CXyDraw& plot = Xy().LiveRenderer();
        const int x = plot.ValueToX(10.0 * record);
        const int y = plot.ValueToY(0, 10.0 * record + 1) - 3;
        return shown.GetPixel(x, y) == kTrace;
    }

    std::string measuredCache;
};

} // namespace

TEST_F(ViewerObjects, AllThreeOpenAtTheDisplayPointAndFollowItAsItMoves)
{
    win::Image shown = win::testing::RenderWindow(*View());
    EXPECT_EQ(kBarPlace.bottom, BarTop(shown)) << "the first record's value 0";
    EXPECT_EQ(0, Xy().CurrentRecord) << "its marker stands on the plot's left edge";
    EXPECT_FALSE(Marked(shown, 12));
    EXPECT_EQ((std::vector<double> { 1, 2, 3 }), Chart().SatY) << "the chart shows its cache";

    win::testing::DragSliderThumb(*Frame()->GetDataLinkBar()->GetSlider(), 12);
    win::testing::DrainMessages();
    ASSERT_EQ(12, View()->GetDisplayPoint());
    EXPECT_EQ(12, Xy().CurrentRecord);
    shown = win::testing::RenderWindow(*View());
    const int top = BarTop(shown);
    EXPECT_LT(top, kBarPlace.bottom - 100) << "120 of 200";
    EXPECT_TRUE(Marked(shown, 12));

    Key(VK_RIGHT);
    EXPECT_EQ(13, Xy().CurrentRecord);
    shown = win::testing::RenderWindow(*View());
    EXPECT_LT(BarTop(shown), top);
    EXPECT_TRUE(Marked(shown, 13));
    EXPECT_FALSE(Marked(shown, 12));
    EXPECT_TRUE(NewMessageBoxes().empty());
}

// The screen's picture holds the newest RedrawPntNum records; paper gets every record from the first.
TEST_F(ViewerObjects, TheXyPagePrintsEveryStoredRecord)
{
    // The marker stands at the diagonal's upper end, beside the newest records.
    win::testing::DragSliderThumb(*Frame()->GetDataLinkBar()->GetSlider(), kRecords - 1);
    win::testing::DrainMessages();
    Frame()->SendMessage(WM_COMMAND, CVexa95View::kPrintPreviewCommand, 0);
    ASSERT_NE(nullptr, win::testing::OpenPrintPreview());
    const win::Image page = win::testing::PrintPreviewPage();
    int left = page.Width();
    int right = -1;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            if (page.GetPixel(x, y) == kTrace) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(right - left, page.Width() * 3 / 10) << "the whole diagonal, not its last quarter";
    ASSERT_TRUE(win::testing::ClickPreviewClose());

    const std::string pdf = zmotest::TestFolder() + "/objects.pdf";
    win::testing::AnswerNextPrintDialog(win::testing::PrintDialogAnswer(true, 0, 0, false, pdf));
    Frame()->SendMessage(WM_COMMAND, CVexa95View::kPrintCommand, 0);
    EXPECT_EQ(1, zmotest::PdfPageCount(pdf));
}

TEST_F(ViewerObjects, TheChartCopiesTheMeasurementsCacheOnceAndKeepsToItsOwn)
{
    EXPECT_EQ(measuredCache, datafile_fixture::ReadFileBytes(Path("Recorded_MolView123.dat")));
    MolDiagramLines changed;
    changed.SatY = { 9 };
    datafile_fixture::WriteFileBytes(Path("Recorded_MolView123.dat"), MolCacheFile::Write(changed));
    Chart().ClearLines();
    ASSERT_EQ(1, Chart().LoadLayoutCache());
    EXPECT_EQ((std::vector<double> { 9 }), Chart().SatY) << "later runs read the viewer's file";
    ASSERT_EQ(1, Chart().SaveLayoutCache());
    EXPECT_EQ(measuredCache, datafile_fixture::ReadFileBytes(Path("Recorded_Mol123.dat")));
}
