/*
 * Supplies the single printer's name, port and settings; the settings live in one static object
 * that GetPrinterDeviceDefaults hands out by pointer, so a change made through one dialog shows in
 * the next.
 */
#include "win/printing/PrinterDefaults.h"

#include "win/printing/CPrintDialog.h"
#include "win/text/Cp932.h"

#include <cstdlib>
#include <utility>

namespace win {

const std::string& PdfPrinterName()
{
    static const std::string name = "PDF";
    return name;
}

std::string DefaultPrinterPort()
{
    // An unset or empty HOME gives "./Output.pdf", in the current folder.
    const char* home = std::getenv("HOME");
    const std::string folder = home != nullptr && *home != '\0' ? Utf8ToCp932(home) : std::string(".");
    return folder + "/Output.pdf";
}

DEVMODE& ApplicationDevMode()
{
    static DEVMODE mode { PdfPrinterName() };
    return mode;
}

BOOL GetPrinterDeviceDefaults(PRINTDLG* pd)
{
    if (pd == nullptr)
        return FALSE;
    pd->hDevMode = &ApplicationDevMode();
    pd->deviceName = PdfPrinterName();
    // A port the caller has already chosen is kept.
    if (pd->portName.empty())
        pd->portName = DefaultPrinterPort();
    return TRUE;
}

void PaperSizeMillimetres(const DEVMODE& mode, double& width, double& height)
{
    width = 210.0;
    height = 297.0;
    // Landscape turns 210 x 297 into 297 x 210.
    if (mode.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(width, height);
}

} // namespace win
