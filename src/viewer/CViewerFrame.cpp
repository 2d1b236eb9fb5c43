#include "viewer/CViewerFrame.h"

#include "viewer/ViewerFrameResources.h"

int CViewerFrame::CreateBars()
{
    RegisterViewerFrameResources();
    return CMainFrame::CreateBars();
}

void CViewerFrame::RemoveOptionMenuItems() { }

CDataLinkBar* CViewerFrame::GetDataLinkBar()
{
    return m_dataLinkBar.GetSafeHwnd() != nullptr ? &m_dataLinkBar : nullptr;
}

int CViewerFrame::CreateDataLinkBar()
{
    if (!m_dataLinkBar.Create(this))
        return -1;
    m_dataLinkBar.EnableDocking(CBRS_ALIGN_BOTTOM);
    return 0;
}

BOOL CViewerFrame::CreateBuildBars()
{
    return CreateDataLinkBar() == 0 ? TRUE : FALSE;
}

void CViewerFrame::DockBuildBars()
{
    DockControlBar(&m_dataLinkBar, AFX_IDW_DOCKBAR_BOTTOM);
    RecalcLayout();
}

win::CControlBar* CViewerFrame::BarOfCommand(UINT id)
{
    return id == kDataLinkBarCommand ? &m_dataLinkBar : CMainFrame::BarOfCommand(id);
}

void CViewerFrame::ShowBuildBars(BOOL show)
{
    ShowControlBar(&m_dataLinkBar, show, FALSE);
}

CViewerFrame::ToolBarLook CViewerFrame::GetToolBarLook() const
{
    return { kViewerToolBarResource, kViewerToolBarBitmap,
        { "開く", "変換", "印刷", "ﾌﾟﾚﾋ", "起画", "環境", "条件", "前頁", "次頁", "前Ｐ", "次Ｐ", "同期", "画編" } };
}

const std::vector<win::MenuTableEntry>& CViewerFrame::GetMenuTable() const
{
    return ViewerMenuTable();
}
