#pragma once
// The catalogue entry order for lists of pointers to entries.

#include "acquisition/files/CZmdTbl2Sort.h"

class CZmdTbl2PtrSort : public CZmdTbl2Sort {
public:
    using CZmdTbl2Sort::CZmdTbl2Sort;

    virtual BOOL LessByPointer(const CZmdTbl2Data* a, const CZmdTbl2Data* b) const { return Less(*a, *b); }

    using CZmdTbl2Sort::operator();
    bool operator()(const CZmdTbl2Data* a, const CZmdTbl2Data* b) const { return LessByPointer(a, b) != FALSE; }
};
