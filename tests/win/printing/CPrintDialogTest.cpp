/*
 * Runs the print dialog without a user: a test queues an answer, DoModal consumes it, and the
 * dialog's getters and printer context are then checked. The testing side also records what the
 * dialog offered and which dialogs found no answer. An answer has to be queued before DoModal,
 * since the call gives its result at once. Job supplies the same five-page request to each test.
 */
#include "win/printing/CPrintDialog.h"

#include "support/TestEnvironment.h"
#include "win/kernel/DialogResults.h"
#include "win/printing/CPrinterDC.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

// The dialog as a print job asks for it: pages 1 to 5 offered, a device context wanted.
struct Job {
    Job()
    {
        dialog.m_pd.nMinPage = 1;
        dialog.m_pd.nMaxPage = 5;
        dialog.m_pd.nFromPage = 1;
        dialog.m_pd.nToPage = 5;
        // Added to the flags given at construction; the tests then expect GetPrinterDC to give a
        // context after IDOK.
        dialog.m_pd.Flags |= PD_RETURNDC;
    }

    win::CPrintDialog dialog { PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION };
};

TEST(CPrintDialog, OffersThePdfPrinterAndItsFileAndGivesItsDeviceContext)
{
    Job job;
    // An empty answer accepts the dialog as offered: DoModal gives IDOK, PrintAll holds and the
    // range stays 1 to 5.
    win::testing::AnswerNextPrintDialog({});
    ASSERT_EQ(job.dialog.DoModal(), IDOK);
    ASSERT_EQ(win::testing::PrintDialogs().size(), 1u);
    const win::testing::PrintDialogRecord& offered = win::testing::PrintDialogs()[0];
    EXPECT_EQ(offered.printer, "PDF");
    EXPECT_EQ(offered.printerFile, zmotest::TestFolder() + "/Output.pdf") << "the home folder's Output.pdf";
    EXPECT_EQ(offered.minPage, 1);
    EXPECT_EQ(offered.maxPage, 5);
    EXPECT_TRUE(job.dialog.PrintAll());
    EXPECT_FALSE(job.dialog.PrintToFile());
    EXPECT_EQ(job.dialog.m_pd.nFromPage, 1) << "all pages leave the preset range";
    EXPECT_EQ(job.dialog.m_pd.nToPage, 5);
    ASSERT_NE(job.dialog.GetPrinterDC(), nullptr);
    EXPECT_EQ(job.dialog.GetPrinterDC()->GetPortName(), zmotest::TestFolder() + "/Output.pdf");
    EXPECT_EQ(job.dialog.GetPrinterDC()->GetDeviceName(), "PDF");
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST(CPrintDialog, GivesTheChosenRangeFileAndPrintToFile)
{
    Job job;
    const std::string file = zmotest::TestFolder() + "/履歴.pdf";
    // In order: accepted, from page 2, to page 3, print to file, and the file, which replaces the
    // printer's own port.
    win::testing::AnswerNextPrintDialog({ true, 2, 3, true, file });
    ASSERT_EQ(job.dialog.DoModal(), IDOK);
    EXPECT_TRUE(job.dialog.PrintRange());
    EXPECT_EQ(job.dialog.GetFromPage(), 2);
    EXPECT_EQ(job.dialog.GetToPage(), 3);
    EXPECT_TRUE(job.dialog.PrintToFile());
    EXPECT_EQ(job.dialog.GetPortName(), file);
    EXPECT_EQ(job.dialog.GetPrinterDC()->GetPortName(), file);
}

TEST(CPrintDialog, DeviceContextTakesTheApplicationsSettings)
{
    // Set before DoModal, because the context takes its orientation from these shared settings.
    // Landscape puts the 297 mm side of A4 across the page, so HORZSIZE gives 297.
    win::ApplicationDevMode().dmOrientation = DMORIENT_LANDSCAPE;
    Job job;
    win::testing::AnswerNextPrintDialog({});
    ASSERT_EQ(job.dialog.DoModal(), IDOK);
    EXPECT_EQ(job.dialog.GetPrinterDC()->GetDeviceCaps(HORZSIZE), 297);
    EXPECT_EQ(job.dialog.GetPrinterDC()->GetDevMode().dmOrientation, DMORIENT_LANDSCAPE);
}

TEST(CPrintDialog, CancelledOrUnansweredGivesNoDeviceContext)
{
    Job cancelled;
    win::testing::AnswerNextPrintDialog({ false });
    EXPECT_EQ(cancelled.dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.dialog.GetPrinterDC(), nullptr);
    EXPECT_TRUE(win::testing::Unanswered().empty());

    // Nothing is queued for this second dialog. It ends as cancelled and is counted in Unanswered,
    // unlike the first, whose refusal was a queued answer.
    Job unanswered;
    EXPECT_EQ(unanswered.dialog.DoModal(), IDCANCEL) << "offscreen nobody answers: it never waits";
    EXPECT_EQ(unanswered.dialog.GetPrinterDC(), nullptr);
    EXPECT_EQ(win::testing::Unanswered().size(), 1u);
}

} // namespace
