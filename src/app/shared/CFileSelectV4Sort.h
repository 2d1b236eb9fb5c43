#pragma once
// The order of data-file list rows by the text of one column, ascending or
// descending. Every column sorts as text, times and sizes included.

#include "acquisition/files/CBaseSortT.h"
#include "app/shared/CFileSelectV4Data.h"

class CFileSelectV4Sort : public CBaseSortT<CFileSelectV4Data> {
public:
    CFileSelectV4Sort() = default;
    CFileSelectV4Sort(int column, BOOL descending)
        : CBaseSortT(column, descending)
    {
    }

    // 0 when either row has no cell in the column (taken without sign), else
    // the exact comparison of the two texts character by character.
    int Compare(int column, const CFileSelectV4Data& a, const CFileSelectV4Data& b) const override;
};
