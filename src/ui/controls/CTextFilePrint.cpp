/*
 * Splits a text file into pages of equal line count and draws them through the print callbacks.
 * The constructor reads the whole file to count lines, and OnPreparePrinting turns that count into
 * the last page number. OnBeginPrinting opens the file for the job, OnPrint rewinds it and skips
 * to its page, and OnEndPrinting closes it. Lines appended after the count are not printed.
 */
#include "ui/controls/CTextFilePrint.h"

#include "core/DrawUtility.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/printing/CPrintDialog.h"
#include "win/printing/CPrintInfo.h"

#include <algorithm>

namespace {

// The line buffer's size: a longer line is read, and counted, in pieces.
constexpr std::size_t kLineBuffer = 1023;
constexpr int kMinimumLineHeight = 40;
constexpr int kMargin = 100;

} // namespace

CTextFilePrint::CTextFilePrint(const std::string& path, int linesPerPage, BOOL landscape)
    : m_path(path)
    , m_landscape(landscape)
    , m_linesPerPage(std::max(linesPerPage, 1))
{
    win::TextModeFile file;
    if (!file.Open(path))
        return;
    std::string line;
    while (file.ReadLine(line, kLineBuffer))
        ++m_lineCount;
}

CTextFilePrint::~CTextFilePrint()
{
    m_file.Close();
}

BOOL CTextFilePrint::OnPreparePrinting(win::CPrintInfo* info)
{
    // Rounds up so that a part page is printed too: 130 lines at 60 a page give 2 + 1 = 3.
    const int pages = m_lineCount / m_linesPerPage + (m_lineCount % m_linesPerPage != 0 ? 1 : 0);
    info->SetMaxPage(static_cast<UINT>(pages));
    m_pageIndex = 0;
    win::PRINTDLG defaults;
    if (win::GetPrinterDeviceDefaults(&defaults) && defaults.hDevMode != nullptr) {
        defaults.hDevMode->dmPaperSize = DMPAPER_A4;
        defaults.hDevMode->dmOrientation = m_landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        defaults.hDevMode->dmColor = DMCOLOR_COLOR;
    }
    return DoPreparePrinting(info);
}

void CTextFilePrint::OnBeginPrinting(win::CDC*, win::CPrintInfo*)
{
    m_printing = TRUE;
    m_file.Open(m_path);
}

void CTextFilePrint::OnPrepareDC(win::CDC* dc, win::CPrintInfo* info)
{
    // 0.1 mm units with y growing downwards.
    MapTenthMillimetresDownwards(dc);
    // Takes 10 mm off both top and bottom: a height of 297 mm at 60 lines gives (2970 - 200) / 60
    // = 46, or 4.6 mm a line.
    m_lineHeight = (dc->GetDeviceCaps(VERTSIZE) * 10 - 200) / m_linesPerPage;
    CPrint::OnPrepareDC(dc, info);
}

void CTextFilePrint::OnPrint(win::CDC* dc, win::CPrintInfo* info)
{
    m_lineHeight = std::max(m_lineHeight, kMinimumLineHeight);
    win::CFont font;
    font.CreateFont(m_lineHeight - 10, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, GetDefaultFontFace().c_str());
    win::CFont* previous = dc->SelectObject(&font);
    m_pageIndex = static_cast<int>(info->m_nCurPage) - 1;
    const int first = m_pageIndex * m_linesPerPage;
    if (m_file.IsOpen() && m_file.Rewind()) {
        std::string line;
        // Skipping uses the same buffer size as the count, so the pieces of long lines number
        // alike. Page 3 at 60 lines skips 120.
        for (int skipped = 0; skipped < first && m_file.ReadLine(line, kLineBuffer); ++skipped) { }
        for (int i = 0; i < m_linesPerPage && first + i < m_lineCount && m_file.ReadLine(line, kLineBuffer); ++i) {
            line.pop_back();
            dc->TextOut(kMargin, kMargin + i * m_lineHeight, line);
        }
    }
    // GDI requires the font to be out of the device context before it is deleted.
    dc->SelectObject(previous);
    font.DeleteObject();
}

void CTextFilePrint::OnEndPrinting(win::CDC*, win::CPrintInfo*)
{
    m_file.Close();
    m_printing = FALSE;
}
