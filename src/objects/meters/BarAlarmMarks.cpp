/*
 * Turns four alarm levels into marks and paints the parts of a bar beyond the limits. Place
 * converts each limit to a pixel through the caller's function and sorts the marks by kind, then
 * by limit. PaintBeyondLimits relies on that order: it looks just at the following mark to find
 * where a high zone ends. Drawing goes through the caller's callback.
 */
#include "objects/meters/BarAlarmMarks.h"

#include "model/CDispChannelInfo.h"

#include <algorithm>
#include <utility>

namespace bar_alarms {

namespace {

// A mark with the limit it was placed from, for ordering.
struct PlacedMark {
    Mark mark;
    // Pixels would not do for ordering: two limits can share one, and on a vertical bar the pixel
    // falls as the value rises.
    double value = 0;
};

void Order(std::array<PlacedMark, kCount>& marks)
{
    for (int i = 0; i < kCount; ++i)
        for (int j = i; j < kCount; ++j)
            if (marks[i].mark.Kind > marks[j].mark.Kind)
                std::swap(marks[i], marks[j]);
    // Equal kinds are neighbours by now, so these swaps keep the order by kind. High limits 80 and
    // 60 become 60, 80; low limits 10 and 20 become 20, 10.
    for (int i = 0; i < kCount; ++i)
        for (int j = i; j < kCount; ++j) {
            if (marks[i].mark.Kind != marks[j].mark.Kind)
                continue;
            const bool high = marks[i].mark.Kind == kHighLimit && marks[j].value < marks[i].value;
            const bool low = marks[i].mark.Kind == kLowLimit && marks[j].value > marks[i].value;
            if (high || low)
                std::swap(marks[i], marks[j]);
        }
}

} // namespace

Marks Place(const CDispChannelInfo& channel, const std::function<int(double)>& pixelOf)
{
    std::array<PlacedMark, kCount> placed;
    for (int level = 0; level < kCount; ++level) {
        const BYTE kind = static_cast<BYTE>(channel.AlarmKind[level] & 0xFF);
        const double value = channel.AlarmValue[level];
        // Kind 0 becomes kOff, which sorts behind both limit kinds, so it cannot stand between two
        // high limits.
        placed[level]
            = PlacedMark { Mark { kind == 0 ? kOff : kind, pixelOf(value), channel.AlarmColor[level] }, value };
    }
    Order(placed);
    Marks marks;
    for (int level = 0; level < kCount; ++level)
        marks[level] = placed[level].mark;
    return marks;
}

void PaintBeyondLimits(const Marks& marks, const RECT& bar, const RECT& area, bool horizontal, const Painter& paint)
{
    for (int k = 0; k < kCount; ++k) {
        const Mark& mark = marks[k];
        const Mark* next = k + 1 < kCount ? &marks[k + 1] : nullptr;
        const bool nextHigh = next != nullptr && next->Kind == kHighLimit;
        if (horizontal && mark.Kind == kHighLimit && mark.Position < bar.right) {
            // The zone reaches one pixel under the next one, which is painted later. With high
            // marks at 60 and 80 and the bar ending at 90, the calls cover 60 to 81, then 80 to
            // 90.
            const int end = nextHigh && next->Position < bar.right ? next->Position + 1 : bar.right;
            paint(mark.Position, bar.top, end, bar.bottom, mark.Color);
        } else if (horizontal && mark.Kind == kLowLimit) {
            const int end = std::min<int>(bar.right, mark.Position);
            if (end > area.left)
                paint(area.left, bar.top, end, bar.bottom, mark.Color);
        } else if (!horizontal && mark.Kind == kHighLimit && mark.Position > bar.top) {
            const int start = nextHigh && next->Position > bar.top ? next->Position - 1 : bar.top;
            paint(bar.left, start, bar.right, mark.Position, mark.Color);
        } else if (!horizontal && mark.Kind == kLowLimit) {
            // Vertical pixels grow downward, so the larger of the two is the lower one and keeps
            // the colour inside the bar.
            const int start = std::max<int>(bar.top, mark.Position);
            if (area.bottom - start > 0)
                paint(bar.left, start, bar.right, area.bottom, mark.Color);
        }
    }
}

} // namespace bar_alarms
