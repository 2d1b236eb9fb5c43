#include "ui/controls/CPrint.h"

#include "support/PdfFile.h"
#include "support/TestEnvironment.h"
#include "ui/controls/CPrintingDlg.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CDC.h"
#include "win/printing/CPrintInfo.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

TEST(CPrint, DefaultPreparationGoesOnWhileThePageCountIsKnownOrOnTheFirstPage)
{
    struct Case {
        UINT maxPage;
        UINT page;
        BOOL goesOn;
    };
    const Case cases[] = { { 0xFFFF, 1, TRUE }, { 0xFFFF, 2, FALSE }, { 5, 3, TRUE }, { 5, 9, TRUE } };
    CPrint print;
    for (const Case& c : cases) {
        win::CPrintInfo info;
        info.SetMaxPage(c.maxPage);
        info.m_nCurPage = c.page;
        info.m_bContinuePrinting = !c.goesOn;
        print.OnPrepareDC(nullptr, &info);
        EXPECT_EQ(info.m_bContinuePrinting, c.goesOn) << c.maxPage << " " << c.page;
    }
    win::CPrintInfo info;
    EXPECT_TRUE(print.OnPreparePrinting(&info));
}

// Prints a marker per page; the page count stays unknown.
class UnknownLength : public CPrint {
public:
    BOOL OnPreparePrinting(win::CPrintInfo* info) override { return DoPreparePrinting(info); }

    void OnPrint(win::CDC* dc, win::CPrintInfo* info) override
    {
        dc->TextOut(0, 0, "page " + std::to_string(info->m_nCurPage));
    }
};

TEST(CPrint, UnknownPageCountPrintsTheFirstPageOnly)
{
    win::testing::TextRecorder recorder;
    win::testing::AnswerNextPrintDialog({});
    UnknownLength print;
    print.Print(nullptr, "job");
    ASSERT_EQ(recorder.Texts().size(), 1u);
    EXPECT_EQ(recorder.Texts()[0].text, "page 1");
    EXPECT_EQ(zmotest::PdfPageCount(zmotest::TestFolder() + "/Output.pdf"), 1);
}

TEST(CPrint, PreparationWithoutThePrintDialogPrintsNothing)
{
    win::testing::TextRecorder recorder;
    CPrint print;
    print.Print(nullptr, "job");
    EXPECT_TRUE(recorder.Texts().empty());
    EXPECT_TRUE(win::testing::Unanswered().empty());
    EXPECT_EQ(zmotest::PdfPageCount(zmotest::TestFolder() + "/Output.pdf"), -1);
}

TEST(CPrint, PreparationRaisesTheLastPageAndSetsThePageDescription)
{
    win::CPrintInfo info;
    info.SetMaxPage(0);
    win::testing::AnswerNextPrintDialog({});
    CPrint print;
    ASSERT_TRUE(print.DoPreparePrinting(&info));
    EXPECT_EQ(info.GetMaxPage(), 1u);
    ASSERT_EQ(win::testing::PrintDialogs().size(), 1u);
    EXPECT_EQ(win::testing::PrintDialogs()[0].fromPage, 1);
    EXPECT_EQ(win::testing::PrintDialogs()[0].toPage, 1);
    EXPECT_EQ(info.m_strPageDesc, "ﾍﾟｰｼﾞ %u\nﾍﾟｰｼﾞ %u-%u\n");

    win::CPrintInfo cancelled;
    win::testing::AnswerNextPrintDialog({ false });
    EXPECT_FALSE(print.DoPreparePrinting(&cancelled));
}

TEST(CPrintingDlg, MakingItClearsTheUserAbortAndCancelRaisesItAndHidesIt)
{
    CPrintingDlg::SetUserAbort(TRUE);
    CPrintingDlg dialog(nullptr);
    EXPECT_FALSE(CPrintingDlg::IsUserAbort());
    EXPECT_FALSE(dialog.IsWindowVisible()) << "shown by the job once its texts are set";
    EXPECT_TRUE(PrintAbortProc(nullptr, 0));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), "ｷｬﾝｾﾙ");
    win::testing::Click(dialog, IDCANCEL);
    EXPECT_TRUE(CPrintingDlg::IsUserAbort());
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_FALSE(PrintAbortProc(nullptr, 0));
}

TEST(PrintAbortProc, LetsWaitingMessagesThroughAndStopsWhenTheProgramEnds)
{
    CPrintingDlg dialog(nullptr);
    dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(win::PostMessage(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0));
    EXPECT_FALSE(PrintAbortProc(nullptr, 0)) << "the waiting Cancel is handled";
    EXPECT_FALSE(dialog.IsWindowVisible());

    CPrintingDlg again(nullptr);
    ASSERT_TRUE(win::PostMessage(again.GetSafeHwnd(), WM_NULL, 0, 0));
    win::PostQuitMessage(0);
    EXPECT_FALSE(PrintAbortProc(nullptr, 0));
    EXPECT_FALSE(CPrintingDlg::IsUserAbort()) << "not the user: the program ends";
}

} // namespace
