#pragma once
// The controls that the text box's and the system-information box's setting
// dialogs share: the frame's line type, colour and 3D look, the background
// colour and its transparency, the font with the letters' colour, and the
// alignment. They edit a look the dialog keeps: colours, transparency and
// font at once, the frame and the alignment when the dialog takes them.

#include "objects/shapes/HLinePatternCb.h"
#include "ui/controls/HColorButton.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/DialogTemplate.h"

struct TextBoxLook;

namespace win {
class CDataExchange;
class CDialog;
} // namespace win

constexpr int IDC_TEXT_BOX_FRAME_TYPE = 2218;
constexpr int IDC_TEXT_BOX_FRAME_COLOR = 2219;
constexpr int IDC_TEXT_BOX_FRAME_3D = 2220;
constexpr int IDC_TEXT_BOX_BACK_COLOR = 2221;
constexpr int IDC_TEXT_BOX_ALIGNMENT = 2223;
constexpr int IDC_TEXT_BOX_FONT_FACE = 2224;
constexpr int IDC_TEXT_BOX_FONT_SIZE = 2225;
constexpr int IDC_TEXT_BOX_FONT = 2226;
constexpr int IDC_TEXT_BOX_TRANSPARENT = 2228;

class TextBoxControls {
public:
    // The controls in a block from (x, y), in dialog units, 196 wide and kHeight high.
    static constexpr int kHeight = 74;
    static void AddItems(win::DialogTemplate& dialog, int x, int y);

    TextBoxControls(win::CDialog& dialog, TextBoxLook& look);

    void Bind(win::CDataExchange* pDX);
    // The look in the controls, with the frame colour only for a frame and the background colour only for an
    // opaque box.
    void Show();
    // A command of these controls, handled; FALSE for any other.
    bool OnCommand(WPARAM wParam);
    // The frame's line type and 3D look into the look.
    void TakeFrame();
    // The chosen alignment into the look; FALSE (the look keeps its own) when none can be read.
    bool TakeAlignment();

private:
    void EnableFrameColour();
    void OnTransparency();
    void ChooseFont();

    win::CDialog& m_dialog;
    TextBoxLook& m_look;
    HLinePatternCb m_frameType;
    HColorButton m_frameColour;
    HColorButton m_backColour;
    win::CComboBox m_alignment;
};
