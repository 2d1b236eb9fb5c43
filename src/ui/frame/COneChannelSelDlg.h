#pragma once
// Picks one channel of the current measurement condition: measured channels
// first, then computed ones, the combo's item index being the channel index.

#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

constexpr UINT IDD_ONE_CHANNEL_SEL = 783;
constexpr int IDC_ONE_CHANNEL_COMBO = 4531;

class COneChannelSelDlg : public win::CDialog {
public:
    COneChannelSelDlg(int channel, win::CWnd* parent = nullptr);

    // The initial selection; after IDOK the chosen channel, -1 when none was chosen.
    int GetChannel() const { return m_channel; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    win::CComboBox m_combo;
    int m_channel;
};
