#pragma once
// Chooses one code from a list of named codes, as the unit dialogs pick the
// module of a slot. The dialog changes nothing itself: its caller reads the
// chosen code. A double click on a row acts as OK.

#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

constexpr int IDC_LIST_CHOICE = 2840;

struct ListChoice {
    std::string Text;
    int Code = 0;
};

class CListChoiceDlg : public win::CDialog {
public:
    // Without a chosen row, OK keeps the given code or leaves the dialog open.
    enum class WithoutChoice { KeepCode, StayOpen };

    CListChoiceDlg(const win::DialogTemplate& form, std::vector<ListChoice> choices, int code, WithoutChoice rule,
        win::CWnd* parent);

    int GetChoice() const { return m_code; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    // The label, the list and the two buttons, in the family's font.
    static win::DialogTemplate Form(UINT id, const std::string& caption, const std::string& font);

private:
    std::vector<ListChoice> m_choices;
    int m_code;
    WithoutChoice m_rule;
    win::CListBox m_list;
};
