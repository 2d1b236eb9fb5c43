#pragma once
// The application's printer: one PDF printer whose port is the file it
// writes, and its device settings (paper, orientation, colour) that every
// print dialog of the program starts from and that callers may change.

#include "win/kernel/WinTypes.h"

#include <string>

constexpr short DMPAPER_A4 = 9;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMCOLOR_MONOCHROME = 1;
constexpr short DMCOLOR_COLOR = 2;

namespace win {

struct DEVMODE {
    std::string dmDeviceName;
    short dmPaperSize = DMPAPER_A4;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmColor = DMCOLOR_COLOR;
};

struct PRINTDLG;

// The printer's name as the dialogs show it.
const std::string& PdfPrinterName();
// The file the printer writes when nobody names another: "Output.pdf" in the home folder.
std::string DefaultPrinterPort();

// The application's settings, changed in place by the caller (hDevMode).
DEVMODE& ApplicationDevMode();
// Fills the device settings and the printer's names; FALSE when there is no printer.
BOOL GetPrinterDeviceDefaults(PRINTDLG* pd);

// The paper in millimetres as the settings turn it (A4 is the printer's only paper).
void PaperSizeMillimetres(const DEVMODE& mode, double& width, double& height);

} // namespace win
