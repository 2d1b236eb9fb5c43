/*
 * Supplies the default settings of an output type and the bounds for its scale, pulse cycle and
 * preset. The bounds come from constant tables picked by the type and range passed in, not by the
 * record's own fields, so a dialog can ask about a choice it has not stored yet.
 */
#include "drivers/mx100/CMx100AoPwmInfo.h"

namespace {

struct Limits {
    int Lower;
    int Upper;
};

// Analogue range 0, analogue range 1, pulse width (range 0 or 1).
struct LimitTable {
    Limits AnalogueVoltage;
    Limits AnalogueCurrent;
    Limits PulseWidth;
};

constexpr LimitTable kScale { { -10000, 10000 }, { 0, 20000 }, { 0, 100000 } };
// Analogue presets may go a tenth beyond the scale, 11000 against 10000 and 22000 against 20000,
// while pulse width stops at the same 100000.
constexpr LimitTable kPreset { { -11000, 11000 }, { 0, 22000 }, { 0, 100000 } };
constexpr Limits kCycle { 1, 30000 };

void Store(const Limits& limits, int* lower, int* upper)
{
    if (lower != nullptr)
        *lower = limits.Lower;
    if (upper != nullptr)
        *upper = limits.Upper;
}

void StoreFrom(const LimitTable& table, int type, int range, int* lower, int* upper)
{
    if (CMx100AoPwmInfo::IsAnalogue(type) && range == 0)
        Store(table.AnalogueVoltage, lower, upper);
    else if (CMx100AoPwmInfo::IsAnalogue(type) && range == 1)
        Store(table.AnalogueCurrent, lower, upper);
    else if (CMx100AoPwmInfo::IsPulseWidth(type) && (range == 0 || range == 1))
        Store(table.PulseWidth, lower, upper);
}

} // namespace

void CMx100AoPwmInfo::Init(int type)
{
    RefChannel = 1;
    Range = 0;
    Hz = 1;
    PresetValue = 0;
    PowerOnMode = 0;
    ErrMode = 0;
    // Range was set to 0 above, so Min and Max in both branches must match the range 0 bounds in
    // kScale.
    if (IsPulseWidth(type)) {
        Type = type;
        Min = 0;
        Max = 100000;
    } else {
        Type = IsAnalogue(type) ? type : kNone;
        Min = -10000;
        Max = 10000;
    }
}

void CMx100AoPwmInfo::GetScaleLimits(int type, int range, int* lower, int* upper) const
{
    StoreFrom(kScale, type, range, lower, upper);
}

void CMx100AoPwmInfo::GetHzLimits(int type, int range, int* lower, int* upper) const
{
    if (IsPulseWidth(type) && (range == 0 || range == 1))
        Store(kCycle, lower, upper);
}

void CMx100AoPwmInfo::GetPresetLimits(int type, int range, int* lower, int* upper) const
{
    StoreFrom(kPreset, type, range, lower, upper);
}
