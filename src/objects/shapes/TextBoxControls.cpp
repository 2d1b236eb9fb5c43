#include "objects/shapes/TextBoxControls.h"

#include "core/FontChoice.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/TextBoxLook.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/CommandMessages.h"

#include <iterator>

namespace {

using win::ControlKind;
using win::Units;

constexpr const char* kAlignments[] = { "左詰", "中央", "右詰" };

} // namespace

void TextBoxControls::AddItems(win::DialogTemplate& dialog, int x, int y)
{
    dialog.items.insert(dialog.items.end(),
        {
            { 0, ControlKind::Static, "枠の線種", Units(x, y + 2, 40, 8) },
            { IDC_TEXT_BOX_FRAME_TYPE, ControlKind::ComboBox, "", Units(x + 44, y, 80, 100), kShapeLineComboStyle },
            { IDC_TEXT_BOX_FRAME_COLOR, ControlKind::OwnerDrawButton, "枠の色", Units(x + 130, y - 1, 44, 14) },
            { IDC_TEXT_BOX_FRAME_3D, ControlKind::CheckBox, "3D", Units(x + 178, y + 1, 22, 10) },
            { IDC_TEXT_BOX_BACK_COLOR, ControlKind::OwnerDrawButton, "背景色", Units(x, y + 18, 56, 14) },
            { IDC_TEXT_BOX_TRANSPARENT, ControlKind::CheckBox, "透過", Units(x + 62, y + 20, 40, 10) },
            { IDC_TEXT_BOX_FONT, ControlKind::PushButton, "フォント", Units(x, y + 38, 56, 14) },
            { IDC_TEXT_BOX_FONT_FACE, ControlKind::Static, "", Units(x + 62, y + 41, 96, 8) },
            { IDC_TEXT_BOX_FONT_SIZE, ControlKind::Static, "", Units(x + 162, y + 41, 34, 8) },
            { 0, ControlKind::Static, "配置", Units(x, y + 62, 40, 8) },
            { IDC_TEXT_BOX_ALIGNMENT, ControlKind::ComboBox, "", Units(x + 44, y + 60, 60, 60),
                CBS_DROPDOWNLIST | WS_VSCROLL },
        });
}

TextBoxControls::TextBoxControls(win::CDialog& dialog, TextBoxLook& look)
    : m_dialog(dialog)
    , m_look(look)
{
}

void TextBoxControls::Bind(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_TEXT_BOX_FRAME_TYPE, m_frameType);
    win::DDX_Control(pDX, IDC_TEXT_BOX_FRAME_COLOR, m_frameColour);
    win::DDX_Control(pDX, IDC_TEXT_BOX_BACK_COLOR, m_backColour);
    win::DDX_Control(pDX, IDC_TEXT_BOX_ALIGNMENT, m_alignment);
}

void TextBoxControls::Show()
{
    for (int alignment = 0; alignment < static_cast<int>(std::size(kAlignments)); ++alignment)
        m_alignment.SetItemData(m_alignment.AddString(kAlignments[alignment]), static_cast<DWORD_PTR>(alignment));
    int shown = 0;
    for (int item = 0; item < m_alignment.GetCount(); ++item) {
        if (static_cast<int>(m_alignment.GetItemData(item)) == m_look.TextHaiti)
            shown = item;
    }
    m_alignment.SetCurSel(shown);
    m_frameType.FillItems();
    m_frameType.SetCurSel(m_look.WakuType);
    m_frameColour.SetColor(m_look.WakuColor);
    m_backColour.SetColor(m_look.BackColor);
    m_dialog.CheckDlgButton(IDC_TEXT_BOX_FRAME_3D, m_look.Frame3D ? 1 : 0);
    m_dialog.CheckDlgButton(IDC_TEXT_BOX_TRANSPARENT, m_look.NonClear ? 1 : 0);
    ShowFontFaceAndSize(m_dialog, m_look.LogFont, IDC_TEXT_BOX_FONT_FACE, IDC_TEXT_BOX_FONT_SIZE);
    EnableFrameColour();
    shape_dialogs::EnableControl(m_dialog, IDC_TEXT_BOX_BACK_COLOR, !m_look.NonClear);
}

bool TextBoxControls::OnCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_TEXT_BOX_FRAME_TYPE && code == CBN_SELCHANGE) {
        EnableFrameColour();
        return true;
    }
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case IDC_TEXT_BOX_FRAME_COLOR:
        shape_dialogs::ChooseSwatchColour(m_dialog, m_frameColour, m_look.WakuColor);
        return true;
    case IDC_TEXT_BOX_BACK_COLOR:
        shape_dialogs::ChooseSwatchColour(m_dialog, m_backColour, m_look.BackColor);
        return true;
    case IDC_TEXT_BOX_TRANSPARENT:
        OnTransparency();
        return true;
    case IDC_TEXT_BOX_FONT:
        ChooseFont();
        return true;
    default:
        return false;
    }
}

void TextBoxControls::EnableFrameColour()
{
    shape_dialogs::EnableControl(m_dialog, IDC_TEXT_BOX_FRAME_COLOR, m_frameType.GetCurSel() > 0);
}

void TextBoxControls::OnTransparency()
{
    m_look.NonClear = m_dialog.IsDlgButtonChecked(IDC_TEXT_BOX_TRANSPARENT) ? 1 : 0;
    shape_dialogs::EnableControl(m_dialog, IDC_TEXT_BOX_BACK_COLOR, !m_look.NonClear);
    if (!m_look.NonClear)
        m_backColour.SetColor(m_look.BackColor);
}

void TextBoxControls::ChooseFont()
{
    if (ChooseFontWithColour(m_look.LogFont, m_look.StrColor, &m_dialog))
        ShowFontFaceAndSize(m_dialog, m_look.LogFont, IDC_TEXT_BOX_FONT_FACE, IDC_TEXT_BOX_FONT_SIZE);
}

void TextBoxControls::TakeFrame()
{
    if (m_frameType.GetCurSel() >= 0)
        m_look.WakuType = m_frameType.GetCurSel();
    m_look.Frame3D = m_dialog.IsDlgButtonChecked(IDC_TEXT_BOX_FRAME_3D) ? 1 : 0;
}

bool TextBoxControls::TakeAlignment()
{
    const int selected = m_alignment.GetCurSel();
    if (selected < 0)
        return false;
    m_look.TextHaiti = static_cast<int>(m_alignment.GetItemData(selected));
    return true;
}
