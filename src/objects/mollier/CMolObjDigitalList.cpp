// The list of the operating points' values beside the plot: a block per
// point with its number and a line per chosen quantity, the values of both
// sets side by side, scrolled by the list's up-down control.

#include "objects/mollier/CMolObj.h"

#include "core/TextUtility.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"

#include <algorithm>

namespace {

// DT_VCENTER works with DT_SINGLELINE alone, and DT_NOPREFIX keeps an ampersand from being taken
// as an underline mark.
constexpr UINT kRowFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// Ties the setting that switches a line on to the value it prints, so a new quantity needs just a
// row in kQuantities.
struct Quantity {
    int MolChartSettings::*chosen;
    double MolPoint::*value;
    const char* letter;
    int decimals;
    const char* unit;
};

// In the list's order.
constexpr Quantity kQuantities[] = {
    { &MolChartSettings::DigitP, &MolPoint::P, "P", 3, "MPa abs" },
    { &MolChartSettings::DigitT, &MolPoint::T, "T", 2, "℃" },
    { &MolChartSettings::DigitH, &MolPoint::H, "H", 2, "kJ/kg" },
    { &MolChartSettings::DigitS, &MolPoint::S, "S", 4, "kJ/kg-K" },
    { &MolChartSettings::DigitD, &MolPoint::D, "D", 2, "kg/m3" },
    { &MolChartSettings::DigitV, &MolPoint::V, "V", 5, "m3/kg" },
};

// Empty for a set not shown or without the point.
std::string ValueText(const std::vector<MolPoint>& points, std::size_t index, bool shown, const Quantity& quantity)
{
    if (!shown || index >= points.size())
        return std::string();
    const double value = points[index].*quantity.value;
    // The marker for a missing value is compared exactly, before any rounding. Stars and numbers
    // both fill nine places and a space, so the columns line up: 3.14159 with 3 decimals gives
    // "3.142" after four blanks.
    if (value == kMolInvalid)
        return FormatText("%9s ", "*****");
    return FormatText("%9.*f ", quantity.decimals, value);
}

} // namespace

// The list runs to the longer set; ValueText leaves the shorter one's places empty.
int CMolObj::LargerPointCount() const
{
    return static_cast<int>(std::max(Ch1Points.size(), Ch2Points.size()));
}

void CMolObj::DrawDigitalValues(win::CDC* dc)
{
    // The second test also protects the divisions by LinesPerPoint below.
    if (!DigitDisp || LinesPerPoint <= 0)
        return;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&DigitRect);
    const LOGFONT listFont = ScaledFont(DigitFont);
    win::CFont font;
    font.CreateFontIndirect(&listFont);
    win::CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(OPAQUE);
    dc->SetTextColor(DigitColor);
    dc->SetBkColor(PageBkClr);
    const int position = Spin->GetSafeHwnd() != nullptr ? Spin->GetPos32() : 0;
    const int lineHeight = DigitMetrics.tmHeight;
    // The scroll position counts lines, not points. With 6 lines per point and position 14,
    // drawing starts at the third point (14 / 6 = 2), its block shifted up by 14 % 6 = 2 lines;
    // the clip region cuts off what lies above the list.
    RECT row { DigitRect.left, DigitRect.top - position % LinesPerPoint * lineHeight, DigitRect.right, 0 };
    row.bottom = row.top + lineHeight;
    const auto next = [&row, lineHeight] {
        row.top += lineHeight;
        row.bottom += lineHeight;
    };
    for (int i = position / LinesPerPoint; i < LargerPointCount(); ++i) {
        dc->DrawText(FormatText("プロット: %u", static_cast<unsigned>(i + 1)), &row, kRowFormat);
        next();
        for (const Quantity& quantity : kQuantities) {
            if (!(this->*quantity.chosen))
                continue;
            const std::size_t index = static_cast<std::size_t>(i);
            const std::string first = ValueText(Ch1Points, index, Lines[kChnDat].Disp != 0, quantity);
            const std::string second = ValueText(Ch2Points, index, Lines[kCh2Dat].Disp != 0, quantity);
            dc->DrawText(FormatText("%s :%s%s%s", quantity.letter, first.c_str(), second.c_str(), quantity.unit), &row, kRowFormat);
            next();
        }
        // A blank line ends the block. LinesPerPoint has to count the heading, the chosen
        // quantities and this line, or scrolling drifts from point to point.
        next();
    }
    // The font must leave the device context before its local object is destroyed.
    dc->SelectObject(old);
    dc->RestoreDC(saved);
}
