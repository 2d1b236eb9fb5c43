#pragma once
// The titles of the title file "CHANNELTITLE.CSV" in the program folder, of
// which the user picks some for consecutive channels.

#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

constexpr UINT IDD_CHANNEL_TITLE_LIST = 757;
constexpr int IDC_CHANNEL_TITLE_LIST = 4400;

class CChannelTitleListDlg : public win::CDialog {
public:
    static constexpr char kTitleFileName[] = "CHANNELTITLE.CSV";
    static constexpr int kMaxSelections = 1000;

    explicit CChannelTitleListDlg(win::CWnd* parent = nullptr);

    // The path of the title file in the program folder.
    static std::string TitleFilePath();
    // After IDOK: the chosen titles in list order.
    std::vector<std::string> GetSelectedTitles() const;
    const std::vector<std::string>& GetTitles() const { return m_titles; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    win::CListBox m_list;
    std::vector<std::string> m_titles;
    std::vector<int> m_selected;
};
