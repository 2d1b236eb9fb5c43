#pragma once
// Scripted answers for the print dialog, with a record of what each one
// offered. An unscripted print dialog behaves as every unscripted dialog:
// where no user can answer it is recorded as unanswered and cancelled.

#include <string>
#include <utility>
#include <vector>

namespace win::testing {

struct PrintDialogAnswer {
    PrintDialogAnswer(bool ok = true, int fromPage = 0, int toPage = 0, bool printToFile = false,
        std::string printerFile = std::string())
        : ok(ok)
        , fromPage(fromPage)
        , toPage(toPage)
        , printToFile(printToFile)
        , printerFile(std::move(printerFile))
    {
    }

    bool ok = true;
    // 0: all pages; otherwise the pages fromPage to toPage.
    int fromPage = 0;
    int toPage = 0;
    bool printToFile = false;
    // The PDF printer's output file; empty keeps the one offered.
    std::string printerFile;
};

struct PrintDialogRecord {
    int minPage = 0;
    int maxPage = 0;
    int fromPage = 0;
    int toPage = 0;
    std::string printer;
    std::string printerFile;
};

// Answers the next modal dialog, which is to be the print dialog.
void AnswerNextPrintDialog(const PrintDialogAnswer& answer);
const std::vector<PrintDialogRecord>& PrintDialogs();
// Forgets the records (win::testing::Reset does it too).
void ClearPrintDialogs();

} // namespace win::testing
