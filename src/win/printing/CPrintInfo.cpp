/*
 * The page range has no copy of its own here: each setter and getter works on the dialog's m_pd,
 * so the dialog and the print job see the same numbers.
 */
#include "win/printing/CPrintInfo.h"

#include "win/printing/CPrintDialog.h"

namespace win {

CPrintInfo::CPrintInfo()
    : m_pPD(std::make_unique<CPrintDialog>(PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    SetMinPage(1);
    SetMaxPage(0xFFFF);
}

CPrintInfo::~CPrintInfo() = default;

// Limits the page to what a WORD holds: 70000 becomes 65535, where a bare cast would wrap it to
// 4464.
void CPrintInfo::SetMinPage(UINT page)
{
    m_pPD->m_pd.nMinPage = static_cast<WORD>(page < 0xFFFF ? page : 0xFFFF);
}

void CPrintInfo::SetMaxPage(UINT page)
{
    m_pPD->m_pd.nMaxPage = static_cast<WORD>(page < 0xFFFF ? page : 0xFFFF);
}

UINT CPrintInfo::GetMinPage() const
{
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetMaxPage() const
{
    return m_pPD->m_pd.nMaxPage;
}

UINT CPrintInfo::GetFromPage() const
{
    return m_pPD->m_pd.nFromPage;
}

UINT CPrintInfo::GetToPage() const
{
    return m_pPD->m_pd.nToPage;
}

} // namespace win
