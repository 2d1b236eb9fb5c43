#pragma once
// The recorders the network search found, one line each, for the user to
// pick one.

#include "drivers/dx_plc/DXSearchReply.h"
#include "win/dialogs/CDialog.h"

#include <vector>

constexpr UINT IDD_DX_SEARCH = 743;
constexpr int IDC_DX_SEARCH_LIST = 4069;

class CDXSeriesSearchDlg : public win::CDialog {
public:
    // The results stay the caller's and must outlive the dialog.
    explicit CDXSeriesSearchDlg(const std::vector<DXSearchReply>& found, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The position of the chosen recorder in the results, -1 for none.
    int GetSelected() const { return m_selected; }

private:
    const std::vector<DXSearchReply>& m_found;
    int m_selected = -1;
};
