#pragma once
// A status bar of panes by indicator id, along the frame's bottom edge: the
// first pane (a separator) stretches, the others keep their widths, a pane
// may pop out, and a disabled pane shows no text. The frame's idle pass asks
// the command route for every pane with an id (enable, text). Only what
// changes is painted again: a new text or style its pane, a new width the bar.

#include "win/frame/CControlBar.h"
#include "win/kernel/WindowStyles.h"

#include <string>
#include <vector>

namespace win {

class CStatusBar : public CControlBar {
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id; a first separator stretches.
    BOOL SetIndicators(const std::vector<UINT>& ids);

    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    BOOL SetPaneText(int index, const std::string& text, BOOL update = TRUE);
    std::string GetPaneText(int index) const;
    // In the bar's client coordinates.
    void GetItemRect(int index, RECT* rect) const;

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        std::string text;
    };

    void InvalidatePane(int index);
    void Paint();

    std::vector<Pane> m_panes;
};

} // namespace win
