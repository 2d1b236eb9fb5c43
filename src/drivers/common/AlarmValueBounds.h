#pragma once
// The lowest and highest value an alarm of a kind may take on a channel:
// the scale or the range table's limits for absolute alarms, the range for
// difference alarms, one step up to the span for rate alarms.

class CRangeInfo;
class CV4Logger;

namespace AlarmValueBounds {

// A computation channel has its own span where the family says so.
double Bound(CV4Logger& driver, int kind, const CRangeInfo& record, bool upper, bool mathOwnSpan);

} // namespace AlarmValueBounds
