/*
 * Follows a view through printing, direct printing and preview, with each overridden print step
 * noted in a shared list whose order the tests compare. Preparing comes first and may open the
 * dialog; then come begin, the context set-up and print of each page, and end. Output is checked
 * in the PDF files or as pixels of the preview page. The fixture resets the testing state and the
 * application's orientation, since both outlive a single test. The last test uses the preview
 * context alone, without a view.
 */
#include "win/frame/CView.h"

#include "support/PdfFile.h"
#include "support/TestEnvironment.h"
#include "win/io/FileSystem.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/printing/CPreviewDC.h"
#include "win/printing/CPrintDialog.h"
#include "win/printing/CPrintInfo.h"
#include "win/printing/CPrintPreviewWnd.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A view of a given number of pages that notes its print steps and prints a
// black 25.4 mm square 10 mm from the top-left corner of each page.
class PrintingView : public win::CView {
public:
    // Keeps a reference to the caller's list, which has to outlive the view.
    explicit PrintingView(std::vector<std::string>& steps)
        : m_steps(steps)
    {
    }
    UINT pages = 1;
    bool previewSeen = false;

protected:
    void OnDraw(win::CDC*) override { m_steps.push_back("draw"); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Turns the print command into a call of OnFilePrint and reports it as handled; other
        // commands go on to the base class.
        if (LOWORD(wParam) != ID_FILE_PRINT)
            return win::CView::OnCommand(wParam, lParam);
        OnFilePrint();
        return TRUE;
    }
    BOOL OnPreparePrinting(win::CPrintInfo* info) override
    {
        m_steps.push_back(
            std::string("prepare") + (info->m_bDirect ? " direct" : "") + (info->m_bPreview ? " preview" : ""));
        // Set before DoPreparePrinting, which opens the dialog, so that the dialog can offer the
        // right last page.
        info->SetMaxPage(pages);
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(win::CDC*, win::CPrintInfo*) override { m_steps.push_back("begin"); }
    void OnPrepareDC(win::CDC* dc, win::CPrintInfo* info) override
    {
        win::CView::OnPrepareDC(dc, info);
        m_steps.push_back("dc " + std::to_string(info->m_nCurPage));
        // 0.1 mm units, y downwards.
        dc->SetMapMode(MM_ANISOTROPIC);
        // 254 units of 0.1 mm are one inch, and the viewport extent is one inch in dots. At 96
        // dots per inch, 254 units become 96 pixels; at 600 they become 600 dots. The square
        // therefore has the same size on paper and in the preview.
        dc->SetWindowExt(254, 254);
        dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    }
    void OnPrint(win::CDC* dc, win::CPrintInfo* info) override
    {
        m_steps.push_back("print " + std::to_string(info->m_nCurPage));
        previewSeen = dc->IsPreview() != FALSE;
        // The last two numbers before the colour are width and height, so the square runs from 100
        // to 354 units, or 10 mm to 35.4 mm, both ways.
        dc->FillSolidRect(100, 100, 254, 254, RGB(0, 0, 0));
    }
    void OnEndPrinting(win::CDC*, win::CPrintInfo*) override { m_steps.push_back("end"); }
    void OnEndPrintPreview(win::CDC* dc, win::CPrintInfo* info) override
    {
        // Noted before the base call, so steps that the base class sets off land after it in the
        // list.
        m_steps.push_back("end preview");
        win::CView::OnEndPrintPreview(dc, info);
    }

private:
    std::vector<std::string>& m_steps;
};

class ViewPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what earlier tests left on the testing side, so that the dialog counts start from
        // nothing.
        win::testing::Reset();
        win::ApplicationDevMode().dmOrientation = DMORIENT_PORTRAIT;
        view = new PrintingView(steps);
        ASSERT_TRUE(view->Create("view", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 300, 200 }, nullptr));
    }
    void TearDown() override
    {
        // An open preview goes first, because closing it still calls the view's end steps, and the
        // view has to exist for them.
        if (win::CWnd* open = win::testing::OpenPrintPreview())
            open->DestroyWindow();
        // The view was made with new and is ended through DestroyWindow, not with delete.
        view->DestroyWindow();
        win::ApplicationDevMode().dmOrientation = DMORIENT_PORTRAIT;
    }

    // Filled by the view through its reference; TearDown ends the view before this member is
    // destroyed.
    std::vector<std::string> steps;
    PrintingView* view = nullptr;
    const std::string output = zmotest::TestFolder() + "/view.pdf";
};

TEST_F(ViewPrinting, PrintDialogJobRunsTheStepsForEveryPageIntoTheChosenFile)
{
    view->pages = 2;
    // In order: accepted, from page 0, to page 0, not to a file, and the output path. With the
    // range left at 0 and 0, both pages are still printed.
    win::testing::AnswerNextPrintDialog(win::testing::PrintDialogAnswer(true, 0, 0, false, output));
    view->OnFilePrint();
    ASSERT_EQ(1u, win::testing::PrintDialogs().size());
    EXPECT_EQ(2, win::testing::PrintDialogs()[0].maxPage);
    // Each page is prepared twice, as in MFC: once before the page starts and again after, because
    // starting a page resets the context's attributes. Without the second call the square would be
    // drawn in the wrong scale.
    EXPECT_EQ(
        (std::vector<std::string> { "prepare", "begin", "dc 1", "dc 1", "print 1", "dc 2", "dc 2", "print 2", "end" }),
        steps);
    EXPECT_FALSE(view->previewSeen);
    EXPECT_EQ(2, zmotest::PdfPageCount(output));
}

TEST_F(ViewPrinting, CancelledDialogPrintsNothing)
{
    win::testing::AnswerNextPrintDialog(win::testing::PrintDialogAnswer(false, 0, 0, false, output));
    view->OnFilePrint();
    // The dialog belongs to the prepare step, so a cancel stops the job before begin, and no end
    // step follows.
    EXPECT_EQ(std::vector<std::string> { "prepare" }, steps);
    EXPECT_FALSE(win::FileExists(output));
}

TEST_F(ViewPrinting, DirectPrintAsksNothingAndWritesThePrintersPortInTheDefaultsOrientation)
{
    struct Case {
        short orientation;
        double width;
        double height;
    };
    // Sizes are in points, 72 to the inch: 297 mm / 25.4 * 72 = 841.9 and 210 mm / 25.4 * 72 =
    // 595.3.
    for (const Case c : { Case { DMORIENT_LANDSCAPE, 841.9, 595.3 }, Case { DMORIENT_PORTRAIT, 595.3, 841.9 } }) {
        // Both rounds use the same view and list, so the steps of the first must not show up in
        // the second.
        steps.clear();
        win::ApplicationDevMode().dmOrientation = c.orientation;
        view->OnFilePrintDirect();
        EXPECT_TRUE(win::testing::PrintDialogs().empty());
        EXPECT_TRUE(win::testing::Unanswered().empty());
        EXPECT_EQ((std::vector<std::string> { "prepare direct", "begin", "dc 1", "dc 1", "print 1", "end" }), steps);
        const std::string port = win::DefaultPrinterPort();
        EXPECT_EQ(1, zmotest::PdfPageCount(port));
        const zmotest::PdfSize box = zmotest::PdfMediaBox(port);
        EXPECT_NEAR(c.width, box.width, 1);
        EXPECT_NEAR(c.height, box.height, 1);
    }
}

TEST_F(ViewPrinting, PreviewShowsThePrintedPageUntilItIsClosed)
{
    win::ApplicationDevMode().dmOrientation = DMORIENT_LANDSCAPE;
    view->OnFilePrintPreview();
    ASSERT_NE(nullptr, win::testing::OpenPrintPreview());
    EXPECT_TRUE(win::testing::PrintDialogs().empty()) << "a preview asks for no printer";
    // The preview prepares its page once, where a print job does so twice, and no end step is
    // noted while the window is open.
    EXPECT_EQ((std::vector<std::string> { "prepare preview", "begin", "dc 1", "print 1" }), steps);
    EXPECT_TRUE(view->previewSeen);
    const win::Image page = win::testing::PrintPreviewPage();
    // 297 mm * 96 / 25.4 = 1122.5, rounded to 1123; the height is 210 mm * 96 / 25.4 = 793.7,
    // rounded to 794.
    EXPECT_EQ(1123, page.Width()) << "A4 landscape at the screen's 96 dots per inch";
    EXPECT_EQ(794, page.Height());
    // 10 mm to 35.4 mm: pixels 38 to 133.
    EXPECT_EQ(RGB(255, 255, 255), page.GetPixel(36, 60));
    EXPECT_EQ(RGB(0, 0, 0), page.GetPixel(39, 39));
    EXPECT_EQ(RGB(0, 0, 0), page.GetPixel(132, 132));
    EXPECT_EQ(RGB(255, 255, 255), page.GetPixel(135, 60));
    EXPECT_EQ(RGB(255, 255, 255), page.GetPixel(60, 135));

    // Asked for while the first preview is still open: no step may be added to the four already
    // noted.
    view->OnFilePrintPreview();
    EXPECT_EQ(4u, steps.size()) << "one preview at a time";

    ASSERT_TRUE(win::testing::ClickPreviewClose());
    EXPECT_EQ(nullptr, win::testing::OpenPrintPreview());
    EXPECT_EQ(
        (std::vector<std::string> { "prepare preview", "begin", "dc 1", "print 1", "end preview", "end" }), steps);
    EXPECT_FALSE(win::FileExists(win::DefaultPrinterPort())) << "a preview prints nothing";
}

TEST_F(ViewPrinting, PreviewWindowShowsTheWholePageScaledOnAGreySurround)
{
    win::ApplicationDevMode().dmOrientation = DMORIENT_LANDSCAPE;
    view->OnFilePrintPreview();
    win::CWnd* preview = win::testing::OpenPrintPreview();
    ASSERT_NE(nullptr, preview);
    preview->UpdateWindow();
    const win::Image shown = win::testing::RenderWindow(*preview);
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_EQ(RGB(128, 128, 128), shown.GetPixel(2, shown.Height() / 2));
    EXPECT_EQ(RGB(255, 255, 255), shown.GetPixel(shown.Width() / 2, shown.Height() / 2)) << "the page's middle";
    // Below the buttons, whose texts are black too.
    RECT button;
    // The button is a child of the preview window; its lower edge, turned into client coordinates,
    // marks where the search for black may begin.
    ASSERT_NE(nullptr, preview->GetDlgItem(int(AFX_ID_PREVIEW_CLOSE)));
    preview->GetDlgItem(int(AFX_ID_PREVIEW_CLOSE))->GetWindowRect(&button);
    preview->ScreenToClient(&button);
    // Starts inside out, so the first black pixel sets all four edges and later ones only widen
    // the box. If no pixel is black, left stays at the image width and right at -1, and the check
    // after the loops fails.
    RECT black { shown.Width(), shown.Height(), -1, -1 };
    for (int y = button.bottom + 1; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            if (shown.GetPixel(x, y) != RGB(0, 0, 0))
                continue;
            black = RECT { std::min<LONG>(black.left, x), std::min<LONG>(black.top, y), std::max<LONG>(black.right, x),
                std::max<LONG>(black.bottom, y) };
        }
    }
    ASSERT_LT(black.left, black.right);
    // The square takes 25.4 of the page's 297 mm, under a tenth of its width. A box wider than
    // half the window would mean that some other black line was caught.
    EXPECT_LT(black.right - black.left, shown.Width() / 2) << "the square, not the border";
    EXPECT_NEAR(black.right - black.left, black.bottom - black.top, 2) << "scaled alike in x and y";
}

TEST_F(ViewPrinting, PrintButtonOfThePreviewClosesItAndPrintsThroughTheDialog)
{
    view->OnFilePrintPreview();
    // Drops the steps of opening the preview, so the list starts with what the click causes.
    steps.clear();
    // Queued before the click, because the click runs the dialog before it returns.
    win::testing::AnswerNextPrintDialog(win::testing::PrintDialogAnswer(true, 0, 0, false, output));
    ASSERT_TRUE(win::testing::ClickPreviewPrint());
    EXPECT_EQ(nullptr, win::testing::OpenPrintPreview());
    // The preview ends completely before the print job prepares, so the two never overlap in the
    // view.
    EXPECT_EQ((std::vector<std::string> { "end preview", "end", "prepare", "begin", "dc 1", "dc 1", "print 1", "end" }),
        steps);
    EXPECT_EQ(1, zmotest::PdfPageCount(output));
}

TEST_F(ViewPrinting, ClosingThePreviewWindowEndsThePreview)
{
    view->OnFilePrintPreview();
    win::CWnd* preview = win::testing::OpenPrintPreview();
    ASSERT_NE(nullptr, preview);
    // Sent, not posted: the close is handled by the time the call returns, and the result can be
    // checked at once.
    preview->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, win::testing::OpenPrintPreview());
    EXPECT_EQ("end", steps.back());
}

TEST(CPreviewDC, AnswersAsAPrinterOfThePaperAndDrawsOnItsPage)
{
    win::DEVMODE mode;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    win::CPreviewDC dc(mode);
    // True from construction, with no StartDoc, whereas a CPrinterDC says it isn't printing until
    // its job starts.
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_TRUE(dc.IsPreview());
    EXPECT_EQ(DT_RASPRINTER, dc.GetDeviceCaps(TECHNOLOGY));
    EXPECT_EQ(210, dc.GetDeviceCaps(HORZSIZE));
    EXPECT_EQ(297, dc.GetDeviceCaps(VERTSIZE));
    EXPECT_EQ(794, dc.GetDeviceCaps(HORZRES));
    EXPECT_EQ(1123, dc.GetDeviceCaps(VERTRES));
    EXPECT_EQ(96, dc.GetDeviceCaps(LOGPIXELSX));
    win::CDC borrowed;
    borrowed.Attach(&dc);
    EXPECT_TRUE(borrowed.IsPreview()) << "a context drawing on the preview's previews";
    // Detached before dc is used further, which ends the borrowing.
    borrowed.Detach();

    dc.SetMapMode(MM_LOMETRIC);
    // In MM_LOMETRIC a unit is 0.1 mm and y grows upwards, so the height of -100 reaches down the
    // page. The square covers about 38 pixels each way, and pixel (2, 2) lies inside it.
    dc.FillSolidRect(0, 0, 100, -100, RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPage().GetPixel(2, 2));
    dc.StartPage();
    // StartPage drops the mapping mode as well as the drawing, which is why a view has to set its
    // mapping again for a page started this way.
    EXPECT_EQ(MM_TEXT, dc.GetMapMode());
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPage().GetPixel(2, 2)) << "each page starts blank";
}

} // namespace
