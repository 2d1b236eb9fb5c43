/*
 * Drives the printer context through whole jobs that end in PDF files, then reads the files back
 * for page count and title. A job runs StartDoc, then StartPage and EndPage for each page, then
 * EndDoc, or AbortDoc to drop it. Device measures are checked before and during a job. The abort
 * procedure shares two globals with its test: one counts the calls, the other sets the answer.
 */
#include "win/printing/CPrinterDC.h"

#include "support/PdfFile.h"
#include "support/TestEnvironment.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

namespace {

// Globals, because the abort procedure is a plain function whose parameters carry no pointer to
// test data.
int g_abortCalls = 0;
BOOL g_abortAnswer = TRUE;

BOOL CountingAbortProc(win::CDC*, int)
{
    ++g_abortCalls;
    return g_abortAnswer;
}

win::DEVMODE Mode(short orientation)
{
    win::DEVMODE mode;
    mode.dmOrientation = orientation;
    return mode;
}

TEST(CPrinterDC, PageOfTheDeviceSettingsIsKnownBeforeTheJobStarts)
{
    struct Case {
        short orientation;
        int widthMm;
        int heightMm;
    };
    for (const Case c : { Case { DMORIENT_PORTRAIT, 210, 297 }, Case { DMORIENT_LANDSCAPE, 297, 210 } }) {
        const win::CPrinterDC dc(Mode(c.orientation), "PDF", zmotest::TestFolder() + "/out.pdf");
        EXPECT_TRUE(dc.IsPrinting() == FALSE) << "no job yet";
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), c.widthMm);
        EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), c.heightMm);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
        // Example: 210 mm at 600 dots per inch is 210 * 600 / 25.4 = 4960.6 dots. The tolerance of
        // 1 accepts 4960 as well as 4961.
        EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), c.widthMm * 600 / 25.4, 1);
        EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), c.heightMm * 600 / 25.4, 1);
    }
}

TEST(CPrinterDC, JobWritesItsPagesToThePortOrToTheNamedOutput)
{
    const std::string port = zmotest::TestFolder() + "/port.pdf";
    const std::string output = zmotest::TestFolder() + "/Output.prn";
    // The empty name comes first and sends the job to the port; the second run names its own
    // output, which wins over the port.
    for (const std::string& named : { std::string(), output }) {
        win::CPrinterDC dc(Mode(DMORIENT_PORTRAIT), "PDF", port);
        const win::DOCINFO info { "アラーム履歴印刷", named };
        ASSERT_GT(dc.StartDoc(&info), 0);
        const std::string written = named.empty() ? port : output;
        EXPECT_EQ(dc.GetOutputPath(), written);
        EXPECT_EQ(dc.GetDocName(), "アラーム履歴印刷");
        EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 297) << "the open document answers as the settings did";
        for (int page = 0; page < 3; ++page) {
            ASSERT_GT(dc.StartPage(), 0);
            dc.TextOut(10, 10, "x");
            ASSERT_GT(dc.EndPage(), 0);
        }
        ASSERT_GT(dc.EndDoc(), 0);
        EXPECT_EQ(zmotest::PdfPageCount(written), 3);
        EXPECT_EQ(zmotest::PdfTitle(written),
            "\xE3\x82\xA2\xE3\x83\xA9\xE3\x83\xBC\xE3\x83\xA0\xE5\xB1\xA5\xE6\xAD\xB4"
            "\xE5\x8D\xB0\xE5\x88\xB7");
    }
}

TEST(CPrinterDC, AbortProcedureRunsAfterEveryPageAndCanStopTheJob)
{
    const std::string port = zmotest::TestFolder() + "/port.pdf";
    win::CPrinterDC dc(Mode(DMORIENT_PORTRAIT), "PDF", port);
    dc.SetAbortProc(CountingAbortProc);
    const win::DOCINFO info { "job", "" };
    ASSERT_GT(dc.StartDoc(&info), 0);
    // Cleared only after StartDoc, so the counts below cover the pages alone.
    g_abortCalls = 0;
    g_abortAnswer = TRUE;
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_EQ(g_abortCalls, 0) << "not while the page is drawn";
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_EQ(g_abortCalls, 1);
    g_abortAnswer = FALSE;
    ASSERT_GT(dc.StartPage(), 0);
    // The procedure answers FALSE after this page, and EndPage passes that on as SP_APPABORT. The
    // job is then dropped with AbortDoc, after which the port file must not exist.
    EXPECT_EQ(dc.EndPage(), SP_APPABORT);
    EXPECT_GT(dc.AbortDoc(), 0);
    EXPECT_FALSE(win::FileExists(port)) << "an aborted job leaves no file";
}

TEST(CPrinterDC, OutputThatCannotBeWrittenFailsTheStart)
{
    win::CPrinterDC dc(Mode(DMORIENT_PORTRAIT), "PDF", zmotest::TestFolder() + "/no/such/folder/port.pdf");
    const win::DOCINFO info { "job", "" };
    EXPECT_EQ(dc.StartDoc(&info), win::SP_ERROR);
    EXPECT_EQ(dc.StartDoc(nullptr), win::SP_ERROR);
    // No job was opened by the two failed starts, so a page can't be started either.
    EXPECT_EQ(dc.StartPage(), win::SP_ERROR);
}

} // namespace
