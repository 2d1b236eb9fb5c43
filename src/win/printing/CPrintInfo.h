#pragma once
// The print job's record: the print dialog with its settings and the
// printer's device context, the page being printed, whether printing goes
// on, the page-description text and the page's drawing rectangle.

#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>

namespace win {

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page);
    void SetMaxPage(UINT page);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // As the dialog left them.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    std::unique_ptr<CPrintDialog> m_pPD;
    // Printing without the print dialog, and the job of a print preview.
    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    // "one page\ntwo pages\n" formats of the page numbers.
    std::string m_strPageDesc;
    // The page in logical units.
    RECT m_rectDraw {};
};

} // namespace win
