#include "MainFrameFixture.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/DisplayObjectFactory.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "support/PdfFile.h"
#include "support/RectText.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CRectTracker2.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/frame/CCmdUI.h"
#include "win/io/FileSystem.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CDC.h"
#include "win/printing/PrinterDefaults.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// What the stand-in objects and their printed copies did.
struct PrintLog {
    std::vector<RECT> printedRects;
    std::vector<int> printedKinds;
    int ticks = 0;
    int screenDraws = 0;
};
PrintLog g_log;

// A stand-in object that fills its rectangle in black and counts its timer ticks.
class PrintBox : public CDisplayObjectInfo {
public:
    void Draw(win::CDC* dc, const DisplayDrawContext*, BYTE) override
    {
        if (dc->IsPrinting()) {
            g_log.printedRects.push_back(DrawRect);
            g_log.printedKinds.push_back(DcKind);
        } else
            ++g_log.screenDraws;
        dc->FillSolidRect(&DrawRect, kBlack);
    }
    int OnMessage(win::MSG* msg) override
    {
        if (msg->message == WM_TIMER)
            ++g_log.ticks;
        return 0;
    }
};

CDisplayObjectInfo* CreatePrintBox(const char* typeName)
{
    auto* box = new PrintBox;
    box->SetTypeName(typeName);
    return box;
}

// The run of black pixels along a row or a column through a point.
int BlackRun(const win::Image& image, int x, int y, bool horizontal)
{
    int run = 0;
    const int length = horizontal ? image.Width() : image.Height();
    for (int i = 0; i < length; ++i)
        run += image.GetPixel(horizontal ? i : x, horizontal ? y : i) == kBlack ? 1 : 0;
    return run;
}

// The measuring page view showing a 800 x 400 page with one square object at (100, 100)-(200, 200).
class PageViewPrinting : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        g_log = PrintLog {};
        win::ApplicationDevMode().dmOrientation = DMORIENT_PORTRAIT;
        RegisterDisplayObjectType("四角", CreatePrintBox);
        SetDisplayObjectFactory(CreateDisplayObject);
        channels.push_back(std::make_unique<CDispChannelInfo>());
        scan = std::make_unique<CGetBuffer>(ScanChannelsOf(channels));
        ASSERT_EQ(0, app.GetDataStore()->Init(0, 1, 0, channels, scan->GetScanRecordSize()));
        CDisplayObjectPageInfo page;
        page.AppendObject(std::unique_ptr<CDisplayObjectInfo>(NewDisplayObject("四角")));
        page.GetObject(0)->DrawRect = RECT { 100, 100, 200, 200 };
        app.GetCurrentLayout()->Pages.push_back(std::move(page));
        Open();
        layout = app.GetCurrentLayout();
        layout->SetPageSize(0, SIZE { 800, 400 });
        app.SetMeasuring(TRUE);
        app.RuntimeFlags().DisplayPrepared = TRUE;
        app.GetDataStore()->AppendRecord(*scan);
        frame->GetActiveDocument()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
        ASSERT_EQ(0, view->GetDisplayPoint());
        g_log.printedRects.clear();
    }
    void TearDown() override
    {
        if (win::CWnd* preview = win::testing::OpenPrintPreview())
            preview->DestroyWindow();
        app.SetMeasuring(FALSE);
        SetDisplayObjectFactory(nullptr);
        RegisterDisplayObjectType("四角", nullptr);
        CRectTracker2::SetTickSource({});
        win::testing::ClearQueuedInput();
        MainFrameFixture::TearDown();
    }
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
    BOOL Enabled(UINT id)
    {
        win::CCmdUI ui(id);
        return view->OnUpdateCommandUI(&ui) && ui.IsEnabled();
    }

    DispChannelList channels;
    std::unique_ptr<CGetBuffer> scan;
    CGraphLayout* layout = nullptr;
    const std::string output = zmotest::TestFolder() + "/page.pdf";
};

TEST_F(PageViewPrinting, ShownPagePrintsToOnePdfPageInItsOrientationScaledToThePaper)
{
    struct Case {
        int paperType;
        double width;
        double height;
        const char* area;
        const char* printed;
    };
    // Fit mode 0: x by the width ratio, y by the height ratio of paper to page.
    for (const Case c : { Case { 0, 841.9, 595.3, "0,0,2970,2100", "371,525,742,1050" },
             Case { 1, 595.3, 841.9, "0,0,2100,2970", "262,742,525,1485" } }) {
        SCOPED_TRACE(c.paperType);
        layout->SetPaperType(0, c.paperType);
        g_log = PrintLog {};
        win::testing::AnswerNextPrintDialog(win::testing::PrintDialogAnswer(true, 0, 0, false, output));
        Command(CVexa95View::kPrintCommand);
        ASSERT_EQ(1, zmotest::PdfPageCount(output));
        const zmotest::PdfSize box = zmotest::PdfMediaBox(output);
        EXPECT_NEAR(c.width, box.width, 1);
        EXPECT_NEAR(c.height, box.height, 1);
        EXPECT_EQ(1, win::testing::PrintDialogs().back().maxPage);
        EXPECT_EQ(c.area, zmotest::RectText(app.GetPrintArea()));
        EXPECT_EQ("0,0,800,400", zmotest::RectText(app.GetPrintPageRect()));
        ASSERT_EQ(1u, g_log.printedRects.size());
        EXPECT_EQ(c.printed, zmotest::RectText(g_log.printedRects[0]));
        EXPECT_EQ(CDisplayObjectInfo::kPrinter, g_log.printedKinds[0]);
        EXPECT_EQ("100,100,200,200", zmotest::RectText(layout->GetObject(0, 0)->DrawRect))
            << "the shown object keeps its place";
        EXPECT_EQ(0, view->GetPrintedPage());
        EXPECT_TRUE(view->IsColorPrinting());
        EXPECT_FALSE(app.RuntimeFlags().PrintPreview) << "printing is no preview";
    }
}

TEST_F(PageViewPrinting, DirectPrintWritesThePrintersFileWithoutADialog)
{
    Command(CVexa95View::kDirectPrintCommand);
    EXPECT_TRUE(win::testing::PrintDialogs().empty());
    EXPECT_TRUE(win::testing::Unanswered().empty());
    EXPECT_EQ(1, zmotest::PdfPageCount(win::DefaultPrinterPort()));
    EXPECT_EQ(1u, g_log.printedRects.size());
}

TEST_F(PageViewPrinting, PrintCommandsAreEnabledWhileMeasuringOrInLayoutChangeMode)
{
    for (const UINT id :
        { CVexa95View::kPrintCommand, CVexa95View::kDirectPrintCommand, CVexa95View::kPrintPreviewCommand }) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Enabled(id));
        app.SetMeasuring(FALSE);
        EXPECT_FALSE(Enabled(id));
        Command(id);
        EXPECT_TRUE(win::testing::Unanswered().empty()) << "a greyed command asks nothing";
        EXPECT_EQ(nullptr, win::testing::OpenPrintPreview());
        app.SetLayoutChangeMode(TRUE);
        EXPECT_TRUE(Enabled(id));
        app.SetLayoutChangeMode(FALSE);
        app.SetMeasuring(TRUE);
    }
    EXPECT_FALSE(win::FileExists(win::DefaultPrinterPort()));
    EXPECT_TRUE(g_log.printedRects.empty());
}

TEST_F(PageViewPrinting, PreviewKeepsASquareSquareWhenFittingToTheWidthAndStretchesItOtherwise)
{
    struct Case {
        int fitMode;
        const char* printed;
        int width;
        int height;
    };
    // 800 x 400 on 297 x 210 mm: ratios 3.7125 and 5.25; 0.1 mm at 96 dots per inch.
    for (const Case c : { Case { 1, "371,371,742,742", 140, 140 }, Case { 0, "371,525,742,1050", 140, 199 },
             Case { 2, "525,525,1050,1050", 199, 199 } }) {
        SCOPED_TRACE(c.fitMode);
        layout->SetPrintSizeFix(0, c.fitMode);
        g_log = PrintLog {};
        Command(CVexa95View::kPrintPreviewCommand);
        ASSERT_NE(nullptr, win::testing::OpenPrintPreview());
        ASSERT_EQ(1u, g_log.printedRects.size());
        EXPECT_EQ(c.printed, zmotest::RectText(g_log.printedRects[0]));
        EXPECT_EQ(CDisplayObjectInfo::kPreview, g_log.printedKinds[0]);
        EXPECT_EQ(c.fitMode, app.GetPrintFitMode());
        const win::Image page = win::testing::PrintPreviewPage();
        const RECT& r = g_log.printedRects[0];
        const int x = (r.left + r.right) / 2 * 96 / 254;
        const int y = (r.top + r.bottom) / 2 * 96 / 254;
        EXPECT_NEAR(c.width, BlackRun(page, x, y, true), 1);
        EXPECT_NEAR(c.height, BlackRun(page, x, y, false), 1);
        ASSERT_TRUE(win::testing::ClickPreviewClose());
    }
}

TEST_F(PageViewPrinting, BackgroundIsPrintedOnlyWhenTheSettingAsksForIt)
{
    app.Settings().BackColor = RGB(0, 0, 255);
    for (const int backPrint : { 0, 1 }) {
        SCOPED_TRACE(backPrint);
        app.Settings().BackPrintColor = backPrint;
        Command(CVexa95View::kPrintPreviewCommand);
        const win::Image page = win::testing::PrintPreviewPage();
        ASSERT_FALSE(page.IsEmpty());
        EXPECT_EQ(backPrint != 0 ? RGB(0, 0, 255) : kWhite, page.GetPixel(page.Width() - 5, page.Height() - 5));
        EXPECT_EQ(kBlack, page.GetPixel(200, 200)) << "the objects on top";
        ASSERT_TRUE(win::testing::ClickPreviewClose());
    }
}

TEST_F(PageViewPrinting, NoTimerTickReachesTheObjectsWhileThePreviewIsOpenAndTheTitleComesBackAfterIt)
{
    frame->SetWindowText("別のタイトル");
    Command(CVexa95View::kPrintPreviewCommand);
    ASSERT_NE(nullptr, win::testing::OpenPrintPreview());
    EXPECT_TRUE(app.RuntimeFlags().PrintPreview);
    view->SendMessage(WM_TIMER, CVexa95View::kViewTimerId);
    EXPECT_EQ(0, g_log.ticks);
    const int drawn = g_log.screenDraws;
    view->OnUpdate(nullptr, CVexa95View::kHintNewScans, nullptr);
    EXPECT_EQ(drawn, g_log.screenDraws) << "new scans do not draw the screen under the preview";

    ASSERT_TRUE(win::testing::ClickPreviewClose());
    EXPECT_EQ(nullptr, win::testing::OpenPrintPreview());
    EXPECT_FALSE(app.RuntimeFlags().PrintPreview);
    EXPECT_EQ(app.GetProgramTitle(), frame->GetWindowText());
    view->SendMessage(WM_TIMER, CVexa95View::kViewTimerId);
    EXPECT_GE(g_log.ticks, 1) << "the ticks come back";
    view->OnUpdate(nullptr, CVexa95View::kHintNewScans, nullptr);
    EXPECT_GT(g_log.screenDraws, drawn);
}

TEST_F(PageViewPrinting, PrintingFromThePreviewEndsItAndPrintsThePage)
{
    Command(CVexa95View::kPrintPreviewCommand);
    g_log = PrintLog {};
    win::testing::AnswerNextPrintDialog(win::testing::PrintDialogAnswer(true, 0, 0, false, output));
    ASSERT_TRUE(win::testing::ClickPreviewPrint());
    EXPECT_EQ(nullptr, win::testing::OpenPrintPreview());
    EXPECT_FALSE(app.RuntimeFlags().PrintPreview);
    EXPECT_EQ(1, zmotest::PdfPageCount(output));
    ASSERT_EQ(1u, g_log.printedKinds.size());
    EXPECT_EQ(CDisplayObjectInfo::kPrinter, g_log.printedKinds[0]);
}

TEST_F(PageViewPrinting, TheMarkedAreaOfTheScreenIsNotPrinted)
{
    DWORD now = 1000;
    CRectTracker2::SetTickSource([&now] { return now; });
    win::testing::QueueMouse(*view, WM_MOUSEMOVE, 500, 380, MK_LBUTTON);
    win::testing::QueueAction([&now] { now += 300; });
    win::testing::QueueMouse(*view, WM_LBUTTONUP, 500, 380);
    win::MSG press;
    press.hwnd = view->GetSafeHwnd();
    press.message = WM_LBUTTONDOWN;
    press.wParam = MK_LBUTTON;
    press.lParam = MAKELPARAM(300u, 250u);
    view->PreTranslateMessage(&press);
    ASSERT_EQ(500, view->GetMarkedArea().right) << "an area is marked on the screen";

    Command(CVexa95View::kPrintPreviewCommand);
    const win::Image page = win::testing::PrintPreviewPage();
    ASSERT_FALSE(page.IsEmpty());
    // (300, 250)-(500, 380) read as 0.1 mm would lie at pixels (113, 94)-(189, 144).
    int marked = 0;
    for (int x = 100; x < 200; ++x) {
        for (const int y : { 94, 95, 143, 144 })
            marked += page.GetPixel(x, y) != kWhite ? 1 : 0;
    }
    EXPECT_EQ(0, marked);
    ASSERT_TRUE(win::testing::ClickPreviewClose());
}

} // namespace
