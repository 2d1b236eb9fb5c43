#pragma once
// A tool tip over one window: the window is the one tool, and the tip's
// text is asked of it (WM_NOTIFY with TTN_NEEDTEXT) each time the tip is to
// show; an empty answer shows nothing. The delays and the widest tip are kept
// as the platform's control keeps them.


#include "win/kernel/CommandMessages.h"
#include "win/kernel/MessageRanges.h"

#include <string>

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_BALLOON = 0x40;
constexpr UINT TTDT_RESHOW = 1;
constexpr UINT TTDT_AUTOPOP = 2;
constexpr UINT TTDT_INITIAL = 3;
// TTN_GETDISPINFO of the multibyte texts.
constexpr UINT TTN_NEEDTEXT = UINT(-520);
// lParam: the MSG of a mouse event over the tool; its screen point is where an updated tip shows.
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
// The tip is asked for its text again and shown at once at the relayed point.
constexpr UINT TTM_UPDATE = WM_USER + 29;

namespace win {

class CWnd;

// What TTN_NEEDTEXT carries: the window answers with szText (cp932).
struct NMTTDISPINFO {
    NMHDR hdr;
    std::string szText;
};

class CToolTipCtrl {
public:
    CToolTipCtrl();
    ~CToolTipCtrl();
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;

    BOOL Create(CWnd* parent, DWORD style);
    BOOL IsCreated() const { return m_parent != nullptr ? TRUE : FALSE; }
    DWORD GetStyle() const { return m_style; }
    void SetDelayTime(UINT kind, int milliseconds);
    int GetDelayTime(UINT kind) const;
    void SetMaxTipWidth(int width) { m_maxWidth = width; }
    int GetMaxTipWidth() const { return m_maxWidth; }
    // The tool: the whole of the window, its text asked for on demand.
    BOOL AddTool(CWnd* window);
    // Hides a shown tip.
    void Pop();
    // The text the tool's window gives now (TTN_NEEDTEXT); empty when none.
    std::string RequestText() const;
    // TTM_RELAYEVENT and TTM_UPDATE; 0 for other messages.
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Watcher;

    HWND m_parent = nullptr;
    HWND m_tool = nullptr;
    DWORD m_style = 0;
    int m_reshow = 0;
    int m_autoPop = 0;
    int m_initial = 0;
    int m_maxWidth = -1;
    POINT m_relayed {};
    Watcher* m_watcher = nullptr;
};

} // namespace win
