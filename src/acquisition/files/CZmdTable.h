#pragma once
// The list catalogue of a folder's data files in the folder's "SbdList.tbl":
// lists the folder, reads and writes the list file, refreshes the list
// against the folder and sorts it.

#include "acquisition/files/CZmdFindData.h"

#include <string>
#include <vector>

class CZmdTable {
public:
    using EntryList = std::vector<CZmdFindData>;
    enum SortKey { kByPath, kByStart, kByCondition, kBySize, kByComment, kByTimes };

    CZmdTable() = default;
    virtual ~CZmdTable() = default;

    // Appends one record per data file of the folder; the number appended.
    virtual int ListDataFiles(const std::string& folder, EntryList& list);
    virtual BOOL ReadCatalogue(const std::string& folder, EntryList& list);
    virtual BOOL WriteCatalogue(const std::string& folder, const EntryList& list);
    // Takes unchanged files from the list file, reads the others; the list file is not written.
    virtual void Refresh(const std::string& folder, EntryList& list);
    virtual void Sort(EntryList& list, int key, BOOL descending);
    virtual void Reverse(EntryList& list);

    // Below 0, 0 or above 0; any other key gives 0.
    static int CompareEntries(const CZmdFindData& a, const CZmdFindData& b, int key);
    static std::string JoinPath(const std::string& name, const std::string& folder);
    static BOOL IsAbsolutePath(const std::string& name);

    std::string GetListPath(const std::string& folder) const;

private:
    std::string m_extension = "SBD";
    std::string m_listName = "SbdList";
};
