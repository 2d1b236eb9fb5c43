#pragma once
// The text box's setting dialog. It edits the object itself: the look, the
// raised letters and the scrolling are kept in the dialog until OK, while
// the colour levels change at once in the level dialog it opens, so Cancel
// keeps a level change.

#include "objects/shapes/TextBoxControls.h"
#include "objects/shapes/TextBoxLook.h"
#include "win/dialogs/CDialog.h"

class CTextDisp;

constexpr UINT IDD_TEXT_OBJECT = 604;
constexpr int IDC_TEXT_OBJECT_TEXT_3D = 2227;
constexpr int IDC_TEXT_OBJECT_LEVELS = 2231;
constexpr int IDC_TEXT_OBJECT_LINES = 2401;
constexpr int IDC_TEXT_OBJECT_SCROLL = 2402;

class CTextObject : public win::CDialog {
public:
    explicit CTextObject(CTextDisp& text, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowLines();
    void OnTransparency();

    CTextDisp& m_text;
    TextBoxLook m_look;
    TextBoxControls m_controls;
    int m_text3D = 0;
};

// The edit's text as lines: split at every line feed, each line without its trailing blanks, tabs and carriage
// return; a line that starts with a double quote runs to the closing quote, its line breaks kept as line feeds.
std::vector<std::string> SplitTextLines(const std::string& edited);
