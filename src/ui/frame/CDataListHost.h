#pragma once
// What the data list needs of the program's application object: the current
// condition and the data store, the settings and profile, the texts of the
// list's columns and cells and the alarm test of a recorded value.
// The application implements it; tests fake it.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CConditionInfoAll;
class CDataMem;
class CEnvironmentSettings;
class CGetBuffer;
class CListCtrlEx;
class CRegistryProfile;

class CDataListHost {
public:
    virtual ~CDataListHost() = default;

    // Null while no condition is loaded or no store is made.
    virtual CConditionInfoAll* GetCurrentCondition() = 0;
    virtual CDataMem* GetDataStore() = 0;
    virtual CEnvironmentSettings& Settings() = 0;
    virtual CRegistryProfile& Profile() = 0;
    virtual std::string GetProgramTitle() const = 0;

    // Adds the time columns; the index of the first value column.
    virtual int SetDataListColumns(BOOL elapsed, CListCtrlEx& list) = 0;
    virtual std::string GetDataListCellText(
        int column, BOOL elapsed, INT64 record, int fixedColumns, const std::vector<int>& channels)
        = 0;
    // The channel is in alarm in the recorded scan, or its value beyond a limit.
    virtual BOOL IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded) = 0;
};

// The running program's host; null when the application object is none.
CDataListHost* GetDataListHost();
