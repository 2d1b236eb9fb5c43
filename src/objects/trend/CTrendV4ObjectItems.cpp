/*
 * Paints the item column of the trend in two passes. DrawItemTable draws the lasting part of the
 * rows (mark, labels, unit, range and sample line) and leaves a gap for the value; DrawItemValues
 * fills that gap and the heading for one record, so it can run again without the table being
 * redrawn. Both take their row positions from FirstItemRow and ItemRowTop and add up the same
 * column widths, so a change to one column has to be made in both. SelectClip and TextBackground
 * are shared with the object's other painting code.
 */
#include "objects/trend/CTrendV4Object.h"

#include "acquisition/files/CDataMem.h"
#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/shapes/LineTypeToPen.h"
#include "objects/trend/TrendConditionAccess.h"
#include "objects/trend/TrendPixels.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ElapsedTimeText.h"
#include "ui/frame/GraphTexts.h"
#include "ui/frame/SavedDrawingState.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

#include <cstdlib>
#include <ctime>

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in
// a name from becoming an underline.
constexpr UINT kLeftText = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr UINT kRightText = DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kHiddenMark = 0x808080;
constexpr int kBoldWidth = 5;
constexpr int kMillisecondsShownBelow = 1000;

void Text(win::CDC* dc, const std::string& text, LONG left, LONG top, LONG right, LONG bottom, UINT format)
{
    RECT rect { left, top, right, bottom };
    dc->DrawText(text, &rect, format);
}

// Column widths come from layout files: each product is held far off any
// surface, low enough that the sum of all columns stays in range.
LONG Chars(int length, LONG c)
{
    // Multiplied as double, since an int product of a large length could overflow before Held
    // limits it.
    return static_cast<LONG>(trend_pixels::Held(static_cast<double>(length) * c, 1.0e8));
}

// May be null; the callers test it and fall back to empty texts and 0 decimals.
CConditionInfoAll* Condition()
{
    return trend_condition::CurrentCondition();
}

} // namespace

// Paper is white unless the host asks for background colours in print. Otherwise the object's own
// background comes before the page colour, and white is the last resort without a host.
COLORREF CTrendV4Object::TextBackground(win::CDC* dc) const
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    if ((dc->IsPrinting() || dc->IsPreview()) && !(host != nullptr && host->IsBackPrintColor()))
        return kWhite;
    if (ObjectBackFlag)
        return ObjectBackColor;
    return host != nullptr ? host->GetPageBackColor() : kWhite;
}

// Without a region the clip is removed, not left as it was, so the call also undoes an earlier
// IntersectClipRect.
void CTrendV4Object::SelectClip(win::CDC* dc) const
{
    dc->SelectClipRgn(ClipRegion.GetSafeHandle() != nullptr ? const_cast<win::CRgn*>(&ClipRegion) : nullptr);
}

int CTrendV4Object::FirstItemRow() const
{
    // With AutoSplit the rows stand beside their zones and do not scroll, so the spin control's
    // position is ignored.
    if (AutoSplit || m_itemSpin->GetSafeHwnd() == nullptr)
        return 0;
    return m_itemSpin->GetPos32();
}

int CTrendV4Object::ItemRowTop(int entry, int first) const
{
    // The row is centred in its zone: for a zone from 100 to 200, a pitch of 40 and a gap of 3,
    // the top is 100 + (50 - 20) + 3 = 133. Entries without a zone use the table formula below.
    if (AutoSplit && entry < static_cast<int>(ZoneRects.size())) {
        const RECT& zone = ZoneRects[static_cast<std::size_t>(entry)];
        return zone.top + static_cast<int>((zone.bottom - zone.top) / 2.0 - ItemRowPitch / 2)
            + static_cast<int>(ItemLineGap);
    }
    // With the table at 50, a pitch of 20 and a gap of 3, entry 5 stands at 50 + 60 + 3 = 113 when
    // entry 2 is the first row shown.
    return ItemTableRect.top + static_cast<int>((entry - first) * ItemRowPitch) + static_cast<int>(ItemLineGap);
}

void CTrendV4Object::DrawItemTable(win::CDC* dc)
{
    if (dc == nullptr || !HasItemColumn())
        return;
    win::CFont font;
    font.CreateFontIndirect(&ItemLogFont);
    {
        // The inner block ends this object before the font is destroyed, and the clip is selected
        // again only after that.
        const SavedDrawingState saved(dc);
        SelectClip(dc);
        dc->IntersectClipRect(&ItemAreaRect);
        dc->SelectObject(&font);
        dc->SetTextColor(ItemColor);
        dc->SetBkColor(TextBackground(dc));
        dc->SetBkMode(OPAQUE);
        const int first = FirstItemRow();
        // There is no lower limit on the rows; those beyond the column are cut off by the clip.
        for (int i = first; i < static_cast<int>(ScaleInfos.size()); ++i)
            DrawItemRow(dc, i, first);
    }
    SelectClip(dc);
}

void CTrendV4Object::DrawItemRow(win::CDC* dc, int i, int first)
{
    const auto at = static_cast<std::size_t>(i);
    const CTrendV4ScaleInfo& entry = ScaleInfos[at];
    CConditionInfoAll* condition = Condition();
    const LONG c = ItemMetrics.tmAveCharWidth;
    const int y = ItemRowTop(i, first);
    const int bottom = y + static_cast<int>(ItemLineHeight);

    if (at < ItemRowRects.size()) {
        RECT mark = ItemRowRects[at];
        // ItemRowRects holds the unscrolled places, so the marks move up by the rows skipped:
        // first 3 at a pitch of 20 shifts them by 60.
        const LONG shift = static_cast<LONG>(first * ItemRowPitch);
        mark.top -= shift;
        mark.bottom -= shift;
        if (at < TraceShown.size() && TraceShown[at]) {
            // FillSolidRect changes the background colour of the DC, which the opaque texts of
            // this row still need.
            const COLORREF back = dc->GetBkColor();
            dc->FillSolidRect(&mark, entry.LineColor);
            dc->SetBkColor(back);
            if (YScaleType == 2 && i == SelectedScale) {
                // A quarter is taken off at each side, so a mark 16 wide shows an inner frame 8
                // wide.
                const LONG inset = (mark.right - mark.left) / 4;
                const CDisplayObjectHost* host = GetDisplayObjectHost();
                DrawFrameRect(dc, RECT { mark.left + inset, mark.top + inset, mark.right - inset, mark.bottom - inset },
                    1, host != nullptr ? host->GetPageBackColor() : kWhite, PS_SOLID, 1);
            }
        } else {
            DrawFrameRect(dc, mark, 1, kHiddenMark, PS_SOLID, 1);
        }
    }

    // x moves from column to column, and a column that is switched off takes no room. The first
    // ItemLineHeight is kept free for the mark.
    LONG x = ItemTableRect.left + static_cast<LONG>(ItemLineHeight);
    if (ItemChNoFlag) {
        const std::string label = condition != nullptr ? condition->GetChannelLabel(entry.ChIdx) : std::string();
        Text(dc, FormatText("%s:", label.c_str()), x, y, x + Chars(ItemChNoLen, c), bottom, kRightText);
        x += Chars(ItemChNoLen, c);
    } else {
        x += static_cast<LONG>(ItemLineHeight / 2);
    }
    if (ItemNameFlag) {
        Text(dc, condition != nullptr ? condition->GetTitle(entry.ChIdx) : "", x, y, x + Chars(ItemNameLen, c), bottom,
            kLeftText);
        x += Chars(ItemNameLen, c) + c;
    }
    if (ItemTagFlag) {
        Text(dc, condition != nullptr ? condition->GetTagOrName(entry.ChIdx, false) : "", x, y,
            x + Chars(ItemTagLen, c), bottom, kLeftText);
        x += Chars(ItemTagLen, c) + c;
    }
    // Only the room is reserved here. DrawItemValues starts its box one character further right,
    // so with c = 8 and a length of 10 the slot is 88 wide and the box fills 8 to 88.
    if (ItemDataFlag)
        x += (Chars(ItemDataLen, c) + c);
    if (ItemUnitFlag) {
        const LONG left = x + c / 2;
        Text(dc, condition != nullptr ? condition->GetDispUnit(entry.ChIdx) : "", left, y, left + Chars(ItemUnitLen, c),
            bottom, kLeftText);
        x = left + Chars(ItemUnitLen, c) + c;
    }
    // An entry without a scale gets YScales.size(), which fails the bounds tests below: no scale
    // number is drawn and the entry's own limits are shown. A negative index turns into a huge
    // value and fails in the same way.
    const std::size_t scale = at < EntryScale.size() ? static_cast<std::size_t>(EntryScale[at]) : YScales.size();
    // The number matches the one DrawYScales writes under the scale, and is left out when there is
    // only one scale to choose from.
    if (YScaleType == 1 && ItemScNoFlag && ItemScNoLen && YScales.size() > 1 && scale < ScaleDrawn.size()
        && ScaleDrawn[scale])
        Text(dc, FormatText("(%d)", ScaleNumbers[scale]), x, y, x + Chars(ItemScNoLen, c), bottom, kRightText);
    if (ItemSpanFlag) {
        double lower = entry.YScaleMin;
        double upper = entry.YScaleMax;
        // On a shared scale the range in use may differ from the entry's own limits, so it is
        // asked of the scale.
        if (YScaleType == 1 && scale < YScales.size())
            YScales[scale].GetRange(&lower, &upper, nullptr, nullptr);
        int decimals = condition != nullptr ? condition->GetDecimals(entry.ChIdx) : 0;
        // At least one decimal is shown, so limits of 0 and 100 appear as 0.0 and 100.0.
        if (decimals == 0)
            decimals = 1;
        // The range text must clear the sample line above it. In unscaled units a bold line, 5
        // wide, is centred 3.5 below the text and ends at 6, inside the 7 kept here.
        const double m = std::max<double>(ScaleLengthForPrint(7, 0), ItemLineGap);
        Text(dc, FormatText("  (%.*f～%.*f)", decimals, lower, decimals, upper), ItemTableRect.left,
            y + static_cast<int>(ItemLineHeight + m), ItemTableRect.right, y + static_cast<int>(2 * ItemLineHeight + m),
            kLeftText);
    }
    if (!AutoSplit)
        DrawSampleLine(dc, i, y);
}

void CTrendV4Object::DrawSampleLine(win::CDC* dc, int i, int y)
{
    const auto at = static_cast<std::size_t>(i);
    const CTrendV4ScaleInfo& entry = ScaleInfos[at];
    int style = PS_SOLID;
    int width = 1;
    LineTypeToPen(entry.LinePattern, &style, &width);
    if (at < TraceBold.size() && TraceBold[at])
        width = kBoldWidth;
    win::CPen pen(style, width, entry.LineColor);
    win::CPen* old = dc->SelectObject(&pen);
    // Half the pen width is added so that a thicker line grows downwards and not up into the row's
    // text.
    const int lineY = y + static_cast<int>(ItemLineHeight + ScaleLengthForPrint(1, 0) + width / 2.0);
    dc->MoveTo(ItemTableRect.left, lineY);
    dc->LineTo(ItemTableRect.right - ScaleLengthForPrint(4, 0), lineY);
    dc->SelectObject(old);
}

std::string CTrendV4Object::HeadTimeText(CDataMem& store, INT64 record) const
{
    // A scan interval of 500 shows 10:15:30.050, one of 1000 only 10:15:30.
    const bool milliseconds = trend_condition::ScanInterval() < kMillisecondsShownBelow;
    // The record time is in milliseconds and the start of the measurement in seconds, hence the
    // factor of 1000.
    if (KeikaDispFlag)
        return ElapsedTimeText(store.GetRecordTimeMs(record) - trend_condition::MeasurementStart() * 1000, milliseconds);
    int ms = 0;
    const std::tm local = LocalTimeOf(store.GetRecordTime(record, &ms));
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    std::string clock = text;
    if (milliseconds)
        clock += FormatText(".%03d", ms);
    return clock;
}

std::string CTrendV4Object::ValueText(CDataMem& store, INT64 record, const CTrendV4ScaleInfo& entry) const
{
    // Only status 0 has a number to show; the other states return a fixed text without reading the
    // value.
    switch (store.GetStatus(record, entry.ChIdx)) {
    case 0:
        break;
    case 3:
        return "SKIP";
    case 4:
        return "XXXXXX";
    case 5:
        return "  --  ";
    default:
        return "******";
    }
    const double value = store.GetValue(record, entry.ChIdx);
    // With IndexFlp 1 the value 1234.5 becomes 1.2E+03, and the channel's own decimals are
    // ignored.
    if (IndexMode)
        return TwoDigitExponent(FormatText("%.*E", IndexFlp, value));
    CConditionInfoAll* condition = Condition();
    return FormatText("%.*f", condition != nullptr ? condition->GetDecimals(entry.ChIdx) : 0, value);
}

// The measurement shows the count of records as the point number, the viewer the number it is given.
void CTrendV4Object::DrawItemValues(win::CDC* dc, INT64 record, INT64 pointNumber)
{
    if (dc == nullptr || !HasItemColumn())
        return;
    CDataMem* store = trend_condition::DataStore();
    // Without records the time and the values are skipped, but the point number is still drawn, as
    // 0 during a measurement.
    const bool hasRecords = store != nullptr && store->GetRecordCount() > 0;
    win::CFont font;
    font.CreateFontIndirect(&ItemLogFont);
    {
        const SavedDrawingState saved(dc);
        SelectClip(dc);
        dc->IntersectClipRect(&ItemAreaRect);
        dc->SelectObject(&font);
        const COLORREF background = TextBackground(dc);
        dc->SetBkColor(background);
        dc->SetBkMode(OPAQUE);
        const LONG c = ItemMetrics.tmAveCharWidth;
        // The heading line exists only in the table layout; with AutoSplit neither time nor point
        // number is drawn.
        if (!AutoSplit && (ItemTimFlag || ItemPntFlag)) {
            dc->SetTextColor(ItemColor);
            const LONG top = ItemAreaRect.top + static_cast<LONG>(ItemLineGap);
            const LONG bottom = ItemAreaRect.top + static_cast<LONG>(ItemLineGap + ItemLineHeight);
            if (ItemTimFlag && hasRecords)
                Text(dc, HeadTimeText(*store, record), ItemAreaRect.left + c, top, ItemAreaRect.right, bottom,
                    kLeftText);
            if (ItemPntFlag) {
                const INT64 number = InViewer() ? pointNumber : store != nullptr ? store->GetRecordCount() : 0;
                Text(dc, FormatText("[%6lld]", static_cast<long long>(number)), ItemAreaRect.left + c, top,
                    ItemAreaRect.right, bottom, kRightText);
            }
        }
        if (ItemDataFlag && hasRecords) {
            CDisplayObjectHost* host = GetDisplayObjectHost();
            const int first = FirstItemRow();
            for (int i = first; i < static_cast<int>(ScaleInfos.size()); ++i) {
                const CTrendV4ScaleInfo& entry = ScaleInfos[static_cast<std::size_t>(i)];
                // These sums must follow the columns of DrawItemRow that stand before the value,
                // or the numbers land on the neighbouring texts.
                LONG x = ItemTableRect.left + c + static_cast<LONG>(ItemLineHeight);
                x += ItemChNoFlag ? Chars(ItemChNoLen, c) : static_cast<LONG>(ItemLineHeight / 2);
                if (ItemNameFlag)
                    x += (Chars(ItemNameLen, c) + c);
                if (ItemTagFlag)
                    x += (Chars(ItemTagLen, c) + c);
                COLORREF colour = ItemDataColor;
                COLORREF alarm = 0;
                // A level above 0 replaces the normal value colour with the one the host supplies.
                if (host != nullptr && host->GetChannelAlarmLevel(entry.ChIdx, &alarm) > 0)
                    colour = alarm;
                dc->SetTextColor(colour);
                const int y = ItemRowTop(i, first);
                RECT box { x, y, x + Chars(ItemDataLen, c), y + static_cast<int>(ItemLineHeight) };
                // The whole box is cleared first, since a shorter number would leave digits of the
                // previous one standing. The background colour is set again after the fill.
                dc->FillSolidRect(&box, background);
                dc->SetBkColor(background);
                dc->DrawText(ValueText(*store, record, entry), &box, kRightText);
            }
        }
    }
    SelectClip(dc);
}
