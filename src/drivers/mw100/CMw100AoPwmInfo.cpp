/*
 * Keeps the defaults and permitted limits of AO and PWM output records. Reset chooses defaults by
 * type, while the limit functions look up bounds by type and range without needing a record, so a
 * dialog can check values before they are stored.
 */
#include "drivers/mw100/CMw100AoPwmInfo.h"

#include "core/TextUtility.h"

#include <tuple>

namespace {

bool IsAo(int type)
{
    return type == CMw100AoPwmInfo::kAoTrans || type == CMw100AoPwmInfo::kAoCom;
}

bool IsPwm(int type)
{
    return type == CMw100AoPwmInfo::kPwmTrans || type == CMw100AoPwmInfo::kPwmCom;
}

void Store(int* min, int* max, int low, int high)
{
    if (min != nullptr)
        *min = low;
    if (max != nullptr)
        *max = high;
}

} // namespace

void CMw100AoPwmInfo::Reset(int type)
{
    if (IsPwm(type)) {
        Type = type;
        SpanMin = 0;
        SpanMax = 100000;
    } else {
        // Any type that is neither AO nor PWM, kAnyType included, becomes kUnused and gets the
        // voltage span.
        Type = IsAo(type) ? type : kUnused;
        SpanMin = -10000;
        SpanMax = 10000;
    }
    Range = 0;
    Pulse = 1;
    Preset = 0;
    RefChType = 0;
    RefChNo = 1;
    PowerMode = 0;
    ErrorMode = 0;
}

std::string CMw100AoPwmInfo::GetRefChannelText() const
{
    // Kind 1 with number 5 reads "A005"; other kinds read "005".
    return RefChType == 1 ? FormatText("A%03d", RefChNo) : FormatText("%03d", RefChNo);
}

void CMw100AoPwmInfo::GetSpanLimits(int type, int range, int* min, int* max)
{
    // In thousandths, range 0 spans -10 to 10 V and range 1 spans 4 to 20 mA. kAnyType ignores the
    // range, and kUnused matches no case, so callers need initial values.
    if (IsAo(type) && range == 0)
        Store(min, max, -10000, 10000);
    else if (IsAo(type) && range == 1)
        Store(min, max, 4000, 20000);
    else if (IsPwm(type) && (range == 0 || range == 1))
        Store(min, max, 0, 100000);
    else if (type == kAnyType)
        Store(min, max, -10000, 10000);
}

void CMw100AoPwmInfo::GetPulseLimits(int type, int range, int* min, int* max)
{
    if (IsPwm(type) && (range == 0 || range == 1))
        Store(min, max, 1, 30000);
}

void CMw100AoPwmInfo::GetPresetLimits(int type, int range, int* min, int* max)
{
    // AO presets may go beyond the span, to 11 V either way or from 0 to 22 mA, while PWM presets
    // share the span's limits.
    if (IsAo(type) && range == 0)
        Store(min, max, -11000, 11000);
    else if (IsAo(type) && range == 1)
        Store(min, max, 0, 22000);
    else if (IsPwm(type) && (range == 0 || range == 1))
        Store(min, max, 0, 100000);
}

bool CMw100AoPwmInfo::operator==(const CMw100AoPwmInfo& other) const
{
    auto fields = [](const CMw100AoPwmInfo& a) {
        // The pending request and value take part, so records with equal settings still differ
        // while only one has an output waiting. A new field must be added here to be compared.
        return std::tie(a.Type, a.RefChType, a.RefChNo, a.Range, a.SpanMin, a.SpanMax, a.Pulse, a.Preset,
            a.PowerMode, a.ErrorMode, a.OutputRequest, a.OutputValue);
    };
    return fields(*this) == fields(other);
}
