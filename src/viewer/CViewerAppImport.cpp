#include "viewer/CViewerApp.h"

#include "viewer/CMw100MxdFileReadDlg.h"
#include "viewer/CViewerDoc.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/DialogResults.h"

void CViewerApp::OnReadCompactFlashData()
{
    CMw100MxdFileReadDlg dialog(m_pMainWnd);
    if (dialog.DoModal() == IDOK && dialog.HasConverted()) {
        if (CViewerDoc* document = ViewerDocument())
            document->ShowImportedDataSet();
    }
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SetWindowText(GetWindowTitle());
}

BOOL CViewerApp::ReleaseDataSet()
{
    CViewerDoc* document = ViewerDocument();
    return document != nullptr ? document->SaveModified() : TRUE;
}
