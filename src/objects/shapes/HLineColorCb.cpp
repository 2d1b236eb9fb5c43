/*
 * Offers a fixed colour table as a drop-down list in which list index and table index are the
 * same. The constructor copies the table into m_entries, FillColors adds one item for each entry,
 * and selection, lookup and drawing all go through that index. The box must therefore not sort its
 * items. Init needs an existing window, as it sends the heights and items to the control.
 */
#include "objects/shapes/HLineColorCb.h"

#include "core/DrawUtility.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/painting/GdiTypes.h"

#include <cstring>

namespace {

constexpr int kSwatchInset = 2;
constexpr COLORREF kSwatchFrame = RGB(0, 0, 0);

struct NamedColour {
    COLORREF colour;
    const char* name;
};

constexpr NamedColour kColours[HLineColorCb::kEntries] = {
    { RGB(0, 0, 0), "黒" },
    { RGB(192, 192, 192), "灰" },
    { RGB(255, 0, 0), "赤" },
    { RGB(255, 255, 0), "黄" },
    { RGB(0, 255, 0), "緑" },
    { RGB(0, 255, 255), "水" },
    { RGB(0, 0, 255), "青" },
    { RGB(255, 255, 255), "白" },
};

// The frame runs along right and bottom, which lie just outside the filled area. The old pen is
// selected again before the local one is destroyed.
void DrawSwatch(win::CDC& dc, const RECT& swatch, COLORREF colour)
{
    dc.FillSolidRect(&swatch, colour);
    win::CPen pen(PS_SOLID, 1, kSwatchFrame);
    win::CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(swatch.left, swatch.top);
    dc.LineTo(swatch.right, swatch.top);
    dc.LineTo(swatch.right, swatch.bottom);
    dc.LineTo(swatch.left, swatch.bottom);
    dc.LineTo(swatch.left, swatch.top);
    dc.SelectObject(old);
}

} // namespace

HLineColorCb::HLineColorCb()
{
    for (std::size_t i = 0; i < kEntries; ++i) {
        m_entries[i].Color = kColours[i].colour;
        // Copies at most 20 bytes; the last of the 21 stays zero from the member's initialiser, so
        // the name is always terminated.
        std::strncpy(m_entries[i].Name, kColours[i].name, kNameSize - 1);
    }
}

void HLineColorCb::FillColors(int showNames)
{
    m_showNames = showNames;
    // Clearing first lets the list be filled again without doubling its items.
    ResetContent();
    for (const Entry& entry : m_entries)
        AddString(entry.Name);
}

void HLineColorCb::SetItemHeights(int height)
{
    SetItemHeight(-1, UINT(height));
    SetItemHeight(0, UINT(height));
}

void HLineColorCb::Init(int showNames, int height)
{
    SetItemHeights(height);
    FillColors(showNames);
}

// Shared by both getters: the control's index is checked against the table, and anything outside
// it becomes -1 with a null result.
const HLineColorCb::Entry* HLineColorCb::SelectedEntry(int& index) const
{
    index = GetCurSel();
    if (index < 0 || std::size_t(index) >= kEntries) {
        index = -1;
        return nullptr;
    }
    return &m_entries[std::size_t(index)];
}

int HLineColorCb::GetSelectedEntry(Entry* entry) const
{
    int index = -1;
    const Entry* selected = SelectedEntry(index);
    // The caller may pass null when only the index is wanted.
    if (selected != nullptr && entry != nullptr)
        *entry = *selected;
    return index;
}

int HLineColorCb::GetSelectedColor(COLORREF* colour) const
{
    int index = -1;
    const Entry* selected = SelectedEntry(index);
    if (selected != nullptr && colour != nullptr)
        *colour = selected->Color;
    return index;
}

void HLineColorCb::SelectColor(COLORREF colour)
{
    for (std::size_t i = 0; i < kEntries; ++i) {
        if (m_entries[i].Color == colour) {
            SetCurSel(int(i));
            return;
        }
    }
}

// No selection, or an item the table does not hold, shows the background alone.
void HLineColorCb::DrawItem(win::DRAWITEMSTRUCT* item)
{
    if (item == nullptr || item->pDC == nullptr)
        return;
    win::CDC& dc = *item->pDC;
    const RECT rect = item->rcItem;
    dc.FillSolidRect(&rect, dc.GetBkColor());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // For an empty selection field itemID is UINT(-1), which is larger than any table index and so
    // fails this test too.
    if (item->itemID < kEntries) {
        const Entry& entry = m_entries[item->itemID];
        const int middle = rect.left + (rect.right - rect.left) / 2;
        if (m_showNames) {
            // The font is as high as the item, so the names grow with SetItemHeights.
            const LOGFONT logFont = DefaultFixedPitchFont(rect.bottom - rect.top);
            win::CFont font;
            font.CreateFontIndirect(&logFont);
            win::CFont* oldFont = dc.SelectObject(&font);
            RECT names { middle, rect.top, rect.right, rect.bottom };
            dc.DrawText(entry.Name, &names, DT_VCENTER);
            dc.SelectObject(oldFont);
        }
        // In an item of 100 by 20 at the origin the swatch runs from 2 to 48 when names are shown
        // and from 2 to 98 when they are not; vertically it runs from 2 to 18.
        const LONG right = (m_showNames ? middle : rect.right) - kSwatchInset;
        DrawSwatch(dc, RECT { rect.left + kSwatchInset, rect.top + kSwatchInset, right, rect.bottom - kSwatchInset },
            entry.Color);
    }
    dc.SetBkMode(oldMode);
}
