#pragma once
// What the trend reads of the application through the display-object host:
// the current condition with its message history, scan interval and start
// time, and the data stores. Every answer has a value for a program without
// a host or a condition.

#include "win/kernel/WinTypes.h"

class CConditionInfoAll;
class CDataMem;
class CHisMsgInfo;

namespace trend_condition {

CConditionInfoAll* CurrentCondition();
CHisMsgInfo* MessageHistory();
// The scan interval in ms; 1000 without a condition.
int ScanInterval();
// The ms between stored records; 1000 without a condition or for 0.
int SaveInterval();
// Seconds since 1970; 0 without a condition.
INT64 MeasurementStart();
CDataMem* DataStore();
CDataMem* LastValueStore();

} // namespace trend_condition
