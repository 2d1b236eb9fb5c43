#pragma once
// The page view: the client area of the main frame. It shows one page of a
// layout, scrolled like a document, and passes window messages on to the
// objects of that page. While no measurement runs it shows the start-up
// layout (its first page), otherwise the current layout.

#include "win/frame/CView.h"

#include <memory>
#include <vector>

class CDataListDlg;
class CGraphLayout;

namespace win {
class CDC;
} // namespace win

class CVexa95View : public win::CView {
public:
    // The page-object dispatch message (palette notice).
    static constexpr UINT kPaletteNotice = 0x83E8;
    // Back to the start-up screen.
    static constexpr UINT kTearDownRunningDisplay = 0x83F6;
    // Answers the scroll position, y in the high and x in the low 16 bits.
    static constexpr UINT kScrollPosition = 0x83FD;
    // "データリスト表示".
    static constexpr UINT kShowDataListCommand = 32846;

    // Hints of the document's updates.
    static constexpr LPARAM kHintNewScans = 0;
    static constexpr LPARAM kHintRedraw = 1;
    static constexpr LPARAM kHintStartupDone = 2;

    CVexa95View();
    ~CVexa95View() override;

    // The layout whose page the view shows now: of the application's two,
    // the current one while measuring, else the start-up one.
    CGraphLayout* GetShownLayout() const;

    void OnInitialUpdate() override;
    void OnUpdate(win::CView* sender, LPARAM hint, void* object) override;

    // The record index the page shows; -1 while none is shown.
    INT64 GetDisplayPoint() const { return m_displayPoint; }
    int GetShownPage() const { return m_shownPage; }

    // The page area the window scrolls over; the bars follow it.
    void SetScrollSizes(SIZE total);
    SIZE GetTotalSize() const { return m_totalSize; }
    POINT GetScrollPosition() const;

    // Set when the user changed the layout since it was loaded or saved.
    BOOL IsLayoutChanged() const { return m_layoutChanged; }
    void SetLayoutChanged(BOOL changed) { m_layoutChanged = changed; }

    // Fills the window with the application's background colour.
    virtual void ApplyBackgroundColor();
    // The one drawing routine: flag 0 repaints, 1 redraws at once.
    virtual void DrawPage(win::CDC* dc, BYTE flag);
    // The data list of the channels of the shown page's current object.
    virtual void ShowDataList();
    // Opens the view's data list for the channels, closing an open one first;
    // channels outside the current condition are dropped, and none opens nothing.
    virtual BOOL OpenDataList(std::vector<int> channels);
    CDataListDlg& GetDataList() { return *m_dataList; }

protected:
    void OnDraw(win::CDC* dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The start-up layout's first page, attached to this view.
    virtual void RebuildStartupScreen(bool landscape);
    virtual void TearDownRunningDisplay();

private:
    static CGraphLayout* CurrentLayout();
    static CGraphLayout* StartupLayout();
    static bool IsMeasuring();
    void DrawNow(BYTE flag);
    void DrawStartupScreen(win::CDC* dc, BYTE flag);
    // The page shows the newest record of the application's data store.
    void FollowNewestRecord();
    // The objects of the shown page of the layout show or hide their child windows.
    void ShowPageChildWindows(CGraphLayout* layout, int show);
    void SetLayoutScrollOffset(POINT offset);
    LRESULT DispatchPaletteNotice(WPARAM wParam, LPARAM lParam);
    void UpdateScrollBars();
    void Scroll(int bar, int code, int thumbPosition);

    INT64 m_displayPoint = -1;
    int m_shownPage = 0;
    SIZE m_totalSize {};
    BOOL m_layoutChanged = FALSE;
    std::unique_ptr<CDataListDlg> m_dataList;
};
