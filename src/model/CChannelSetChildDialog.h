#pragma once
// The base of every page the channel setting dialog hosts: a modeless child
// dialog made inside the host for one channel and placed centred at a given
// distance below the top of the host's client area.

#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowStyles.h"

// What a page sends its host: set the title or tag (lParam a text), or copy
// it into a buffer of wParam characters (lParam; no terminator when the text
// fills them).
constexpr UINT WM_CHANNEL_SET_TITLE = 0x8407;
constexpr UINT WM_CHANNEL_SET_TAG = 0x8408;
constexpr UINT WM_CHANNEL_GET_TITLE = 0x8409;
constexpr UINT WM_CHANNEL_GET_TAG = 0x840A;

class CChannelSetChildDialog : public win::CDialog {
public:
    // Child, visible, control-parent, set-font.
    static constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT;

    // The template becomes a page template (kPageStyle, no caption).
    explicit CChannelSetChildDialog(const win::DialogTemplate& pageTemplate, win::CWnd* parent = nullptr);

    // FALSE when the window cannot be made or templateId is not the page's template.
    virtual BOOL CreatePage(int pageIndex, int templateId, win::CWnd* parent, int top);
    // Moves the controls into the record the page edits; the base has none.
    virtual BOOL ApplySettings();

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL DestroyWindow() override;

    int GetPageIndex() const { return m_pageIndex; }
    int GetVerticalOffset() const { return m_top; }

private:
    void PlaceInParent();

    int m_pageIndex = 0;
    int m_top = 0;
};
