#include "objects/xy/CXyObject.h"

#include "acquisition/files/CDataMem.h"
#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "objects/shapes/LineTypeToPen.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ElapsedTimeText.h"
#include "ui/frame/GraphTexts.h"
#include "ui/frame/SavedDrawingState.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr UINT kLeftText = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr UINT kRightText = DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr UINT kCentredText = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kHiddenSwatch = 0x808080;
constexpr int kEmphasisWidth = 5;
constexpr int kMillisecondsShownBelow = 1000;

// The item list's drawing: the item font and opaque text on the background, clipped to the object's region
// and the item list; the context's state comes back at the end.
class ItemListScope {
public:
    ItemListScope(win::CDC* dc, const LOGFONT& logFont, const win::CRgn& clip, const RECT& area, COLORREF background)
        : m_saved(dc)
    {
        m_font.CreateFontIndirect(&logFont);
        dc->SelectClipRgn(clip.GetSafeHandle() != nullptr ? const_cast<win::CRgn*>(&clip) : nullptr);
        dc->IntersectClipRect(&area);
        dc->SelectObject(&m_font);
        dc->SetBkColor(background);
        dc->SetBkMode(OPAQUE);
    }

private:
    SavedDrawingState m_saved;
    win::CFont m_font;
};

void Text(win::CDC* dc, const std::string& text, LONG left, LONG top, LONG right, LONG bottom, UINT format)
{
    RECT rect { left, top, right, bottom };
    dc->DrawText(text, &rect, format);
}

// Column lengths come from a file: each product is held far off any surface.
LONG Chars(int length, LONG average)
{
    return static_cast<LONG>(std::clamp(static_cast<double>(length) * average, -1.0e8, 1.0e8));
}

CConditionInfoAll* Condition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

const CConditionInfo* Header()
{
    const CConditionInfoAll* condition = Condition();
    return condition != nullptr ? condition->GetCondition() : nullptr;
}

bool MillisecondsShown()
{
    const CConditionInfo* header = Header();
    return (header != nullptr ? header->Interval : kMillisecondsShownBelow) < kMillisecondsShownBelow;
}

const char* StatusText(int status)
{
    switch (status) {
    case 3:
        return "SKIP";
    case 4:
        return "XXXXXX";
    case 5:
        return "  --  ";
    default:
        return "******";
    }
}

} // namespace

int CXyObject::FirstItemLine() const
{
    if (AutoSplit || m_itemSpin->GetSafeHwnd() == nullptr)
        return 0;
    return m_itemSpin->GetPos32();
}

int CXyObject::ItemLineTop(std::size_t channel, int first) const
{
    if (AutoSplit && channel < ChannelClipRects.size()) {
        const RECT& band = ChannelClipRects[channel];
        return static_cast<int>((band.bottom - band.top) / 2.0 - ItemLinePitch / 2) + band.top
            + static_cast<int>(ItemLineGap);
    }
    return static_cast<int>((static_cast<double>(channel) - first) * ItemLinePitch) + ItemLinesRect.top
        + static_cast<int>(ItemLineGap);
}

void CXyObject::DrawItemList(win::CDC* dc)
{
    if (dc == nullptr || !HasItemColumn())
        return;
    {
        const ItemListScope scope(dc, ItemLogFont, ClipRegion, ItemListArea, TextBackground(dc));
        dc->SetTextColor(ItemColor);
        const int first = FirstItemLine();
        for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < ScaleInfos.size(); ++i)
            DrawItemLine(dc, i, first);
    }
    SelectClip(dc);
}

void CXyObject::DrawItemLine(win::CDC* dc, std::size_t i, int first)
{
    const CXySCaleInfo& entry = *ScaleInfos[i];
    const CConditionInfoAll* condition = Condition();
    const LONG c = ItemMetrics.tmAveCharWidth;
    const int top = ItemLineTop(i, first);
    const int bottom = top + static_cast<int>(ItemLineHeight);

    if (i < ItemSwatchRects.size()) {
        RECT swatch = ItemSwatchRects[i];
        const auto shift = static_cast<LONG>(first * ItemLinePitch);
        swatch.top -= shift;
        swatch.bottom -= shift;
        if (i < ChannelVisible.size() && ChannelVisible[i]) {
            const COLORREF back = dc->GetBkColor();
            dc->FillSolidRect(&swatch, entry.LineColor);
            dc->SetBkColor(back);
            if (YScaleType == 2 && static_cast<int>(i) == SelectedChannel) {
                const LONG inset = (swatch.right - swatch.left) / 4;
                const CDisplayObjectHost* host = GetDisplayObjectHost();
                DrawFrameRect(dc,
                    RECT { swatch.left + inset, swatch.top + inset, swatch.right - inset, swatch.bottom - inset }, 1,
                    host != nullptr ? host->GetPageBackColor() : kWhite, PS_SOLID, 1);
            }
        } else {
            DrawFrameRect(dc, swatch, 1, kHiddenSwatch, PS_SOLID, 1);
        }
    }

    // A column the list has no room for is left out whole.
    const auto column = [&](const std::string& text, LONG x, int length, UINT format) {
        if (x + Chars(length, c) <= ItemLinesRect.right)
            Text(dc, text, x, top, x + Chars(length, c), bottom, format);
    };
    LONG x = ItemLinesRect.left + static_cast<LONG>(ItemLineHeight);
    if (ItemChNoFlag) {
        const std::string number = condition != nullptr ? condition->GetChannelLabel(entry.ChIdx) : std::string();
        column(FormatText("%s:", number.c_str()), x, ItemChNoLen, kRightText);
        x += Chars(ItemChNoLen, c);
    }
    if (ItemNameFlag) {
        column(condition != nullptr ? condition->GetTitle(entry.ChIdx) : "", x, ItemNameLen, kLeftText);
        x += Chars(ItemNameLen, c) + c;
    }
    if (ItemTagFlag) {
        column(condition != nullptr ? condition->GetTagOrName(entry.ChIdx, false) : "", x, ItemTagLen, kLeftText);
        x += Chars(ItemTagLen, c) + c;
    }
    if (ItemDataFlag)
        x += Chars(ItemDataLen + 1, c);
    if (ItemUnitFlag) {
        column(condition != nullptr ? condition->GetDispUnit(entry.ChIdx) : "", x, ItemUnitLen, kLeftText);
        x += Chars(ItemUnitLen, c) + c;
    }
    const std::size_t scale = i < ChannelScale.size() ? static_cast<std::size_t>(ChannelScale[i]) : YScales.size();
    if (YScaleType == 1 && ItemScNoFlag && ItemScNoLen && YScales.size() > 1 && scale < ScaleUsed.size()
        && ScaleUsed[scale] && x + Chars(ItemScNoLen, c) <= ItemLinesRect.right)
        Text(dc, FormatText("(%d)", ScaleNumbers[scale]), x, top, x + Chars(ItemScNoLen, c), bottom, kRightText);
    if (ItemSpanFlag) {
        double lower = entry.YScaleMin;
        double upper = entry.YScaleMax;
        if (YScaleType == 1 && scale < YScales.size())
            YScales[scale].GetRange(&lower, &upper, nullptr, nullptr);
        const int decimals = std::max(condition != nullptr ? condition->GetDecimals(entry.ChIdx) : 0, 1);
        const int spanTop = top + static_cast<int>(ItemLineHeight + std::max<double>(ScaleLengthForPrint(7, 0), ItemLineGap));
        Text(dc, FormatText("  (%.*f～%.*f)", decimals, lower, decimals, upper), ItemLinesRect.left, spanTop,
            ItemLinesRect.right, spanTop + static_cast<int>(ItemLineHeight), kLeftText);
    }
    if (!AutoSplit)
        DrawSampleLine(dc, i, top - static_cast<int>(ItemLineGap));
}

void CXyObject::DrawSampleLine(win::CDC* dc, std::size_t i, int top)
{
    const CXySCaleInfo& entry = *ScaleInfos[i];
    int style = PS_SOLID;
    int width = 1;
    LineTypeToPen(entry.LinePattern, &style, &width);
    if (i < ChannelEmphasis.size() && ChannelEmphasis[i])
        width = kEmphasisWidth;
    win::CPen pen(style, width, entry.LineColor);
    win::CPen* old = dc->SelectObject(&pen);
    const int y = top + static_cast<int>(ItemLineHeight + ScaleLengthForPrint(1, 0) + width / 2.0);
    dc->MoveTo(ItemLinesRect.left, y);
    dc->LineTo(ItemLinesRect.right - ScaleLengthForPrint(4, 0), y);
    dc->SelectObject(old);
}

void CXyObject::DrawItemValues(win::CDC* dc, INT64 record, INT64 pointNumber)
{
    if (dc == nullptr || !HasItemColumn())
        return;
    {
        const COLORREF background = TextBackground(dc);
        const ItemListScope scope(dc, ItemLogFont, ClipRegion, ItemListArea, background);
        if (!AutoSplit && (ItemTimFlag || ItemPntFlag))
            DrawItemHeader(dc, DataStore, record, pointNumber);
        if (ItemDataFlag && DataStore != nullptr) {
            CDisplayObjectHost* host = GetDisplayObjectHost();
            const LONG c = ItemMetrics.tmAveCharWidth;
            const int first = FirstItemLine();
            for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < ScaleInfos.size(); ++i) {
                const int channel = ScaleInfos[i]->ChIdx;
                dc->SetTextColor(ValueColour(host, channel));
                const int top = ItemLineTop(i, first);
                RECT box { ValueLeft(), top, ValueLeft() + Chars(ItemDataLen, c), top + static_cast<int>(ItemLineHeight) };
                if (box.right > ItemLinesRect.right)
                    continue;
                dc->FillSolidRect(&box, background);
                dc->DrawText(ValueText(*DataStore, record, i), &box, kRightText);
            }
        }
    }
    SelectClip(dc);
}

// The measurement program's live alarm table; the viewer evaluates the record it shows.
COLORREF CXyObject::ValueColour(CDisplayObjectHost* host, int channel) const
{
    if (host == nullptr)
        return ItemDataColor;
    if (const CAlarmInfo* alarms = host->GetAlarmTable())
        return alarms->GetAlarmLevel(channel, false) != 0 ? alarms->GetAlarmColor(channel, true) : ItemDataColor;
    COLORREF alarm = 0;
    return host->GetChannelAlarmLevel(channel, &alarm) > 0 ? alarm : ItemDataColor;
}

// The value's box starts one character into the room the item line leaves for it.
LONG CXyObject::ValueLeft() const
{
    const LONG c = ItemMetrics.tmAveCharWidth;
    LONG x = ItemLinesRect.left + static_cast<LONG>(ItemLineHeight) + c;
    if (ItemChNoFlag)
        x += Chars(ItemChNoLen, c);
    if (ItemNameFlag)
        x += Chars(ItemNameLen, c) + c;
    if (ItemTagFlag)
        x += Chars(ItemTagLen, c) + c;
    return x;
}

void CXyObject::DrawItemHeader(win::CDC* dc, CDataMem* store, INT64 record, INT64 pointNumber)
{
    dc->SetTextColor(ItemColor);
    const LONG left = ItemListArea.left + ItemMetrics.tmAveCharWidth;
    const LONG top = ItemListArea.top + static_cast<LONG>(ItemLineGap);
    const LONG bottom = top + static_cast<LONG>(ItemLineHeight);
    if (ItemTimFlag && store != nullptr) {
        const bool milliseconds = MillisecondsShown();
        std::string text;
        if (KeikaDispFlag) {
            const CConditionInfoAll* condition = Condition();
            const INT64 start = condition != nullptr ? condition->StartTime : 0;
            text = ElapsedTimeText(store->GetRecordTimeMs(record) - 1000 * start, milliseconds);
        } else {
            int ms = 0;
            const std::tm local = LocalTimeOf(store->GetRecordTime(record, &ms));
            char clock[16] = {};
            std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
            text = clock;
            if (milliseconds)
                text += FormatText(".%03d", ms);
        }
        Text(dc, text, left, top, ItemListArea.right, bottom, kLeftText);
    }
    if (ItemPntFlag)
        Text(dc, FormatText("[%6lld]", static_cast<long long>(pointNumber)), left, top, ItemListArea.right, bottom,
            kRightText);
}

std::string CXyObject::ValueText(CDataMem& store, INT64 record, std::size_t i) const
{
    const int channel = ScaleInfos[i]->ChIdx;
    const int status = store.GetStatus(record, channel);
    if (status != 0)
        return StatusText(status);
    const double value = store.GetValue(record, channel);
    if (IndexMode)
        return TwoDigitExponent(FormatText("%.*E", IndexFlp, value));
    const CConditionInfoAll* condition = Condition();
    return FormatText("%.*f", condition != nullptr ? condition->GetDecimals(channel) : 0, value);
}

void CXyObject::DrawXScale(win::CDC* dc)
{
    if (dc == nullptr)
        return;
    const SavedDrawingState saved(dc);
    win::CFont font;
    font.CreateFontIndirect(&XScaleLogFont);
    dc->SelectObject(&font);
    dc->SetTextColor(XScaleColor);
    dc->SetBkColor(TextBackground(dc));
    RECT labels {};
    XScale.CalcLabelRect(labels);
    labels.left = DrawRect.left;
    labels.right = DrawRect.right;
    SelectClip(dc);
    dc->IntersectClipRect(&labels);
    XScale.Draw(dc, 1);
}

// Stacked scales of one column: the lower one's unit goes below it, the number under the lowest.
void CXyObject::DrawYScales(win::CDC* dc)
{
    if (dc == nullptr || YScales.empty())
        return;
    const SavedDrawingState saved(dc);
    win::CFont font;
    font.CreateFontIndirect(&YScaleLogFont);
    dc->SelectObject(&font);
    dc->SetTextColor(YScaleColor);
    dc->SetBkColor(TextBackground(dc));
    if (YScales.size() == 1) {
        if (!ScaleUsed.empty() && ScaleUsed[0])
            YScales[0].Draw(dc, 0);
        return;
    }
    std::vector<RECT> labels(YScales.size());
    for (std::size_t k = 0; k < YScales.size(); ++k)
        YScales[k].CalcLabelRect(labels[k]);
    for (std::size_t k = 0; k < YScales.size(); ++k) {
        if (!ScaleUsed[k])
            continue;
        SelectClip(dc);
        dc->IntersectClipRect(&labels[k]);
        if (!AutoSplit) {
            bool below = false;
            bool above = false;
            for (std::size_t j = 0; j < YScales.size(); ++j) {
                if (j == k || labels[j].left != labels[k].left)
                    continue;
                below = below || labels[j].top == labels[k].bottom;
                above = above || labels[j].bottom == labels[k].top;
            }
            if (!below && YScaleType == 1 && ItemScNoFlag) {
                const RECT& axis = ScaleBandRects[k];
                const LONG left = labels[k].left;
                const LONG right = labels[k].right;
                SelectClip(dc);
                Text(dc, FormatText("(%d)", ScaleNumbers[k]), left, axis.bottom, right,
                    axis.bottom + static_cast<LONG>(1.5 * YScaleMetrics.tmHeight), kCentredText);
                dc->IntersectClipRect(&labels[k]);
            }
            if (above)
                YScales[k].SetUnitBelow(1);
        }
        YScales[k].Draw(dc, 0);
    }
}
