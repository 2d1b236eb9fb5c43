/*
 * Works out where the parts of a trend chart go inside DrawRect: the plot, the Y scale columns
 * left of it, the item column right of it and the time axis below. LayoutPlot drives this. It
 * fixes top and bottom, gives each entry a band and a new or shared scale column, and so learns
 * where the plot can start. The item area then sets the right edge, and the time axis needs both
 * edges. EntryScale maps entries to columns, while scaleInfos, ScalePositions and the local slots
 * stay in step, one element per column.
 */
#include "objects/trend/CTrendV4Object.h"

#include "model/CConditionInfoAll.h"
#include "objects/trend/TrendConditionAccess.h"
#include "objects/trend/TrendPixels.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using trend_pixels::Trunc32;

namespace {

constexpr int kMonthSeconds = 2592000;
constexpr int kDaySeconds = 86400;
constexpr double kSameValue = 1e-10;
constexpr INT64 kMaxItemCharacters = 100000;

// The tolerance is absolute, so 0.1 + 0.2 counts as equal to 0.3.
bool Same(double a, double b)
{
    return std::fabs(a - b) < kSameValue;
}

// Allows two font heights per division: 400 pixels with a 12 pixel font give 33, then 16. A 60
// pixel band would give 2 and is raised to 3. A font height of 0 counts as 1, which avoids
// dividing by zero.
int ClampedDivisions(int height, int fontHeight)
{
    return std::clamp(height / std::max(fontHeight, 1) / 2, 3, 20);
}

std::string UnitOf(int channel)
{
    CConditionInfoAll* condition = trend_condition::CurrentCondition();
    return condition != nullptr ? condition->GetDispUnit(channel) : std::string();
}

} // namespace

// What a Y scale column was made for, to decide whether a later entry shares it.
struct CTrendV4Object::ScaleSlot {
    // Index into ScaleInfos of the entry that created the column; SharedScale compares later
    // entries with that one.
    int defining = 0;
    RECT band {};
    std::string unit;
    int position = 0;
    // Set for ScaleNone entries, which need a slot to hold their band.
    bool hidden = false;
    bool unitsDiffer = false;
};

// The message block and the Y scale label compete for the same space above the plot, so the larger
// of the two counts, not their sum.
int CTrendV4Object::LayoutTop() const
{
    const LONG hM = MessageMetrics.tmHeight;
    int a = ScaleLengthForPrint(9, 0);
    if (MsgDisp)
        a += Trunc32(static_cast<double>(hM) * MsgRowNum) + (MsgTimeDisp ? Trunc32(hM * 1.0) : 0)
            + Trunc32(hM * 0.2 * 2);
    a += ScaleLengthForPrint(2, 0);
    const int b = YScaleMetrics.tmHeight + ScaleLengthForPrint(2, 0);
    int top = DrawRect.top + std::max(a, b);
    if (!KyoukaiFlag)
        top += ScaleLengthForPrint(4, 0);
    return top;
}

// Of the two candidates the smaller y wins, which is the one that leaves more room under the plot
// for the time axis labels.
int CTrendV4Object::LayoutBottom() const
{
    const LONG hX = TimeAxisMetrics.tmHeight;
    const int labels = static_cast<int>(2 * hX);
    return std::min(DrawRect.bottom - labels - ScaleLengthForPrint(15, 0) - ScaleLengthForPrint(2, 0),
        static_cast<int>(DrawRect.bottom - labels - hX - ScaleLengthForPrint(2, 0)));
}

// Keeps half a time label free left of the plot, or a full date label with a character on either
// side if that is wider. Scale columns can only push this edge further right.
int CTrendV4Object::LayoutLeft() const
{
    const LONG aX = TimeAxisMetrics.tmAveCharWidth;
    LONG room = TimeLabelSize.cx / 2 + aX;
    if (!XDateNoDisp)
        room = std::max(room, aX + DateLabelSize.cx + aX);
    return DrawRect.left + room;
}

void CTrendV4Object::LayoutPlot(
    INT64 start, SCALEINFO& timeInfo, std::vector<SCALEINFO>& scaleInfos, RECT& plot, RECT& itemArea)
{
    const int top = LayoutTop();
    const int bottom = LayoutBottom();
    const int height = bottom - top;
    const int entries = static_cast<int>(ScaleInfos.size());
    const double split = static_cast<double>(height) / std::max(entries, 1);
    // Positions come from a file: a set, not a table sized by the largest.
    std::set<int> used;
    // Explicit positions are gathered before any column is placed, so that automatic numbering can
    // step around those of later entries too.
    for (const CTrendV4ScaleInfo& entry : ScaleInfos)
        if (entry.ScalePosition > 0)
            used.insert(entry.ScalePosition);

    YScales.clear();
    scaleInfos.clear();
    ScalePositions.clear();
    EntryScale.assign(static_cast<std::size_t>(entries), 0);
    std::vector<ScaleSlot> slots;
    int plotLeft = LayoutLeft();
    int lastPosition = 0;
    const int aY = YScaleMetrics.tmAveCharWidth;
    const int fY = std::abs(YScaleLogFont.lfHeight);
    for (int i = 0; i < entries; ++i) {
        const CTrendV4ScaleInfo& entry = ScaleInfos[static_cast<std::size_t>(i)];
        RECT band { 0, 0, 0, 0 };
        // Each edge is computed from top rather than from the previous band, so rounding does not
        // add up and neighbours share an edge: 100 pixels for three entries split at 33 and 66.
        if (AutoSplit) {
            band.top = static_cast<LONG>(top + i * split);
            band.bottom = static_cast<LONG>(top + (i + 1) * split);
        } else {
            // YPosMax and YPosMin are percentages counted up from the bottom. With bottom 500 and
            // height 400, a YPosMax of 75 puts the band's top at 200.
            band.top = bottom - Trunc32(entry.YPosMax * static_cast<double>(height) / 100);
            band.bottom = bottom - Trunc32(entry.YPosMin * static_cast<double>(height) / 100);
        }
        std::string unit;
        if (!YsclUnitNone && !AutoSplit)
            unit = YScaleType == 0 ? "%" : UnitOf(entry.ChIdx);

        // A ScaleNone entry skips sharing and gets a hidden column of its own, because the zone
        // rectangles below read the band from the slot.
        const int shared = entry.ScaleNone ? -1 : SharedScale(i, band, unit, scaleInfos, slots);
        if (shared >= 0) {
            EntryScale[static_cast<std::size_t>(i)] = shared;
            ScaleSlot& slot = slots[static_cast<std::size_t>(shared)];
            slot.unitsDiffer = slot.unitsDiffer || slot.unit != unit;
            continue;
        }
        int x = DrawRect.left;
        int position = -1;
        if (!entry.ScaleNone) {
            if (AutoSplit || YScaleType == 0) {
                x = DrawRect.left + aY + 4 * fY;
                position = std::max(entry.ScalePosition, 0);
            } else {
                int p = entry.ScalePosition;
                // An entry without a position takes the next free number after the last one
                // placed. Positions 0, 2, 0 become 1, 2, 3: the first takes 1, and the third
                // continues after 2.
                if (p <= 0) {
                    p = lastPosition + 1;
                    while (used.count(p) != 0)
                        ++p;
                    used.insert(p);
                }
                lastPosition = p;
                x = Trunc32(DrawRect.left + aY + 4.0 * fY * p);
                // Records the configured position, so an automatically numbered column is stored
                // as 0 and not as the number found above.
                position = std::max(entry.ScalePosition, 0);
            }
            // The plot starts at or right of the rightmost visible column; hidden ones do not move
            // it.
            plotLeft = std::max(plotLeft, x);
        }
        EntryScale[static_cast<std::size_t>(i)] = NewScale(i, x, band, unit, position, scaleInfos, slots);
    }
    // This has to wait until all entries are placed, since a later entry can still set
    // unitsDiffer. The flags are ORed in because NewScale assigns Flags outright.
    for (std::size_t k = 0; k < scaleInfos.size(); ++k) {
        if (YsclLogMode)
            scaleInfos[k].Flags |= SCALE_LOGARITHMIC;
        if (IndexMode)
            scaleInfos[k].Flags |= SCALE_EXPONENT_LABELS;
        // One unit cannot label a column whose entries use different ones. Under YScaleType 2 the
        // unit is that of the selected entry, so it stays.
        if (slots[k].unitsDiffer && YScaleType != 2)
            scaleInfos[k].Unit.clear();
    }

    itemArea = ItemArea(top, bottom);
    int plotRight = 0;
    if (itemArea.right > itemArea.left)
        plotRight = DrawRect.right - ((itemArea.right - itemArea.left) + ItemMetrics.tmAveCharWidth);
    else
        plotRight = DrawRect.right - TimeLabelSize.cx / 2 - TimeAxisMetrics.tmAveCharWidth - TimeUnitSize.cx
            - TimeAxisMetrics.tmAveCharWidth;
    timeInfo = TimeScaleInfo(start, plotLeft, plotRight, bottom);
    plot = RECT { plotLeft, top, plotRight, bottom };
    ZoneRects.assign(static_cast<std::size_t>(entries), RECT {});
    for (int i = 0; i < entries; ++i) {
        // Entries that share a column get the band of the entry that created it.
        const RECT& band = slots[static_cast<std::size_t>(EntryScale[static_cast<std::size_t>(i)])].band;
        ZoneRects[static_cast<std::size_t>(i)] = RECT { plotLeft, band.top, plotRight, band.bottom };
    }
    BandRects = ZoneRects;
}

// Returns the index of a column the entry can join, or -1 if it needs a new one.
int CTrendV4Object::SharedScale(int entry, const RECT& band, const std::string& unit,
    const std::vector<SCALEINFO>& scaleInfos, const std::vector<ScaleSlot>& slots) const
{
    if (scaleInfos.empty())
        return -1;
    // Outside YScaleType 1 there is a single common scale, so everything after the first column
    // joins column 0.
    if (YScaleType != 1)
        return 0;
    const CTrendV4ScaleInfo& own = ScaleInfos[static_cast<std::size_t>(entry)];
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const ScaleSlot& slot = slots[k];
        const CTrendV4ScaleInfo& other = ScaleInfos[static_cast<std::size_t>(slot.defining)];
        if (slot.hidden || !Same(other.YScaleMax, own.YScaleMax) || !Same(other.YScaleMin, own.YScaleMin))
            continue;
        if (slot.band.top != band.top || slot.band.bottom != band.bottom || other.ScalePosition != own.ScalePosition)
            continue;
        // An entry with a ScaleWidth of 0 accepts whatever step the column has.
        if (own.ScaleWidth != 0 && !Same(other.ScaleWidth, own.ScaleWidth))
            continue;
        if (!YsclUnitNone && !YSclIgnUnit && slot.unit != unit)
            continue;
        return static_cast<int>(k);
    }
    return -1;
}

// Appends one column and returns its index. The three push_back calls belong together, because the
// vectors are read with the same index.
int CTrendV4Object::NewScale(int entry, int x, const RECT& band, const std::string& unit, int position,
    std::vector<SCALEINFO>& scaleInfos, std::vector<ScaleSlot>& slots)
{
    const CTrendV4ScaleInfo& own = ScaleInfos[static_cast<std::size_t>(entry)];
    SCALEINFO info;
    const CTrendV4ScaleInfo* defining = &own;
    std::string scaleUnit = unit;
    if (YScaleType == 0) {
        info.Upper = 100;
        info.Lower = 0;
    } else {
        if (YScaleType == 2) {
            // An out-of-range SelectedScale falls back to entry 0, which exists because NewScale
            // is called for an entry.
            const std::size_t selected
                = SelectedScale >= 0 && SelectedScale < static_cast<int>(ScaleInfos.size()) ? SelectedScale : 0;
            defining = &ScaleInfos[selected];
            if (!YsclUnitNone && !AutoSplit)
                scaleUnit = UnitOf(defining->ChIdx);
        }
        info.Upper = defining->YScaleMax;
        info.Lower = defining->YScaleMin;
    }
    const int axisX = x - (KyoukaiFlag ? 1 : 2);
    info.FullAxisRect = RECT { axisX, band.top, axisX, band.bottom };
    info.AxisRect = info.FullAxisRect;
    info.Divisions = ClampedDivisions(band.bottom - band.top, std::abs(YScaleLogFont.lfHeight));
    const double span = info.Upper - info.Lower;
    // A fixed step of 0 would divide by zero: such a scale divides itself.
    if (YScaleType != 0 && defining->ScaleAutoDiv && defining->ScaleWidth != 0) {
        info.Flags = SCALE_FIXED_STEP_UPPER_LABEL;
        info.FixedStep = defining->ScaleWidth;
        // A partial last step gets its own division, but a remainder under a hundredth of a step
        // is ignored as rounding noise: 100 in steps of 30 gives 3.33 and 4 divisions, while 4.005
        // steps stay at 4.
        const double steps = std::fabs(span / info.FixedStep);
        info.Divisions = Trunc32(steps);
        if (std::fmod(std::trunc(100 * steps), 100.0) != 0)
            ++info.Divisions;
    } else {
        double lower = info.Lower;
        double upper = info.Upper;
        double step = 0;
        // The limits are passed as copies, so info keeps its own range whatever the call writes
        // back. A result of 0 makes the whole span one step.
        if (CalcScaleDivisions(&lower, &upper, &step, info.Divisions) == 0)
            step = std::fabs(span);
        info.FixedStep = step;
        info.Flags = 0;
    }
    info.Unit = scaleUnit;
    scaleInfos.push_back(info);
    ScalePositions.push_back(own.ScaleNone ? -1 : position);
    // Keeps the entry's own unit, not scaleUnit, because later entries are compared with it.
    slots.push_back(ScaleSlot { entry, band, unit, position, own.ScaleNone != 0, false });
    return static_cast<int>(scaleInfos.size()) - 1;
}

// Sizes the item column in characters, then converts to pixels from the right edge of DrawRect. An
// empty rectangle means no column, and LayoutPlot then reserves room for the time label and unit
// instead.
RECT CTrendV4Object::ItemArea(int top, int bottom)
{
    if (!HasItemColumn())
        return RECT {};
    const struct {
        int flag;
        int length;
    } columns[] = { { ItemChNoFlag, ItemChNoLen }, { ItemNameFlag, ItemNameLen }, { ItemTagFlag, ItemTagLen },
        { ItemDataFlag, ItemDataLen }, { ItemUnitFlag, ItemUnitLen }, { ItemScNoFlag, ItemScNoLen } };
    // Lengths come from a file: summed wide and held to a bound far beyond any screen.
    INT64 width = 0;
    int shown = 0;
    for (const auto& column : columns)
        if (column.flag) {
            width += column.length;
            ++shown;
        }
    // Adds one character between neighbouring columns.
    width = std::clamp<INT64>(width + std::max(shown - 1, 0), -kMaxItemCharacters, kMaxItemCharacters);
    if (ItemSpanFlag)
        width = std::max<INT64>(width, 24);
    // The time and point line can widen the column but not create it. Both together need 12 + 8 +
    // 1 = 21 characters; from a scan interval of 1000 the ".000" goes, leaving 17.
    if (width > 0 && (ItemTimFlag || ItemPntFlag)) {
        std::string sample = KeikaDispFlag ? "8888:88:88.000" : "88:88:88.000";
        if (trend_condition::ScanInterval() >= 1000)
            sample.resize(sample.size() - 4);
        int line = ItemTimFlag ? static_cast<int>(sample.size()) : 0;
        if (ItemPntFlag)
            line += static_cast<int>(std::string("[888888]").size()) + (ItemTimFlag ? 1 : 0);
        width = std::max<INT64>(width, line);
    }
    if (width <= 0) {
        // Clearing the members makes code that reads these flags afterwards agree that no column
        // is shown.
        ItemChNoFlag = ItemNameFlag = ItemTagFlag = ItemDataFlag = ItemUnitFlag = ItemScNoFlag = 0;
        return RECT {};
    }
    // With width 21, 8 pixel characters, a line height of 16 and a right edge of 800, left is 800
    // - 23 * 8 - 16 = 600.
    const int left = Trunc32(static_cast<double>(DrawRect.right)
        - static_cast<double>(width + 2) * ItemMetrics.tmAveCharWidth - ItemLineHeight);
    return RECT { left, top, DrawRect.right, bottom };
}

SCALEINFO CTrendV4Object::TimeScaleInfo(INT64 start, int left, int right, int bottom) const
{
    SCALEINFO info;
    info.Flags = SCALE_HORIZONTAL | SCALE_TIME;
    const int y = bottom + (KyoukaiFlag ? 0 : ScaleLengthForPrint(2, 0));
    info.FullAxisRect = RECT { left, y, right, y };
    info.AxisRect = info.FullAxisRect;
    info.Lower = static_cast<double>(KeikaDispFlag ? start - ElapsedOrigin : start);
    info.Upper = info.Lower + XTimeWidth;
    // A grid width of 0 also takes the automatic branch, which keeps the division in the other one
    // valid.
    if (XAutoScale || XGridWidth == 0) {
        // Longer spans assume shorter labels. For an hour on a 600 pixel plot with 8 pixel
        // characters, 600 / 96 gives 6 divisions.
        const int characters = XTimeWidth >= kMonthSeconds ? 7 : XTimeWidth >= kDaySeconds ? 10 : 12;
        const int divisor = std::max(characters * static_cast<int>(TimeAxisMetrics.tmAveCharWidth), 2);
        info.Divisions = (right - left) / divisor;
    } else {
        info.Flags |= SCALE_FIXED_STEP_UPPER_LABEL;
        info.FixedStep = XGridWidth;
        info.Divisions = XTimeWidth / XGridWidth;
    }
    info.Unit = " 時間";
    if (KeikaDispFlag && XColonNone)
        info.Unit = XSecNoDisp ? " 分" : " 秒";
    return info;
}
