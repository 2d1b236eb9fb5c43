#pragma once
// The message history of the current condition, on a copy of its own,
// sorted by time or text by a click on a heading; Ctrl+C copies the selected
// rows and the printout lists every message by time.

#include "model/CHisMsgInfo.h"
#include "app/shared/CHistoryListDlg.h"

#include <string>
#include <vector>

class CConditionInfoAll;

constexpr UINT IDD_HIS_MSG_DISP = 683;
constexpr int IDC_HIS_MSG_LIST = 3290;
constexpr int IDC_HIS_MSG_CHANGE = 2002;
constexpr int IDC_HIS_MSG_DELETE = 2004;
constexpr int IDC_HIS_MSG_PRINT = 2005;

class CHisMsgDispDlg : public CHistoryListDlg {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\HisMsgDispDlg";
    static constexpr char kPrintFileName[] = "HisMsgPrint.tmp";
    // Sort keys.
    static constexpr int kTimeKey = 0;
    static constexpr int kTextKey = 1;

    // The viewer edits its copy: messages changed and deleted, and an edit
    // accepted on leaving.
    struct ViewerForm { };

    // direction 1: descending, 0: ascending.
    CHisMsgDispDlg(CConditionInfoAll* condition, int direction, win::CWnd* parent = nullptr);
    CHisMsgDispDlg(ViewerForm, CConditionInfoAll* condition, int direction, win::CWnd* parent = nullptr);

    // The history index chosen with OK, -1 for none.
    virtual int GetSelectedIndex() const;
    // The user accepted the edited history.
    virtual BOOL IsModified() const;
    virtual CHisMsgInfo& GetHistory();
    // 0 nothing edited, 1 the edits accepted, 2 refused, -1 cancelled.
    virtual int ConfirmEdits();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    const std::vector<int>& SortKeys() const { return m_keys; }
    int GetDirection() const { return m_direction; }
    // The printout's lines without their line ends.
    std::vector<std::string> PrintLines() const;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SetUpResizer();
    void InsertColumns();
    void BuildView();
    void FillRows();
    void SortByColumn(int column);
    std::string TimeText(const CHisMsgDat& record) const;
    void PrintHistory();
    // The history indexes of the selected rows; a warning when none.
    std::vector<int> SelectedIndexes();
    void OnChangeMessage();
    void OnDeleteMessages();

    CConditionInfoAll* m_condition;
    bool m_viewerForm = false;
    CHisMsgInfo m_history;
    std::vector<int> m_view;
    std::vector<int> m_keys { kTimeKey };
    int m_direction;
    int m_selected = -1;
    BOOL m_modified = FALSE;
    BOOL m_edited = FALSE;
    bool m_withMilliseconds = false;
};
