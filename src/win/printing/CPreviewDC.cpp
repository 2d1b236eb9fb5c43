/*
 * Sets up a white page image from the paper size and lets the inherited drawing context paint on
 * it. Capability queries answer from that image and the paper's millimetres; StartPage clears the
 * same image, so a page must be shown or copied before the next one starts.
 */
#include "win/printing/CPreviewDC.h"

#include <cmath>

namespace win {
namespace {

// Rounds to the nearest pixel: A4's 210 mm gives 210 * 96 / 25.4 = 793.7, so 794.
int Pixels(double millimetres)
{
    return static_cast<int>(std::lround(millimetres * CPreviewDC::kDotsPerInch / 25.4));
}

} // namespace

preview_detail::PageHolder::PageHolder(const DEVMODE& mode)
{
    PaperSizeMillimetres(mode, m_widthMillimetres, m_heightMillimetres);
    m_page = Image(Pixels(m_widthMillimetres), Pixels(m_heightMillimetres), RGB(255, 255, 255));
}

CPreviewDC::CPreviewDC(const DEVMODE& mode)
    : PageHolder(mode)
    , CDC(m_page)
    , m_mode(mode)
{
}

BOOL CPreviewDC::IsPrinting() const
{
    return TRUE;
}

BOOL CPreviewDC::IsPreview() const
{
    return TRUE;
}

int CPreviewDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case TECHNOLOGY:
        return DT_RASPRINTER;
    // Printable area and paper are the same size here, so the page has no unprintable margin.
    case HORZRES:
    case PHYSICALWIDTH:
        return m_page.Width();
    case VERTRES:
    case PHYSICALHEIGHT:
        return m_page.Height();
    case HORZSIZE:
        return static_cast<int>(std::lround(m_widthMillimetres));
    case VERTSIZE:
        return static_cast<int>(std::lround(m_heightMillimetres));
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kDotsPerInch;
    default:
        return CDC::GetDeviceCaps(index);
    }
}

void CPreviewDC::PrinterToScreen(POINT*, int) const { }

void CPreviewDC::StartPage()
{
    SetMapMode(MM_TEXT);
    SetWindowOrg(0, 0);
    SetViewportOrg(0, 0);
    m_page.Fill(RGB(255, 255, 255));
}

} // namespace win
