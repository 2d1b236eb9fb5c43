#pragma once
// The windows of a page object that is a panel of rows: a send button at the
// bottom of the object's rectangle and one edit field per row above it, all
// children of the page view at the object's place less the view's scroll
// position. The word-writing and set-point objects share them; what makes a
// row active (a device, a label) is the object's to say.

#include "win/kernel/WinHandles.h"
#include "win/painting/CFont.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CCustomButton;
class CDisplayObjectInfo;

namespace win {
class CDC;
class CEdit;
class CView;
} // namespace win

class CEntryPanel {
public:
    static constexpr int kRows = 20;
    static constexpr UINT kButtonId = 110;
    static constexpr UINT kFirstEditId = 5000;
    // Owner-drawn with a picture.
    static constexpr DWORD kButtonStyle = 0x8B;

    struct ButtonLook {
        int raised = 0;
        int shape = 0;
        int textMode = 0;
        COLORREF face = 0;
    };

    CEntryPanel();
    ~CEntryPanel();
    CEntryPanel(const CEntryPanel&) = delete;
    CEntryPanel& operator=(const CEntryPanel&) = delete;

    // Page rectangles; fontHeight is the absolute height of the object's font.
    static RECT ButtonRect(const RECT& draw);
    static RECT EditRect(const RECT& draw, int fontHeight, int row);
    static RECT LabelRect(const RECT& draw, int fontHeight, int row);
    // The caption as the button shows it: in multi-line mode backslash-n pairs break the lines.
    static std::string Caption(const std::string& title, int textMode);

    // Makes the hidden button, or gives an existing one the caption, and the hidden edits that are missing.
    void Attach(win::CView* view, const RECT& draw, const std::string& caption, int shape, const LOGFONT& font);
    void Destroy();
    // Dresses the button and places the edits; an edit that does not fit above the button, past the rows or of
    // an inactive row is hidden, the others take their row's value. Showing is left to Show.
    void Prepare(const RECT& draw, const ButtonLook& look, const std::string& caption, const LOGFONT& font,
        const std::vector<std::string>& values, const std::vector<bool>& active);
    // The edits of the rows (one entry of active per row) that fit above the button are shown while active.
    void Show(bool show, const RECT& draw, const LOGFONT& font, const std::vector<bool>& active);
    // In layout-change mode the object's rectangle is framed; outside it nothing of the rows stays disabled.
    void DrawState(win::CDC& dc, const RECT& draw, int rows);
    // The page does not hit-test the object: its windows take the clicks. Its place is repainted.
    void GiveClicksToWindows(CDisplayObjectInfo& object) const;

    // A release of the left button inside the send button.
    bool IsSendClick(const win::MSG& msg) const;
    // Enter in the edit of a row moves the focus to the next active row whose edit is shown, Shift+Enter to the
    // previous one, with its text selected; without such a row the focus stays.
    void MoveFocusOnEnter(const win::MSG& msg, const std::vector<bool>& active);
    // The text typed into a row's edit; false when the row has no edit window.
    bool GetTypedText(int row, std::string& text) const;

    CCustomButton* GetButton() const { return m_button.get(); }
    win::CEdit* GetEdit(int row) const;
    // Set while the windows are shown, for placing or after the dialog.
    int IsShown() const { return m_shown; }
    void SetShown(int shown) { m_shown = shown; }

private:
    // A page rectangle where the view shows it.
    RECT OnView(const RECT& page) const;
    bool HasEditWindow(int row) const;
    static bool FitsAboveButton(const RECT& draw, const RECT& edit);
    void MakeEdit(int row, const RECT& draw, int fontHeight);
    void RemakeFont(const LOGFONT& font);
    void EnableForUse(int rows);
    void DressButton(const ButtonLook& look, const std::string& caption, const RECT& draw);
    int RowOfEdit(win::HWND window) const;
    int FocusTarget(int row, bool backwards, const std::vector<bool>& active) const;

    win::CView* m_view = nullptr;
    std::unique_ptr<CCustomButton> m_button;
    std::array<std::unique_ptr<win::CEdit>, kRows> m_edits;
    win::CFont m_editFont;
    int m_shown = 0;
};
