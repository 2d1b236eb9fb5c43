#pragma once
// One condition name picked out of a given list.

#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

constexpr UINT IDD_CONDITION_ONE_SELECT = 586;
constexpr int IDC_CONDITION_ONE_SELECT_COMBO = 2040;
constexpr int IDC_CONDITION_ONE_SELECT_PROMPT = 2069;

class CConditionOneSelectDlg : public win::CDialog {
public:
    // The names stay the caller's.
    CConditionOneSelectDlg(const std::vector<std::string>* names, const std::string& preselect, win::CWnd* parent);

    int GetSelectedIndex() const { return m_selected; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    const std::vector<std::string>* m_names;
    std::string m_preselect;
    std::string m_prompt;
    int m_selected = 0;
    win::CComboBox m_combo;
};
