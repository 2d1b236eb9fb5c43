/*
 * Places the five fields of a single read-out in one, two, three or four rows, depending on the
 * display type. LayOutFields builds a FieldLayout, whose row method fills the raw spans; Rects
 * then drops the hidden fields and clamps the others to the draw rectangle. Within a row method
 * the order of the steps matters, because later fields take their edges from the spans of earlier
 * ones.
 */
#include "objects/meters/DigitalOneLayout.h"

#include <algorithm>
#include <cstdlib>

namespace digital_one {

namespace {

using OneLayoutCoord = long long;

struct OneLayoutSpan {
    OneLayoutCoord left = 0;
    OneLayoutCoord top = 0;
    OneLayoutCoord right = 0;
    OneLayoutCoord bottom = 0;
};

// The arithmetic of one layout over the draw rectangle L, T, R, B with the pen width w and margin m.
class FieldLayout {
public:
    // W is half the absolute font height per reserved character, without the margin, which the row
    // methods add where they use it. Height -20 and 6 characters give 60.
    explicit FieldLayout(const LayoutInput& input)
        : L(input.draw.left)
        , T(input.draw.top)
        , R(input.draw.right)
        , B(input.draw.bottom)
        , H(B - T)
        , w(input.penWidth)
        , m(input.margin)
        , m_input(input)
    {
        for (int f = 0; f < kFieldCount; ++f)
            W[f] = std::llabs(static_cast<OneLayoutCoord>(input.fontHeight[f])) * input.reservedLength[f] / 2;
    }

    // Hidden fields keep an all-zero rectangle, and a display type outside 0 to 3 gives that for
    // every field.
    PerField<RECT> Rects(int dispType)
    {
        switch (dispType) {
        case 0:
            OneRow();
            break;
        case 1:
            TwoRows();
            break;
        case 2:
            ThreeRows();
            break;
        case 3:
            FourRows();
            break;
        default:
            return PerField<RECT> {};
        }
        PerField<RECT> rects {};
        for (int f = 0; f < kFieldCount; ++f)
            if (Shown(f))
                rects[f] = Clamped(s[f]);
        return rects;
    }

private:
    bool Shown(int f) const { return m_input.shown[f]; }

    RECT Clamped(const OneLayoutSpan& span) const
    {
        // The max keeps the bounds in the order std::clamp requires, even for a reversed draw
        // rectangle.
        const auto x = [this](OneLayoutCoord v) { return static_cast<LONG>(std::clamp(v, L, std::max(L, R))); };
        const auto y = [this](OneLayoutCoord v) { return static_cast<LONG>(std::clamp(v, T, std::max(T, B))); };
        return RECT { x(span.left), y(span.top), x(span.right), y(span.bottom) };
    }

    // Number and unit take the outer ends, then value, tag and name are placed from right to left.
    // With L 0, R 400, w 1, m 10 and widths number 30, unit 40, value 100 and tag 60, the number
    // gets 1 to 41, the unit 349 to 399, the value 239 to 349, the tag 169 to 239 and the name 41
    // to 169.
    void OneRow()
    {
        if (Shown(kNumber))
            s[kNumber] = OneLayoutSpan { L + w, T, L + w + W[kNumber] + m, B };
        if (Shown(kUnit))
            s[kUnit] = OneLayoutSpan { std::max(R - w - W[kUnit] - m, L), T, R - w, B };
        if (Shown(kValue)) {
            const OneLayoutCoord right = Shown(kUnit) ? s[kUnit].left : R - w;
            s[kValue] = OneLayoutSpan { std::max(right - W[kValue] - m, L), T, right, B };
        }
        if (Shown(kTag)) {
            const OneLayoutCoord right = Shown(kValue) ? s[kValue].left : Shown(kUnit) ? s[kUnit].left : R - w;
            const OneLayoutCoord left = Shown(kName) ? right - W[kTag] - m : Shown(kNumber) ? s[kNumber].right : L;
            s[kTag] = OneLayoutSpan { std::max(left, L), T, right, B };
        }
        if (Shown(kName)) {
            const OneLayoutCoord left = Shown(kNumber) ? s[kNumber].right : L + w;
            const OneLayoutCoord right = Shown(kTag) ? s[kTag].left
                : Shown(kValue)                      ? s[kValue].left
                : Shown(kUnit)                       ? s[kUnit].left
                                                     : R - w + 1;
            s[kName] = OneLayoutSpan { left, T, right, B };
        }
        // Tag and name have by now taken their right edges from the value's reserved left, so this
        // changes something only when both are hidden: the value then stretches left to the
        // number, or to L.
        if (Shown(kValue)) {
            s[kValue].left = Shown(kTag) ? s[kTag].right
                : Shown(kName)           ? s[kName].right
                : Shown(kNumber)         ? s[kNumber].right
                                         : L;
        }
    }

    // The upper row holds number and name, the lower one value and unit. The tag joins the lower
    // row when the name is shown, otherwise it takes the name's place above.
    void TwoRows()
    {
        const OneLayoutCoord half = H / 2;
        const OneLayoutCoord upperBottom = B - half;
        if (Shown(kNumber)) {
            // With neither name nor tag to share the upper row, the number fills it.
            const OneLayoutCoord right = Shown(kName) || Shown(kTag) ? L + w + W[kNumber] + m : R - w;
            s[kNumber] = OneLayoutSpan { L + w, T + w, std::min(right, R), upperBottom };
        }
        const OneLayoutCoord afterNumber = Shown(kNumber) ? s[kNumber].right : L + w;
        if (Shown(kName))
            s[kName] = OneLayoutSpan { afterNumber, T + w, R - w, upperBottom };
        if (Shown(kUnit))
            s[kUnit] = OneLayoutSpan { R - w - W[kUnit] - m, B - half, R - w, B - w };
        if (Shown(kValue)) {
            const OneLayoutCoord right = Shown(kUnit) ? s[kUnit].left : R - w;
            // Only a tag in the lower row limits the value to its reserved width; otherwise the
            // value starts at the left edge.
            const OneLayoutCoord left = Shown(kTag) && Shown(kName) ? right - W[kValue] - m : L + w;
            s[kValue] = OneLayoutSpan { std::max(left, L), T + half, right, B - w };
        }
        if (Shown(kTag)) {
            if (Shown(kName)) {
                const OneLayoutCoord right = Shown(kValue) ? s[kValue].left : Shown(kUnit) ? s[kUnit].left : R - w;
                s[kTag] = OneLayoutSpan { L + w, T + half, right, B - w };
            } else {
                s[kTag] = OneLayoutSpan { afterNumber, T + w, R - w, upperBottom };
            }
        }
    }

    // Row k spans T + w + k × third by third, but the first row's fields end at T + third.
    OneLayoutSpan Row(OneLayoutCoord row, OneLayoutCoord third, OneLayoutCoord left, OneLayoutCoord right) const
    {
        // With T 0, H 90 and w 2, a third is 30 and the rows span 2 to 30, 32 to 62 and 62 to 92;
        // Clamped later cuts the last one at B, 90.
        const OneLayoutCoord top = T + w + row * third;
        return OneLayoutSpan { left, top, right, row == 0 ? T + third : top + third };
    }

    void ThreeRows()
    {
        const OneLayoutCoord third = H / 3;
        // Holds the next free row. Number and name share row 0, so both set it to 1 instead of
        // incrementing it.
        OneLayoutCoord row = 0;
        if (Shown(kNumber)) {
            const OneLayoutCoord right = Shown(kName) ? L + w + W[kNumber] + m : R - w;
            s[kNumber] = Row(0, third, L + w, std::min(right, R));
            row = 1;
        }
        if (Shown(kName)) {
            s[kName] = Row(0, third, Shown(kNumber) ? s[kNumber].right : L + w, R - w);
            row = 1;
        }
        if (Shown(kTag))
            s[kTag] = Row(row++, third, L + w, R - w);
        bool unitBesideValue = false;
        if (Shown(kUnit)) {
            // Once two rows are taken, only the last is left and the unit must share it with the
            // value. Otherwise the unit goes one row below the value: with the tag hidden but the
            // name shown, the value is in row 1 and the unit in row 2.
            unitBesideValue = row >= 2;
            s[kUnit] = unitBesideValue ? Row(row, third, std::max(R - w - W[kUnit] - m, L), R - w)
                                       : Row(row + 1, third, L + w, R - w);
        }
        // Must follow the unit, whose left edge ends the value when they share a row.
        if (Shown(kValue))
            s[kValue] = Row(row, third, L + w, unitBesideValue ? s[kUnit].left : R - w);
    }

    // Rows are fixed here, so a hidden field leaves its row blank; its span is filled in all the
    // same and Rects discards it. The bottom row runs to B - w and so takes the remainder of the
    // division: H 103 gives q 25, and with w 1 that row spans 75 to 102 from T.
    void FourRows()
    {
        const OneLayoutCoord q = H / 4;
        s[kNumber] = OneLayoutSpan { L + w, T + w, R - w, T + q };
        s[kName] = OneLayoutSpan { L + w, T + q, R - w, T + 2 * q };
        s[kTag] = OneLayoutSpan { L + w, T + 2 * q, R - w, T + 3 * q };
        s[kUnit] = OneLayoutSpan { R - w - W[kUnit] - m, T + 3 * q, std::min(R - w, R), B - w };
        s[kValue] = OneLayoutSpan { L + w, T + 3 * q, Shown(kUnit) ? s[kUnit].left : R - w, B - w };
    }

    // Members are initialised in the order of declaration, so T and B must stay above H, which is
    // computed from them.
    const OneLayoutCoord L;
    const OneLayoutCoord T;
    const OneLayoutCoord R;
    const OneLayoutCoord B;
    const OneLayoutCoord H;
    const OneLayoutCoord w;
    const OneLayoutCoord m;
    PerField<OneLayoutCoord> W {};
    PerField<OneLayoutSpan> s {};
    // A reference to the caller's input, which has to outlive this object; LayOutFields uses it
    // within a single expression.
    const LayoutInput& m_input;
};

} // namespace

PerField<RECT> LayOutFields(const LayoutInput& input)
{
    return FieldLayout(input).Rects(input.dispType);
}

} // namespace digital_one
