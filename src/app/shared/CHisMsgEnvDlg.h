#pragma once
// The preset message texts of a condition: five edits over texts 1 to 5 of
// a vector of at least five texts; further texts pass through unchanged.

#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

constexpr UINT IDD_HIS_MSG_ENV = 682;
constexpr int IDC_HIS_MSG_ENV_FIRST = 3291;

class CHisMsgEnvDlg : public win::CDialog {
public:
    static constexpr int kEdits = 5;

    CHisMsgEnvDlg(const std::vector<std::string>& texts, win::CWnd* parent = nullptr);

    virtual void GetMessages(std::vector<std::string>& texts) const;

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<std::string> m_texts;
};
