#pragma once
// An owner-drawn drop-down list of eight named colours: each item shows a
// swatch of its colour and, when names are shown, the name in the item's
// right half.

#include "win/controls/CComboBox.h"
#include "win/kernel/CommandMessages.h"

#include <array>

class HLineColorCb : public win::CComboBox {
public:
    static constexpr std::size_t kNameSize = 21;
    static constexpr std::size_t kEntries = 8;

    struct Entry {
        COLORREF Color = 0;
        char Name[kNameSize] = {};
    };

    HLineColorCb();

    // Empties the list and adds the eight colours with their names as item texts.
    void FillColors(int showNames);
    // The height of the selection field and of the list items.
    void SetItemHeights(int height);
    void Init(int showNames, int height);
    // The selected index, -1 with nothing written when nothing is selected.
    int GetSelectedEntry(Entry* entry) const;
    int GetSelectedColor(COLORREF* colour) const;
    // A colour that is not in the table leaves the selection as it is.
    void SelectColor(COLORREF colour);

    void DrawItem(win::DRAWITEMSTRUCT* item) override;

private:
    const Entry* SelectedEntry(int& index) const;

    std::array<Entry, kEntries> m_entries;
    int m_showNames = 1;
};
