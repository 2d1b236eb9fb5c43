#pragma once
// The measurement conditions of the program folder in one list: open one for
// editing, add a new one, copy one under a new name, delete one. Opened while
// a measurement runs, it marks the condition as in use, so that the condition
// and channel dialogs change nothing.

#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>
#include <vector>

class CConditionInfoAll;

constexpr UINT IDD_CONDITION_SELECT = 580;
constexpr int IDC_CONDITION_SELECT_LIST = 2001;
constexpr int IDC_CONDITION_SELECT_EDIT = 2002;
constexpr int IDC_CONDITION_SELECT_ADD = 2003;
constexpr int IDC_CONDITION_SELECT_DELETE = 2004;
constexpr int IDC_CONDITION_SELECT_PRINT = 2005;
constexpr int IDC_CONDITION_SELECT_COPY = 2006;

class CConditionSelectDlg : public win::CDialog {
public:
    static constexpr int kMaxInstruments = 100;

    explicit CConditionSelectDlg(win::CWnd* parent = nullptr);
    ~CConditionSelectDlg() override;

    // The last name equal to the given one without case is selected.
    virtual void FillList(const std::string& select);

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    const std::vector<std::string>& Names() const { return m_names; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::string SelectedName() const;
    void EditSelected();
    void RunConditionDialog(const std::string& name);
    void DeleteSelected();
    void CopySelected();
    std::string CopyName(const std::string& source) const;
    void SelectOnDoubleClick();
    std::string FilePath(const std::string& name, const char* extension) const;

    std::unique_ptr<CConditionInfoAll> m_condition;
    std::vector<std::string> m_names;
    win::CListBox m_list;
};
