#pragma once
// The texts of the data list, the table of the recorded scans in the data
// store: its fixed columns (record number, date or elapsed time, time and,
// for scan intervals under a second, milliseconds) and the text of every cell,
// asked for only when the cell is drawn.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CConditionInfoAll;
class CDataMem;
class CListCtrlEx;

class CDataListServices {
public:
    void SetCurrentCondition(const CConditionInfoAll* condition) { m_condition = condition; }
    void SetDataStore(CDataMem* store) { m_store = store; }

    // Adds the fixed columns and returns their number: 4 or 3, with the
    // elapsed flag 3 or 2.
    int SetDataListColumns(BOOL elapsed, CListCtrlEx& list) const;
    // The text of one cell of the row of record r; a channel column past the
    // channel list has none.
    std::string GetDataListCellText(
        int column, BOOL elapsed, INT64 record, int fixedColumns, const std::vector<int>& channels) const;

private:
    bool HasMilliseconds() const;
    std::string TimeText(int column, BOOL elapsed, INT64 record) const;
    std::string ElapsedText(int column, INT64 timeMs) const;
    std::string ValueText(int channel, INT64 record) const;

    const CConditionInfoAll* m_condition = nullptr;
    CDataMem* m_store = nullptr;
};
