/*
 * Looks up the current condition and the data stores through the display-object host on every
 * call, keeping nothing between calls. Queries on the condition's header share one null-checked
 * lookup and then apply their own fallback.
 */
#include "objects/trend/TrendConditionAccess.h"

#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectHost.h"

namespace trend_condition {

namespace {

constexpr int kOneSecond = 1000;

CConditionInfo* Header()
{
    CConditionInfoAll* condition = CurrentCondition();
    return condition != nullptr ? condition->GetCondition() : nullptr;
}

} // namespace

CConditionInfoAll* CurrentCondition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

// Gives the address of the header's HisMsg, not a copy, so changes made through it reach the
// current condition; null without a header.
CHisMsgInfo* MessageHistory()
{
    CConditionInfo* header = Header();
    return header != nullptr ? &header->HisMsg : nullptr;
}

int ScanInterval()
{
    CConditionInfo* header = Header();
    return header != nullptr ? header->Interval : kOneSecond;
}

// A save interval of 0 would divide the window by zero.
int SaveInterval()
{
    CConditionInfo* header = Header();
    // A negative interval also falls back to 1000, while 250 is returned unchanged.
    return header != nullptr && header->SaveInterval > 0 ? header->SaveInterval : kOneSecond;
}

INT64 MeasurementStart()
{
    CConditionInfoAll* condition = CurrentCondition();
    return condition != nullptr ? condition->StartTime : 0;
}

// Depends on the host alone, not on a condition; null without a host.
CDataMem* DataStore()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetDataStore() : nullptr;
}

CDataMem* LastValueStore()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetLastValueStore() : nullptr;
}

} // namespace trend_condition
