#pragma once
// The colour levels of one display object as a list: adds, edits, deletes,
// duplicates and reorders entries on its own copy, which replaces the
// object's levels only on OK.

#include "objects/shapes/CLevelInfo.h"
#include "ui/controls/CListCtrlEx.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

constexpr UINT IDD_LEVEL_LIST = 611;
constexpr int IDC_LEVEL_LIST_EDIT = 2002;
constexpr int IDC_LEVEL_LIST_ADD = 2003;
constexpr int IDC_LEVEL_LIST_DELETE = 2004;
constexpr int IDC_LEVEL_LIST_DUPLICATE = 2006;
constexpr int IDC_LEVEL_LIST_UP = 2152;
constexpr int IDC_LEVEL_LIST_DOWN = 2153;
constexpr int IDC_LEVEL_LIST = 2440;

class CLevelListDlg : public win::CDialog {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\LevelListDlg";

    CLevelListDlg(CLevelInfo& levels, UINT flags, win::CWnd* parent = nullptr);

    virtual void FillList();
    virtual void LoadPlacement();
    virtual void SavePlacement();
    virtual void SetRow(const LEVEL_INFO& entry, int row);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    const CLevelInfo& GetLevels() const { return m_levels; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void AddColumns();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDuplicate();
    void OnMoveUp();
    void OnMoveDown();
    void ExchangeRows(int row, int other);
    // Runs the entry dialog on the entry; TRUE when it closed with OK.
    bool EditEntry(LEVEL_INFO& entry);
    std::unique_ptr<LEVEL_INFO> MakeNewEntry() const;
    void AppendEntry(std::unique_ptr<LEVEL_INFO> entry);
    void WarnLimit();
    std::vector<int> SelectedRows() const;
    void SelectRow(int row, bool selected);
    int StringColumn() const;

    CLevelInfo* m_target;
    CLevelInfo m_levels;
    UINT m_flags;
    CListCtrlEx m_list;
};
