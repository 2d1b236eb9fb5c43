#include "viewer/CViewerFrame.h"

#include "viewer/ViewerFrameResources.h"

int CViewerFrame::CreateBars()
{
    RegisterViewerFrameResources();
    return CMainFrame::CreateBars();
}

void CViewerFrame::RemoveOptionMenuItems() { }

CViewerFrame::ToolBarLook CViewerFrame::GetToolBarLook() const
{
    return { kViewerToolBarResource, kViewerToolBarBitmap,
        { "開く", "変換", "印刷", "ﾌﾟﾚﾋ", "起画", "環境", "条件", "前頁", "次頁", "前Ｐ", "次Ｐ", "同期", "画編" } };
}

const std::vector<win::MenuTableEntry>& CViewerFrame::GetMenuTable() const
{
    return ViewerMenuTable();
}
