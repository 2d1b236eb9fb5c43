/*
 * Keeps an edited copy of the fields' settings while a dialog is open. Show fills that copy and
 * the controls, Exchange moves the chosen alignments, OnButton changes fonts and colours, and
 * Store hands the result back. Nothing reaches the caller's values before Store.
 */
#include "objects/meters/DigitalFieldControls.h"

#include "core/FontChoice.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CDialog.h"

namespace {

// The item order matches the alignment codes, so a combo index serves directly as the code.
constexpr const char* kAlignItems[] = { "左詰", "中央", "右詰" };
constexpr int kLeft = 0;
constexpr int kCentre = 1;
constexpr int kRight = 2;

// Left and right show as they are, every other code centred.
int AlignItemOf(int code)
{
    return code == kLeft || code == kRight ? code : kCentre;
}

} // namespace

DigitalFieldControls::DigitalFieldControls(const Ids& ids)
    : m_ids(ids)
{
}

void DigitalFieldControls::Exchange(win::CDataExchange* pDX)
{
    for (int f = 0; f < kFields; ++f) {
        win::DDX_Control(pDX, m_ids.backColor[f], m_backColors[f]);
        win::DDX_Control(pDX, m_ids.align[f], m_alignCombos[f]);
        win::DDX_CBIndex(pDX, m_ids.align[f], m_values.aligns[f]);
    }
}

void DigitalFieldControls::Show(win::CDialog& dialog, const Values& values)
{
    m_values = values;
    for (int f = 0; f < kFields; ++f) {
        for (const char* item : kAlignItems)
            m_alignCombos[f].AddString(item);
        // A code such as 7 becomes 1 here, because the exchange needs an index that has an item.
        m_values.aligns[f] = AlignItemOf(values.aligns[f]);
        m_backColors[f].SetColor(values.backColors[f]);
        ShowFont(dialog, f);
    }
}

bool DigitalFieldControls::OnButton(win::CDialog& dialog, int id)
{
    for (int f = 0; f < kFields; ++f) {
        if (id == m_ids.font[f]) {
            // The chooser edits the copy's font and text colour in place; the caption is redrawn
            // only when it reports a choice.
            if (ChooseFontWithColour(m_values.fonts[f], m_values.textColors[f], &dialog))
                ShowFont(dialog, f);
            return true;
        }
        if (id == m_ids.backColor[f]) {
            m_backColors[f].ChooseColor(&dialog);
            return true;
        }
    }
    return false;
}

void DigitalFieldControls::Store(Values& values) const
{
    values.fonts = m_values.fonts;
    values.textColors = m_values.textColors;
    for (int f = 0; f < kFields; ++f) {
        // Background colours are read from the buttons, which hold the edited state; m_values
        // keeps only the initial ones.
        values.backColors[f] = m_backColors[f].GetColor();
        // A combo without a selection yields a negative index, which must not overwrite the
        // caller's code.
        if (m_values.aligns[f] >= 0)
            values.aligns[f] = m_values.aligns[f];
    }
}

void DigitalFieldControls::ShowFont(win::CDialog& dialog, int field) const
{
    ShowFontFaceAndSize(dialog, m_values.fonts[field], m_ids.face[field], m_ids.size[field]);
}
