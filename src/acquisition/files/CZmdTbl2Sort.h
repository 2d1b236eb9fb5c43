#pragma once
// The order of catalogue entries by their fields; newest start first unless
// told otherwise.

#include "acquisition/files/CBaseSortT.h"
#include "acquisition/files/CZmdTbl2Data.h"

class CZmdTbl2Sort : public CBaseSortT<CZmdTbl2Data> {
public:
    enum Key {
        kFilePath = 0,
        kFileSize = 1,
        kFileTimeM = 2,
        kFileTimeC = 3,
        kCondition = 4,
        kStartTime = 5,
        kFirstTime = 6,
        kLastTime = 7,
        kComment = 8,
        kVersion = 9,
        kChNum = 10,
        kRecSize = 11,
        kRecNum = 12,
        // Keys 30 to 49: the extra parameter of index key - 30.
        kFirstExtParam = 30,
        kLastExtParam = 49,
    };

    CZmdTbl2Sort()
        : CBaseSortT(kStartTime, TRUE)
    {
    }
    using CBaseSortT::CBaseSortT;

    int Compare(int key, const CZmdTbl2Data& a, const CZmdTbl2Data& b) const override;
};
