#pragma once
// Chooses the module kind of one slot from a family's list of modules. The
// dialog changes nothing itself: its caller reads the chosen kind.

#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <vector>

struct ModuleChoice {
    const char* Text;
    int Kind;
};

class CModuleChoiceDlg : public win::CDialog {
public:
    // The kind taken by OK; before that the kind the dialog was made with.
    int GetModuleType() const { return m_kind; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    CModuleChoiceDlg(
        const win::DialogTemplate& dialog, int listId, std::vector<ModuleChoice> choices, int kind, win::CWnd* parent);

private:
    int m_listId;
    std::vector<ModuleChoice> m_choices;
    int m_kind;
    win::CListBox m_list;
};
