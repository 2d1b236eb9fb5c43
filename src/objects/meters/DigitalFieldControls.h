#pragma once
// The text fields' controls that the settings dialogs of the digital read-outs
// share: per field a font button with the face and size it shows, a
// background colour button and an alignment combo ("左詰", "中央", "右詰"),
// with the font, text colour, background and alignment they edit. The
// dialog gives the controls' ids in its own field order.

#include "ui/controls/HColorButton.h"
#include "win/controls/CComboBox.h"

#include <array>

namespace win {
class CDataExchange;
class CDialog;
} // namespace win

class DigitalFieldControls {
public:
    static constexpr int kFields = 5;
    template <typename T> using PerField = std::array<T, kFields>;

    struct Ids {
        PerField<int> font;
        PerField<int> face;
        PerField<int> size;
        PerField<int> backColor;
        PerField<int> align;
    };

    // What the controls edit; alignments are the codes of the fields (0 left, 2 right, any other centred).
    struct Values {
        PerField<LOGFONT> fonts {};
        PerField<COLORREF> textColors {};
        PerField<COLORREF> backColors {};
        PerField<int> aligns {};
    };

    explicit DigitalFieldControls(const Ids& ids);

    // The buttons and combos bound, and the chosen alignments exchanged.
    void Exchange(win::CDataExchange* pDX);
    // Once the dialog's controls exist, before its first exchange: the combos' items and the values shown.
    void Show(win::CDialog& dialog, const Values& values);
    // A click on a field's font or background button; false for any other control.
    bool OnButton(win::CDialog& dialog, int id);
    // The values as edited; an alignment with no item chosen stays as it was.
    void Store(Values& values) const;

private:
    void ShowFont(win::CDialog& dialog, int field) const;

    Ids m_ids;
    Values m_values;
    PerField<HColorButton> m_backColors;
    PerField<win::CComboBox> m_alignCombos;
};
