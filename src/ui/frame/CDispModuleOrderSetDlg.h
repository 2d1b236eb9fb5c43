#pragma once
// The list of the selected objects of one page of the current layout: their
// type, label, position and size. The user reorders them (their drawing
// order, back at the top of the list), edits one rectangle, sorts them by
// position and, for ten or more rectangles or circles alone, gives them
// consecutive condition channels. Order and rectangles reach the page on OK;
// channels and the current object change at once.

#include "ui/controls/CListCtrlEx.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

class CDisplayObjectInfo;
class CGraphLayout;

constexpr UINT IDD_DISP_MODULE_ORDER_SET = 768;
constexpr int IDC_MODULE_ORDER_LIST = 4495;
constexpr int IDC_MODULE_ORDER_UP = 4496;
constexpr int IDC_MODULE_ORDER_DOWN = 4497;
constexpr int IDC_MODULE_ORDER_POSITION = 4498;
constexpr int IDC_MODULE_ORDER_CHANNELS = 4499;
constexpr int IDC_MODULE_ORDER_VERTICAL = 4500;
constexpr int IDC_MODULE_ORDER_HORIZONTAL = 4501;

class CDispModuleOrderSetDlg : public win::CDialog {
public:
    // One listed object: where in the page's list it came from, its rectangle as edited here.
    struct Entry {
        int ObjectIndex = 0;
        RECT Rect {};
        CDisplayObjectInfo* Object = nullptr;
    };

    static constexpr int kListFontHeight = 12;
    // The shape buttons appear from this many rectangles or circles.
    static constexpr int kShapeButtonsMinimum = 10;
    static constexpr int kRepaintMargin = 10;
    static constexpr char kRectangleType[] = "四角";
    static constexpr char kCircleType[] = "丸";

    // Copies the count object indexes (the page's list positions, at least two).
    CDispModuleOrderSetDlg(int page, int count, const int* indices, win::CWnd* parent = nullptr);

    const std::vector<Entry>& GetEntries() const { return m_entries; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    virtual void FillList();
    // The selected rows move one row as a block; nothing while the block touches the end.
    virtual void MoveUp();
    virtual void MoveDown();
    // The first selected row's rectangle in the position dialog.
    virtual void EditPosition();
    // The object of the first selected row becomes the page's current object.
    virtual void OnSelectionChanged();
    // Stable sorts: by left then top edge, and by top then left edge.
    virtual void SortVertically();
    virtual void SortHorizontally();
    // Channels c + i of a chosen first channel c for the levels of the listed shapes.
    virtual void AssignChannels();

private:
    static CGraphLayout* Layout();
    static bool IsLevelShape(const CDisplayObjectInfo* object);
    void CollectEntries();
    void SetUpList();
    void ShowShapeButtons();
    // Selection cleared, rows written again, the row shown, then the rows selected with focus.
    void RefillSelecting(const std::vector<int>& rows, int visibleRow);
    void RepaintMainView();
    int InitialChannel() const;
    // The listed objects in their new places of the page's list; FALSE when the page no longer holds them.
    BOOL WriteOrderToPage();

    CListCtrlEx m_list;
    int m_page;
    int m_lastAnnounced = -1;
    std::vector<int> m_indices;
    std::vector<Entry> m_entries;
    RECT m_repaintRect {};
    std::string m_typeName;
    bool m_mixed = false;
};
