#pragma once
// One timed alarm event of a measurement's alarm history.

#include "win/kernel/WinTypes.h"

#include <string>

class CHisAlmDat {
public:
    virtual ~CHisAlmDat() = default;

    virtual void Copy(const CHisAlmDat& other);
    virtual void Reset();
    // Seconds since 1970; the milliseconds through the optional out value.
    virtual INT64 GetTime(int* milliseconds = nullptr) const;
    virtual int GetMilliseconds() const;
    // The text of an alarm kind 0 to 10; empty for any other kind.
    virtual std::string GetAlarmKindText(int kind) const;
    virtual std::string GetKindText() const;

    INT64 TimeMil = 0;
    int ChannelNo = 0;
    int LevelNo = 0;
    int Signal = 0;
    int AlarmKind = 0;
    int DataKnd = 0;
    double DataVal = 0.0;
};
