#pragma once
// The system-information box's setting dialog: the item among those that
// apply now and its display pattern, and the look of the box, all on a
// working copy of the box that OK assigns back. A box set here never
// scrolls.

#include "objects/shapes/TextBoxControls.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <vector>

class CInsideDisp;
struct SYSINFO_ITEM;

constexpr UINT IDD_INSIDE_INFO_SEL = 614;
constexpr int IDC_INSIDE_INFO_ITEM = 2436;
constexpr int IDC_INSIDE_INFO_PATTERN = 2437;

class CInsideInfoSelDlg : public win::CDialog {
public:
    // Throws std::bad_alloc when the factory makes no working copy.
    explicit CInsideInfoSelDlg(CInsideDisp& box, win::CWnd* parent = nullptr);
    ~CInsideInfoSelDlg() override;

    CInsideDisp& WorkingCopy() { return *m_copy; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillItems();
    void FillPatterns(int id);
    void OnItemChanged();
    void WarnNoItem();

    CInsideDisp& m_box;
    std::unique_ptr<CInsideDisp> m_copy;
    std::vector<SYSINFO_ITEM> m_items;
    TextBoxControls m_controls;
    win::CComboBox m_item;
    win::CComboBox m_pattern;
};
