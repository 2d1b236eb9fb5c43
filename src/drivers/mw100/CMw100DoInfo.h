#pragma once
// The settings of one MW100 DO output: alarm (64), communication (65), fail
// (66), error (67) or recording medium (68).

#include "win/kernel/WinTypes.h"

class CMw100DoInfo {
public:
    static constexpr int kAlarm = 64;
    static constexpr int kCom = 65;
    static constexpr int kFail = 66;
    static constexpr int kError = 67;
    static constexpr int kMedia = 68;

    CMw100DoInfo() { Reset(kAlarm); }
    virtual ~CMw100DoInfo() = default;
    CMw100DoInfo(const CMw100DoInfo&) = default;
    CMw100DoInfo& operator=(const CMw100DoInfo&) = default;

    // An unknown type becomes an alarm output.
    virtual void Reset(int type);
    bool operator==(const CMw100DoInfo& other) const;

    int Type = kAlarm;
    int Deenergize = 0;
    int Hold = 0;
    int Mode = 1;
    int ReAlm = 0;
    BYTE DoComUseAlarm = 0;
};
