#pragma once
// The choice of the column a paste into the channel list starts at.

#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

constexpr UINT IDD_CHANNEL_PASTE_TYPE = 582;
constexpr int IDC_CHANNEL_PASTE_COLUMN = 2022;

class CChannelListPastTypeSelDlg : public win::CDialog {
public:
    // The titles of the channel list's columns, in column order.
    explicit CChannelListPastTypeSelDlg(const std::vector<std::string>& titles, win::CWnd* parent = nullptr);

    void SetColumn(int column) { m_column = column; }
    int GetColumn() const { return m_column; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    std::vector<std::string> m_titles;
    win::CComboBox m_combo;
    int m_column = 0;
};
