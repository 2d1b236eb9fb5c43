#pragma once
// One row of the data-file list: its cell texts, one per column, and the
// catalogue entry it shows (not owned). Rows are copied by value.

#include <string>
#include <vector>

class CZmdTbl2Data;

class CFileSelectV4Data {
public:
    CFileSelectV4Data() = default;
    CFileSelectV4Data(const CFileSelectV4Data&) = default;
    CFileSelectV4Data& operator=(const CFileSelectV4Data&) = default;
    virtual ~CFileSelectV4Data() = default;

    virtual void Clear();

    std::vector<std::string> Cells;
    const CZmdTbl2Data* Entry = nullptr;
};
