#include "drivers/mw100/CMw100DoInfo.h"

#include <tuple>

void CMw100DoInfo::Reset(int type)
{
    const bool known = type == kAlarm || type == kCom || type == kFail || type == kError || type == kMedia;
    Type = known ? type : kAlarm;
    Deenergize = Type == kError ? 1 : 0;
    Hold = 0;
    Mode = 1;
    ReAlm = 0;
    DoComUseAlarm = 0;
}

bool CMw100DoInfo::operator==(const CMw100DoInfo& other) const
{
    auto fields = [](const CMw100DoInfo& d) { return std::tie(d.Type, d.Deenergize, d.Hold, d.Mode, d.ReAlm, d.DoComUseAlarm); };
    return fields(*this) == fields(other);
}
