/*
 * Turns a dialog template into a page that lives inside a host window and centres it there.
 * CreatePage stores the page's place first and then creates the window, because OnInitDialog reads
 * the stored offset when it positions the page.
 */
#include "model/CChannelSetChildDialog.h"

#include "core/OperationLog.h"
#include "win/kernel/WindowPositions.h"

namespace {

win::DialogTemplate AsPage(win::DialogTemplate pageTemplate)
{
    pageTemplate.style = CChannelSetChildDialog::kPageStyle;
    pageTemplate.caption.clear();
    return pageTemplate;
}

} // namespace

CChannelSetChildDialog::CChannelSetChildDialog(const win::DialogTemplate& pageTemplate, win::CWnd* parent)
    : CDialog(AsPage(pageTemplate), parent)
{
}

BOOL CChannelSetChildDialog::CreatePage(int pageIndex, int templateId, win::CWnd* parent, int top)
{
    m_pageIndex = pageIndex;
    m_top = top;
    // The template was fixed in the constructor, so the id passed here can only confirm it, not
    // select another.
    if (UINT(templateId) != GetTemplate().id) {
        WriteLog("チャネル設定ページ %u をテンプレート %d で作成できません\n", GetTemplate().id, templateId);
        return FALSE;
    }
    return Create(parent);
}

BOOL CChannelSetChildDialog::ApplySettings()
{
    return FALSE;
}

BOOL CChannelSetChildDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlaceInParent();
    return TRUE;
}

void CChannelSetChildDialog::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CChannelSetChildDialog::DestroyWindow()
{
    return CDialog::DestroyWindow();
}

void CChannelSetChildDialog::PlaceInParent()
{
    win::CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    RECT host;
    RECT page;
    parent->GetClientRect(&host);
    GetClientRect(&page);
    // A host 800 wide and a page 600 wide give x = 100; a page wider than its host starts at a
    // negative x.
    const int x = ((host.right - host.left) - (page.right - page.left)) / 2;
    SetWindowPos(nullptr, x, m_top, 0, 0, SWP_NOSIZE);
}
