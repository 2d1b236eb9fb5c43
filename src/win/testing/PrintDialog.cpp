#include "win/testing/PrintDialog.h"

#include "win/kernel/DialogResults.h"
#include "win/printing/CPrintDialog.h"
#include "win/testing.h"

#include <cstdio>

namespace win::testing {
namespace {

std::vector<PrintDialogRecord>& PrintDialogRecords()
{
    static std::vector<PrintDialogRecord> records;
    return records;
}

} // namespace

void AnswerNextPrintDialog(const PrintDialogAnswer& answer)
{
    ScriptNextDialog([answer](CDialog& dialog) {
        auto* print = dynamic_cast<CPrintDialog*>(&dialog);
        if (print == nullptr) {
            std::fprintf(stderr, "testing: dialog %u is not the print dialog\n", dialog.GetTemplate().id);
            Click(dialog, IDCANCEL);
            return;
        }
        const PRINTDLG& pd = print->m_pd;
        PrintDialogRecords().push_back({ pd.nMinPage, pd.nMaxPage, pd.nFromPage, pd.nToPage, GetText(dialog, IDC_PRINTER_NAME),
            GetText(dialog, IDC_PRINTER_FILE) });
        if (!answer.ok) {
            Click(dialog, IDCANCEL);
            return;
        }
        if (answer.fromPage > 0) {
            Click(dialog, IDC_PRINT_PAGES);
            SetText(dialog, IDC_PRINT_FROM, std::to_string(answer.fromPage));
            SetText(dialog, IDC_PRINT_TO, std::to_string(answer.toPage));
        } else
            Click(dialog, IDC_PRINT_ALL);
        SetCheck(dialog, IDC_PRINT_TO_FILE, answer.printToFile);
        if (!answer.printerFile.empty())
            SetText(dialog, IDC_PRINTER_FILE, answer.printerFile);
        Click(dialog, IDOK);
    });
}

const std::vector<PrintDialogRecord>& PrintDialogs()
{
    return PrintDialogRecords();
}

void ClearPrintDialogs()
{
    PrintDialogRecords().clear();
}

} // namespace win::testing
