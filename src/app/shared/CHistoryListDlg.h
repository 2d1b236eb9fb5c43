#pragma once
// What the alarm and message history dialogs share as windows: a resizable
// list whose place and column widths live in a profile section of the
// dialog's own, Ctrl+C copying the selected rows, and the layout stored
// however the dialog is closed.

#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CWndResize.h"
#include "win/dialogs/CDialog.h"

class CHistoryListDlg : public win::CDialog {
public:
    void OnOK() override;
    void OnCancel() override;

protected:
    CHistoryListDlg(const win::DialogTemplate& dialogTemplate, const char* placementSection, win::CWnd* parent);

    // Full-row selection, grid lines and the history lists' font.
    void PrepareList();
    void LoadLayout();
    void SaveLayout();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CListCtrlEx m_list;
    CWndResize m_resize;

private:
    const char* m_placementSection;
};
