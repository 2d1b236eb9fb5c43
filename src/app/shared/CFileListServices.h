#pragma once
// The texts of the data-file list: its five columns and one row per
// catalogue entry, newest start first.

#include "app/shared/CFileSelectV4Data.h"

#include <vector>

class CListCtrlEx;
class CZmdTbl2Data;

class CFileListServices {
public:
    static constexpr int kStartTimeColumn = 1;

    // File name, start time, condition, size and remarks.
    static void GetFileListHeader(CListCtrlEx& list);
    // The rows refer to the entries, which must outlive them; sortColumn,
    // when given, gets the column the rows are sorted by.
    static void GetFileListRow(
        const std::vector<CZmdTbl2Data>& entries, std::vector<CFileSelectV4Data>& rows, int* sortColumn = nullptr);
};
