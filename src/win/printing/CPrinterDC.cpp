/*
 * Adds a print job's data to a PDF document: the constructor sets the page from the device
 * settings, StartDoc picks the file, and EndPage asks the abort procedure whether to go on.
 */
#include "win/printing/CPrinterDC.h"

#include <cmath>

namespace win {
namespace {

constexpr int kPrinterDpi = 600;

// Millimetres to printer dots, rounded to the nearest: 210 mm is 210 * 600 / 25.4 = 4960.6, so
// 4961 dots.
int Dots(double millimetres)
{
    return static_cast<int>(std::lround(millimetres * kPrinterDpi / 25.4));
}

} // namespace

CPrinterDC::CPrinterDC(const DEVMODE& mode, const std::string& deviceName, const std::string& portName)
    : m_mode(mode)
    , m_deviceName(deviceName)
    , m_portName(portName)
{
    PaperSizeMillimetres(m_mode, m_widthMillimetres, m_heightMillimetres);
    SetPage(m_widthMillimetres, m_heightMillimetres, kPrinterDpi);
}

int CPrinterDC::SetAbortProc(ABORTPROC proc)
{
    m_abortProc = proc;
    return 1;
}

int CPrinterDC::StartDoc(const DOCINFO* info)
{
    if (info == nullptr)
        return SP_ERROR;
    m_docName = info->lpszDocName;
    // Kept in a member because GetOutputPath reports it after the job as well.
    m_outputPath = info->lpszOutput.empty() ? m_portName : info->lpszOutput;
    return CPdfDocument::StartDoc(m_outputPath, m_docName);
}

int CPrinterDC::EndPage()
{
    // The abort procedure is asked only about a page that ended well; an error goes back
    // unchanged. SP_APPABORT is only reported here, and ending the document is left to the caller.
    const int ended = CPdfDocument::EndPage();
    if (ended <= 0)
        return ended;
    if (m_abortProc != nullptr && !m_abortProc(this, 0))
        return SP_APPABORT;
    return ended;
}

int CPrinterDC::GetDeviceCaps(int index) const
{
    // An open document answers for itself. Before that, the answers come from the paper size, so a
    // caller can lay out pages before StartDoc. The printable and physical sizes are equal: this
    // printer has no unprintable margin.
    if (IsOpen())
        return CPdfDocument::GetDeviceCaps(index);
    switch (index) {
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case HORZRES:
    case PHYSICALWIDTH:
        return Dots(m_widthMillimetres);
    case VERTRES:
    case PHYSICALHEIGHT:
        return Dots(m_heightMillimetres);
    case HORZSIZE:
        return static_cast<int>(std::lround(m_widthMillimetres));
    case VERTSIZE:
        return static_cast<int>(std::lround(m_heightMillimetres));
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kPrinterDpi;
    default:
        return CPdfDocument::GetDeviceCaps(index);
    }
}

} // namespace win
