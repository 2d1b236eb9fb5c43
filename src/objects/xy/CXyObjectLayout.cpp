#include "objects/xy/CXyObject.h"

#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectHost.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

constexpr double kSameValue = 1e-10;
constexpr int kMillisecondsShownBelow = 1000;
// Column lengths come from a file: their sum is held far beyond any screen.
constexpr INT64 kMaxItemCharacters = 100000;

bool Same(double a, double b)
{
    return std::fabs(a - b) < kSameValue;
}

int Trunc(double value)
{
    return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

int WantedDivisions(int height, int fontHeight)
{
    return std::clamp(height / std::max(fontHeight, 1) / 2, 3, 20);
}

CConditionInfoAll* Condition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

int ScanInterval()
{
    const CConditionInfoAll* condition = Condition();
    return condition != nullptr && condition->GetCondition() != nullptr ? condition->GetCondition()->Interval
                                                                          : kMillisecondsShownBelow;
}

} // namespace

// What a Y scale was made for, to decide whether a later channel shares it.
struct CXyObject::ScaleSlot {
    RECT band {};
    std::string unit;
    bool unitsDiffer = false;
};

int CXyObject::LayoutTop() const
{
    const int room = std::max(ScaleLengthForPrint(9, 0) + ScaleLengthForPrint(2, 0),
        static_cast<int>(YScaleMetrics.tmHeight) + ScaleLengthForPrint(2, 0));
    return DrawRect.top + room + (KyoukaiFlag ? 0 : ScaleLengthForPrint(4, 0));
}

int CXyObject::LayoutBottom() const
{
    return DrawRect.bottom - static_cast<int>(2 * XScaleMetrics.tmHeight) - ScaleLengthForPrint(15, 0)
        - ScaleLengthForPrint(2, 0);
}

RECT CXyObject::ChannelBand(std::size_t channel, int top, int bottom) const
{
    const int height = bottom - top;
    if (AutoSplit) {
        const double count = static_cast<double>(std::max<std::size_t>(ScaleInfos.size(), 1));
        return RECT { 0, Trunc(top + static_cast<double>(channel) * height / count), 0,
            Trunc(top + static_cast<double>(channel + 1) * height / count) };
    }
    const CXySCaleInfo& entry = *ScaleInfos[channel];
    return RECT { 0, bottom - Trunc(static_cast<double>(entry.YPosMax) * height / 100), 0,
        bottom - Trunc(static_cast<double>(entry.YPosMin) * height / 100) };
}

std::string CXyObject::ChannelUnitText(std::size_t channel) const
{
    if (YsclUnitNone || AutoSplit)
        return std::string();
    if (YScaleType == 0)
        return "%";
    const CConditionInfoAll* condition = Condition();
    return condition != nullptr ? condition->GetDispUnit(ScaleInfos[channel]->ChIdx) : std::string();
}

void CXyObject::LayoutScales(SCALEINFO& xInfo, std::vector<SCALEINFO>& yInfos, RECT& plot, RECT& itemArea)
{
    const int top = LayoutTop();
    const int bottom = LayoutBottom();
    const int fontHeight = std::abs(YScaleLogFont.lfHeight);
    const int columnWidth = 4 * fontHeight;
    const LONG left = DrawRect.left + YScaleMetrics.tmAveCharWidth;
    int plotLeft = DrawRect.left + XValueTextSize.cx / 2 + XScaleMetrics.tmAveCharWidth;

    for (CScale& scale : YScales)
        scale.Release();
    YScales.clear();
    yInfos.clear();
    ScaleColumns.clear();
    ChannelScale.assign(ScaleInfos.size(), 0);
    // Positions come from a file: the taken columns are a set, not a table sized by the largest.
    std::set<int> taken;
    for (const ScaleEntry& entry : ScaleInfos)
        if (entry->ScalePosition > 0)
            taken.insert(entry->ScalePosition - 1);
    std::vector<ScaleSlot> slots;
    int nextFree = 0;
    for (std::size_t i = 0; i < ScaleInfos.size(); ++i) {
        const CXySCaleInfo& entry = *ScaleInfos[i];
        const RECT band = ChannelBand(i, top, bottom);
        const std::string unit = ChannelUnitText(i);
        const int shared = entry.ScaleNone ? -1 : SharedScale(i, band, unit, yInfos, slots);
        if (shared >= 0) {
            ChannelScale[i] = shared;
            ScaleSlot& slot = slots[static_cast<std::size_t>(shared)];
            slot.unitsDiffer = slot.unitsDiffer || slot.unit != unit;
            continue;
        }
        int x = DrawRect.left;
        if (!entry.ScaleNone) {
            if (AutoSplit || YScaleType == 0) {
                x = left + columnWidth;
            } else if (entry.ScalePosition > 0) {
                x = Trunc(left + static_cast<double>(columnWidth) * entry.ScalePosition);
            } else {
                while (taken.count(nextFree) != 0)
                    ++nextFree;
                x = Trunc(left + static_cast<double>(columnWidth) * (nextFree + 1));
                ++nextFree;
            }
            plotLeft = std::max(plotLeft, x);
        }
        ChannelScale[i] = static_cast<int>(yInfos.size());
        yInfos.push_back(NewScaleInfo(i, x, band, unit));
        ScaleColumns.push_back(entry.ScaleNone ? -1 : std::max(entry.ScalePosition, 0));
        slots.push_back(ScaleSlot { band, unit, false });
    }
    for (std::size_t k = 0; k < yInfos.size(); ++k) {
        if (YsclLogMode)
            yInfos[k].Flags |= SCALE_LOGARITHMIC;
        if (IndexMode)
            yInfos[k].Flags |= SCALE_EXPONENT_LABELS;
        if (slots[k].unitsDiffer && YScaleType != 2)
            yInfos[k].Unit.clear();
    }

    itemArea = ItemArea(top, bottom);
    // The item list takes no more than half of what the Y scales leave, so a graph of a usual size shows its
    // points; columns that then do not fit are left out whole when the list is drawn.
    const LONG room = DrawRect.right - plotLeft;
    if (itemArea.right > itemArea.left && (itemArea.right - itemArea.left) + ItemMetrics.tmAveCharWidth > room / 2)
        itemArea.left = DrawRect.right - std::max<LONG>(room / 2 - ItemMetrics.tmAveCharWidth, 0);
    int plotRight = 0;
    if (itemArea.right > itemArea.left) {
        plotRight = DrawRect.right - ((itemArea.right - itemArea.left) + ItemMetrics.tmAveCharWidth);
    } else {
        plotRight = DrawRect.right - XValueTextSize.cx / 2 - XScaleMetrics.tmAveCharWidth;
        if (!XsclUnitNone)
            plotRight -= XUnitTextSize.cx + XScaleMetrics.tmAveCharWidth;
    }
    xInfo = XScaleInfo(plotLeft, plotRight, bottom);
    plot = RECT { plotLeft, top, plotRight, bottom };
    ChannelClipRects.assign(ScaleInfos.size(), RECT {});
    for (std::size_t i = 0; i < ScaleInfos.size(); ++i) {
        const RECT& axis = yInfos[static_cast<std::size_t>(ChannelScale[i])].FullAxisRect;
        ChannelClipRects[i] = RECT { plotLeft, axis.top, plotRight, axis.bottom };
    }
    ChannelAxisRects = ChannelClipRects;
    ScaleBandRects.assign(yInfos.size(), RECT {});
    for (std::size_t k = 0; k < yInfos.size(); ++k)
        ScaleBandRects[k] = RECT { plotLeft, yInfos[k].FullAxisRect.top, plotRight, yInfos[k].FullAxisRect.bottom };
}

// With YScaleType 1 a channel joins a scale of equal limits, band, step, column and unit; with 0 and 2 every
// channel after the first joins the one scale.
int CXyObject::SharedScale(std::size_t channel, const RECT& band, const std::string& unit,
    const std::vector<SCALEINFO>& yInfos, const std::vector<ScaleSlot>& slots) const
{
    if (yInfos.empty())
        return -1;
    if (YScaleType != 1)
        return 0;
    const CXySCaleInfo& own = *ScaleInfos[channel];
    const int position = std::max(own.ScalePosition, 0);
    for (std::size_t k = 0; k < yInfos.size(); ++k) {
        const SCALEINFO& info = yInfos[k];
        const ScaleSlot& slot = slots[k];
        if (ScaleColumns[k] < 0 || ScaleColumns[k] != position)
            continue;
        if (!Same(info.Upper, own.YScaleMax) || !Same(info.Lower, own.YScaleMin))
            continue;
        if (slot.band.top != band.top || slot.band.bottom != band.bottom)
            continue;
        if (own.ScaleWidth != 0 && !Same(info.FixedStep, own.ScaleWidth))
            continue;
        if (!YsclUnitNone && !YSclIgnUnit && slot.unit != unit)
            continue;
        return static_cast<int>(k);
    }
    return -1;
}

SCALEINFO CXyObject::NewScaleInfo(std::size_t channel, int x, const RECT& band, const std::string& unit) const
{
    const CXySCaleInfo& own = *ScaleInfos[channel];
    const CXySCaleInfo* deciding = &own;
    SCALEINFO info;
    info.Unit = unit;
    if (YScaleType == 0) {
        info.Upper = 100;
        info.Lower = 0;
    } else {
        if (YScaleType == 2) {
            const std::size_t selected = SelectedChannel >= 0 && SelectedChannel < static_cast<int>(ScaleInfos.size())
                ? static_cast<std::size_t>(SelectedChannel)
                : 0;
            deciding = ScaleInfos[selected].get();
            info.Unit = ChannelUnitText(selected);
        }
        info.Upper = deciding->YScaleMax;
        info.Lower = deciding->YScaleMin;
    }
    const int axisX = x + (KyoukaiFlag ? 1 : 0) - 2;
    info.FullAxisRect = RECT { axisX, band.top, axisX, band.bottom };
    info.AxisRect = info.FullAxisRect;
    info.Divisions = WantedDivisions(band.bottom - band.top, std::abs(YScaleLogFont.lfHeight));
    const double span = info.Upper - info.Lower;
    // A fixed step of 0 would divide by zero: such a scale divides itself.
    if (YScaleType != 0 && deciding->ScaleAutoDiv && deciding->ScaleWidth != 0) {
        info.Flags = SCALE_FIXED_STEP_UPPER_LABEL;
        info.FixedStep = deciding->ScaleWidth;
        const double steps = span / deciding->ScaleWidth;
        info.Divisions = Trunc(steps);
        if (std::fmod(std::trunc(steps * 100), 100.0) != 0)
            ++info.Divisions;
    } else {
        double lower = info.Lower;
        double upper = info.Upper;
        double step = 0;
        CalcScaleDivisions(&lower, &upper, &step, 10);
        info.FixedStep = step != 0 ? step : std::fabs(span);
        info.Flags = 0;
    }
    return info;
}

bool CXyObject::HasItemColumn() const
{
    return ItemChNoFlag || ItemNameFlag || ItemTagFlag || ItemDataFlag || ItemUnitFlag || ItemScNoFlag;
}

// The set columns with a separator before every one that follows a set name, tag, value, unit or scale
// number; the header's samples widen it.
RECT CXyObject::ItemArea(int top, int bottom)
{
    INT64 width = 0;
    if (HasItemColumn()) {
        width += ItemChNoFlag ? ItemChNoLen : 0;
        bool separated = false;
        for (const auto& [flag, length] : { std::pair { ItemNameFlag, ItemNameLen }, std::pair { ItemTagFlag, ItemTagLen },
                 std::pair { ItemDataFlag, ItemDataLen }, std::pair { ItemUnitFlag, ItemUnitLen },
                 std::pair { ItemScNoFlag, ItemScNoLen } }) {
            if (!flag)
                continue;
            width += length + (separated ? 1 : 0);
            separated = true;
        }
        width = std::clamp<INT64>(width, -kMaxItemCharacters, kMaxItemCharacters);
        if (ItemSpanFlag)
            width = std::max<INT64>(width, 24);
    }
    if (width > 0 && (ItemTimFlag || ItemPntFlag)) {
        std::string sample = KeikaDispFlag ? "8888:88:88" : "88:88:88";
        if (ScanInterval() < kMillisecondsShownBelow)
            sample += ".000";
        INT64 header = ItemTimFlag ? static_cast<INT64>(sample.size()) : 0;
        if (ItemPntFlag)
            header += static_cast<INT64>(std::string("[888888]").size()) + (ItemTimFlag ? 1 : 0);
        width = std::max(width, header);
    }
    if (width < 1) {
        ItemChNoFlag = ItemNameFlag = ItemTagFlag = ItemDataFlag = ItemUnitFlag = ItemScNoFlag = 0;
        return RECT {};
    }
    const int areaLeft = Trunc(static_cast<double>(DrawRect.right)
        - static_cast<double>(width + 2) * ItemMetrics.tmAveCharWidth - static_cast<int>(ItemLineHeight));
    return RECT { areaLeft, top, DrawRect.right, bottom };
}

SCALEINFO CXyObject::XScaleInfo(int left, int right, int bottom) const
{
    const CConditionInfoAll* condition = Condition();
    SCALEINFO info;
    info.Flags = SCALE_HORIZONTAL | (XsclLogMode ? SCALE_LOGARITHMIC : 0) | (IndexMode ? SCALE_EXPONENT_LABELS : 0);
    const int y = bottom + (KyoukaiFlag ? 0 : ScaleLengthForPrint(2, 0));
    info.FullAxisRect = RECT { left, y, right, y };
    info.AxisRect = info.FullAxisRect;
    info.Upper = XScaleMax;
    info.Lower = XScaleMin;
    const int decimals = condition != nullptr ? condition->GetDecimals(XScaleChIdx) : 0;
    const double factor = std::pow(10.0, decimals);
    const double upper = std::trunc(XScaleMax * factor);
    const double lower = std::trunc(XScaleMin * factor);
    const double step = std::trunc(XGridWidth * factor);
    if (XAutoScale || step == 0) {
        info.Divisions = (right - left) / std::max(9 * static_cast<int>(XScaleMetrics.tmAveCharWidth), 1);
    } else {
        info.Flags |= SCALE_FIXED_STEP_UPPER_LABEL;
        info.Divisions = Trunc(std::fabs(upper - lower) / step);
        info.FixedStep = XGridWidth;
    }
    if (!XsclUnitNone && condition != nullptr)
        info.Unit = " " + condition->GetDispUnit(XScaleChIdx);
    return info;
}
