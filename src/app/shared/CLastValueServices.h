#pragma once
// The previous values: a data file of an earlier measurement read into the
// previous-value data store, with its condition, and moved in time so that it
// starts at the newest scan of the running measurement. The trend and XY
// graphs draw it beside the live values.

#include "win/kernel/WinTypes.h"

#include <string>

class CConditionInfoAll;
class CDataMem;
class CProgressDlg;
class CZmDataFile;

class CLastValueServices {
public:
    // FALSE when the file cannot be opened (the store is left as it was). The
    // progress window lets the user stop reading; what was read stays.
    BOOL LoadLastValueFile(const std::string& path, CConditionInfoAll& condition, CDataMem& store, CDataMem* current,
        CProgressDlg& progress) const;
    BOOL LoadLastValueFile(
        const std::string& path, CConditionInfoAll& condition, CDataMem& store, CDataMem* current) const;

private:
    static void ReadConditionFrom(CZmDataFile& file, CConditionInfoAll& condition);
    static void ReadRecords(
        CZmDataFile& file, const CConditionInfoAll& condition, CDataMem& store, CProgressDlg& progress);
    static bool UserStops(CProgressDlg& progress);
    static void ShiftToNewest(CDataMem& store, CDataMem* current);
};
