#include "ui/controls/CTextFilePrint.h"

#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "support/PdfFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/controls/CPrintingDlg.h"
#include "win/dialogs/CDialog.h"
#include "win/dialogs/CFileDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowStyles.h"
#include "win/printing/CPrintInfo.h"
#include "win/printing/PrinterDefaults.h"
#include "win/testing.h"
#include "win/text/Cp932.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using win::testing::PrintDialogAnswer;

// The printer with a look at each printed page.
class ObservedPrint : public CTextFilePrint {
public:
    using CTextFilePrint::CTextFilePrint;

    void OnPrint(win::CDC* dc, win::CPrintInfo* info) override
    {
        CTextFilePrint::OnPrint(dc, info);
        ++printed;
        rectDraw = info->m_rectDraw;
        if (afterPage)
            afterPage(info->m_nCurPage);
    }

    void OnEndPrinting(win::CDC* dc, win::CPrintInfo* info) override
    {
        CTextFilePrint::OnEndPrinting(dc, info);
        ++ended;
    }

    std::function<void(UINT page)> afterPage;
    int printed = 0;
    int ended = 0;
    RECT rectDraw {};
};

class TextFilePrinting : public ::testing::Test {
protected:
    // A case may choose another default face; the cases that run after it expect the one found here.
    void TearDown() override { SetDefaultFontFace(defaultFace); }

    // Lines "行 1", "行 2" ... ended by CR LF, as the history dialogs write them.
    std::string WriteLines(int count)
    {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += Line(i) + "\r\n";
        WriteFileBytes(path, text);
        return path;
    }

    static std::string Line(int number) { return FormatText("行 %d", number); }

    static std::vector<std::string> Lines(int first, int last)
    {
        std::vector<std::string> lines;
        for (int i = first; i <= last; ++i)
            lines.push_back(Line(i));
        return lines;
    }

    // Prints with the print dialog answered; the texts drawn per page of the document.
    std::vector<std::vector<std::string>> PrintAnswered(
        CTextFilePrint& printer, const PrintDialogAnswer& answer, const std::string& title = "アラーム履歴印刷")
    {
        recorder.Clear();
        win::testing::AnswerNextPrintDialog(answer);
        printer.Print(nullptr, title);
        std::vector<std::vector<std::string>> pages;
        for (const win::testing::DrawnText& drawn : recorder.Texts()) {
            EXPECT_TRUE(drawn.printing);
            if (drawn.page > static_cast<int>(pages.size()))
                pages.resize(static_cast<std::size_t>(drawn.page));
            pages[static_cast<std::size_t>(drawn.page - 1)].push_back(drawn.text);
        }
        return pages;
    }

    std::string path = zmotest::TestFolder() + "/history.txt";
    std::string pdf = zmotest::TestFolder() + "/Output.pdf";
    win::testing::TextRecorder recorder;
    std::string defaultFace = GetDefaultFontFace();
};

TEST_F(TextFilePrinting, PagesFollowTheLineCount)
{
    struct Case {
        int lines;
        int pages;
        int linesOnLastPage;
    };
    for (const Case c : { Case { 116, 2, 58 }, Case { 117, 3, 1 }, Case { 58, 1, 58 }, Case { 0, 1, 0 } }) {
        SCOPED_TRACE(c.lines);
        CTextFilePrint printer(WriteLines(c.lines), 58, FALSE);
        const auto pages = PrintAnswered(printer, {});
        EXPECT_EQ(zmotest::PdfPageCount(pdf), c.pages) << "an empty file prints one empty page";
        if (c.lines == 0) {
            EXPECT_TRUE(pages.empty());
            continue;
        }
        ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
        EXPECT_EQ(pages[0], Lines(1, std::min(c.lines, 58))) << "each line without its line end";
        EXPECT_EQ(pages.back(), Lines(c.lines - c.linesOnLastPage + 1, c.lines));
        ASSERT_FALSE(win::testing::PrintDialogs().empty());
        EXPECT_EQ(win::testing::PrintDialogs().back().maxPage, c.pages);
        EXPECT_EQ(win::testing::PrintDialogs().back().toPage, c.pages);
        win::DeleteFile(pdf);
    }
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(TextFilePrinting, ChosenPagesPrintTheirLinesInTheChosenOrder)
{
    struct Case {
        int from;
        int to;
        std::vector<int> pages;
    };
    const Case cases[] = {
        { 2, 3, { 2, 3 } },
        { 3, 2, { 3, 2 } },
        { 5, 9, { 5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to);
        CTextFilePrint printer(WriteLines(290), 58, FALSE);
        const auto pages = PrintAnswered(printer, { true, c.from, c.to });
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i], Lines((c.pages[i] - 1) * 58 + 1, c.pages[i] * 58));
        EXPECT_EQ(zmotest::PdfPageCount(pdf), static_cast<int>(c.pages.size()));
    }
}

TEST_F(TextFilePrinting, PagesTwoToThreeOfALongerFileAreItsLines59To174)
{
    CTextFilePrint printer(WriteLines(300), 58, FALSE);
    const auto pages = PrintAnswered(printer, { true, 2, 3 });
    std::vector<std::string> printed;
    for (const auto& page : pages)
        printed.insert(printed.end(), page.begin(), page.end());
    EXPECT_EQ(printed, Lines(59, 174));
    EXPECT_EQ(zmotest::PdfPageCount(pdf), 2);
}

TEST_F(TextFilePrinting, ALineLongerThanTheBufferPrintsAsTwoLines)
{
    WriteFileBytes(path, std::string(1500, 'a') + "\n");
    CTextFilePrint printer(path, 1, FALSE);
    const auto pages = PrintAnswered(printer, {});
    ASSERT_EQ(pages.size(), 2u) << "the page count includes both pieces";
    EXPECT_EQ(pages[0], std::vector<std::string> { std::string(1021, 'a') });
    EXPECT_EQ(pages[1], std::vector<std::string> { std::string(478, 'a') });
    EXPECT_EQ(zmotest::PdfPageCount(pdf), 2);
}

TEST_F(TextFilePrinting, LinesPerPageBelowOneCountAsOne)
{
    for (int linesPerPage : { 0, -5 }) {
        CTextFilePrint printer(WriteLines(3), linesPerPage, FALSE);
        const auto pages = PrintAnswered(printer, {});
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_EQ(pages[2], Lines(3, 3));
    }
}

TEST_F(TextFilePrinting, LinesStandAtTheirPlacesInTheFixedPitchDefaultFace)
{
    SetDefaultFontFace("ＭＳ 明朝");
    struct Case {
        BOOL landscape;
        short orientation;
        int lineHeight;
    };
    // Portrait: (297 mm x 10 - 200) / 58 = 47; landscape: (2100 - 200) / 58 = 32, raised to 40.
    for (const Case c : { Case { FALSE, DMORIENT_PORTRAIT, 47 }, Case { TRUE, DMORIENT_LANDSCAPE, 40 } }) {
        ObservedPrint printer(WriteLines(3), 58, c.landscape);
        PrintAnswered(printer, {});
        EXPECT_EQ(win::ApplicationDevMode().dmOrientation, c.orientation);
        EXPECT_EQ(win::ApplicationDevMode().dmPaperSize, DMPAPER_A4);
        EXPECT_EQ(win::ApplicationDevMode().dmColor, DMCOLOR_COLOR);
        const std::vector<win::testing::DrawnText> texts = recorder.Texts();
        ASSERT_EQ(texts.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i].x, 100);
            EXPECT_EQ(texts[i].y, 100 + i * c.lineHeight);
            EXPECT_EQ(texts[i].font.lfHeight, c.lineHeight - 10);
            EXPECT_EQ(texts[i].font.lfPitchAndFamily & 0x03, FIXED_PITCH);
            EXPECT_STREQ(texts[i].font.lfFaceName, "ＭＳ 明朝");
        }
        // The page in 0.1 mm with y growing downwards.
        const bool portrait = c.orientation == DMORIENT_PORTRAIT;
        EXPECT_EQ(printer.rectDraw.left, 0);
        EXPECT_EQ(printer.rectDraw.top, 0);
        EXPECT_NEAR(printer.rectDraw.right, portrait ? 2100 : 2970, 2);
        EXPECT_NEAR(printer.rectDraw.bottom, portrait ? 2970 : 2100, 2);
    }
}

TEST_F(TextFilePrinting, JobNameIsCutWithin31BytesAtACharacterBoundary)
{
    const std::string kanji = "測";
    auto repeat = [](const std::string& text, int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += text;
        return out;
    };
    struct Case {
        std::string title;
        std::string job;
    };
    const Case cases[] = {
        { "A" + repeat(kanji, 20), "A" + repeat(kanji, 15) },
        { repeat(kanji, 16), repeat(kanji, 15) },
        { "メッセージ履歴印刷", "メッセージ履歴印刷" },
    };
    for (const Case& c : cases) {
        ObservedPrint printer(WriteLines(1), 58, FALSE);
        std::string shown;
        printer.afterPage = [&shown](UINT) {
            if (win::CDialog* progress = win::testing::FindShownDialog(IDD_PRINTING))
                shown = progress->GetDlgItemText(IDC_PRINTING_DOCUMENT);
        };
        PrintAnswered(printer, {}, c.title);
        EXPECT_EQ(shown, c.job);
        EXPECT_EQ(zmotest::PdfTitle(pdf), win::Cp932ToUtf8(c.job));
    }
}

TEST_F(TextFilePrinting, ProgressWindowShowsTheJobWhileTheMainWindowIsDisabled)
{
    win::CWinApp app("ZmoMeasure");
    win::CWnd main;
    ASSERT_TRUE(main.Create("Main", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 400, 300 }, nullptr));
    app.m_pMainWnd = &main;
    ObservedPrint printer(WriteLines(70), 58, FALSE);
    std::vector<std::string> seen;
    printer.afterPage = [&](UINT) {
        win::CDialog* progress = win::testing::FindShownDialog(IDD_PRINTING);
        ASSERT_NE(progress, nullptr);
        EXPECT_FALSE(main.IsWindowEnabled());
        EXPECT_TRUE(progress->IsWindowEnabled()) << "its Cancel takes the user's click";
        seen.push_back(progress->GetWindowText());
        for (int id : { IDC_PRINTING_DOCUMENT, IDC_PRINTING_PRINTER, IDC_PRINTING_OUTPUT, IDC_PRINTING_PAGE })
            seen.push_back(progress->GetDlgItemText(id));
    };
    PrintAnswered(printer, {}, "メッセージ履歴印刷");
    const std::string output = pdf + " へ出力中";
    EXPECT_EQ(seen,
        (std::vector<std::string> { "ZmoMeasure", "メッセージ履歴印刷", "PDF", output, "ﾍﾟｰｼﾞ 1", "ZmoMeasure",
            "メッセージ履歴印刷", "PDF", output, "ﾍﾟｰｼﾞ 2" }));
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(win::testing::FindShownDialog(IDD_PRINTING), nullptr);
    EXPECT_EQ(printer.ended, 1);
}

TEST_F(TextFilePrinting, AMainWindowDisabledBeforeTheJobStaysDisabled)
{
    win::CWinApp app("ZmoMeasure");
    win::CWnd main;
    ASSERT_TRUE(main.Create("Main", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 400, 300 }, nullptr));
    app.m_pMainWnd = &main;
    main.EnableWindow(FALSE);
    CTextFilePrint printer(WriteLines(3), 58, FALSE);
    PrintAnswered(printer, {});
    EXPECT_EQ(zmotest::PdfPageCount(pdf), 1);
    EXPECT_FALSE(main.IsWindowEnabled()) << "whoever disabled it enables it";
}

TEST_F(TextFilePrinting, CancelDuringTheJobStopsWhenThePageHasEnded)
{
    ObservedPrint printer(WriteLines(200), 58, FALSE);
    printer.afterPage = [](UINT page) {
        // The user's click waits in the queue until the job lets messages through.
        if (page == 1)
            win::testing::FindShownDialog(IDD_PRINTING)->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    const auto pages = PrintAnswered(printer, {});
    ASSERT_EQ(pages.size(), 1u) << "no further page starts";
    EXPECT_EQ(pages[0], Lines(1, 58)) << "the current page is printed whole";
    EXPECT_EQ(printer.printed, 1);
    EXPECT_EQ(printer.ended, 1);
    EXPECT_FALSE(win::FileExists(pdf)) << "the aborted job leaves no file";
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(TextFilePrinting, CancelInThePrintOrFileDialogPrintsAndShowsNothing)
{
    ObservedPrint printer(WriteLines(10), 58, FALSE);
    PrintAnswered(printer, { false });
    win::testing::AnswerNextFileDialog(false);
    PrintAnswered(printer, { true, 0, 0, true });
    EXPECT_EQ(printer.printed, 0);
    EXPECT_EQ(printer.ended, 0) << "no job was begun";
    EXPECT_TRUE(recorder.Texts().empty());
    EXPECT_FALSE(win::FileExists(pdf));
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    EXPECT_TRUE(win::testing::Unanswered().empty());
    EXPECT_EQ(win::testing::FileDialogs().size(), 1u) << "the file dialog only when printing to a file";
}

TEST_F(TextFilePrinting, PrintingToAFileAsksForItAndWritesThere)
{
    using namespace std::string_literals;
    const std::string file = zmotest::TestFolder() + "/履歴.prn";
    win::testing::AnswerNextFileDialog(true, { file });
    ObservedPrint printer(WriteLines(60), 58, FALSE);
    std::string output;
    printer.afterPage = [&output](UINT) {
        output = win::testing::FindShownDialog(IDD_PRINTING)->GetDlgItemText(IDC_PRINTING_OUTPUT);
    };
    PrintAnswered(printer, { true, 0, 0, true });
    ASSERT_EQ(win::testing::FileDialogs().size(), 1u);
    const win::testing::FileDialogRecord& asked = win::testing::FileDialogs()[0];
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.title, "ファイルへ出力");
    EXPECT_EQ(asked.initialName, "Output.prn");
    EXPECT_EQ(asked.filter, "プリンタ ファイル (*.prn)\0*.prn\0すべてのファイル (*.*)\0*.*\0\0"s);
    EXPECT_EQ(asked.flags & (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    EXPECT_EQ(output, "履歴.prn へ");
    EXPECT_EQ(zmotest::PdfPageCount(win::Cp932ToUtf8(file)), 2);
    EXPECT_FALSE(win::FileExists(pdf)) << "not to the printer's own file";
}

TEST_F(TextFilePrinting, ADocumentThatCannotStartIsReported)
{
    win::CWinApp app("ZmoMeasure");
    win::CWnd main;
    ASSERT_TRUE(main.Create("Main", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 400, 300 }, nullptr));
    app.m_pMainWnd = &main;
    ObservedPrint printer(WriteLines(10), 58, FALSE);
    win::testing::AnswerNextMessageBox(IDOK);
    PrintAnswered(printer, { true, 0, 0, false, zmotest::TestFolder() + "/missing/out.pdf" });
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "印刷ジョブを開始できませんでした。");
    EXPECT_EQ(win::testing::MessageBoxes()[0].type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(printer.printed, 0);
    EXPECT_EQ(printer.ended, 1);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(win::testing::FindShownDialog(IDD_PRINTING), nullptr);
}

TEST_F(TextFilePrinting, AFileThatCannotBeOpenedPrintsNothing)
{
    CTextFilePrint printer(zmotest::TestFolder() + "/missing.txt", 58, FALSE);
    const auto pages = PrintAnswered(printer, {});
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(zmotest::PdfPageCount(pdf), 1) << "no lines: one empty page";
}

} // namespace
