#pragma once
// The alarm history of a measurement: timed alarm events. Used on the
// user-interface thread only, so it holds no lock.

#include "model/CHisAlmDat.h"

#include <memory>
#include <string>
#include <vector>

class IniFile;

class CHisAlmInfo {
public:
    using RecordList = std::vector<std::unique_ptr<CHisAlmDat>>;

    // Sort keys of GetSortedIndexes.
    static constexpr int kKeyTime = 0;
    // Most records a file's size key can ask for.
    static constexpr int kMaxRecords = 65536;
    static constexpr int kKeyChannel = 1;
    static constexpr int kKeyLevel = 2;

    CHisAlmInfo() = default;
    CHisAlmInfo(const CHisAlmInfo&) = delete;
    CHisAlmInfo& operator=(const CHisAlmInfo&) = delete;
    virtual ~CHisAlmInfo() = default;

    virtual void Clear();
    // Takes the record over; FALSE for none.
    virtual BOOL Add(std::unique_ptr<CHisAlmDat> record);
    virtual BOOL AddCopy(const CHisAlmDat& record);
    virtual BOOL SetAt(int index, const CHisAlmDat& record);
    virtual BOOL RemoveAt(int index);
    virtual int GetCount() const;
    // Null for an index that is not below the count.
    virtual CHisAlmDat* GetAt(int index) const;
    virtual RecordList& GetList();
    // 0 .. count - 1 ordered by the keys (empty: by time); the records stay.
    virtual void GetSortedIndexes(const std::vector<int>& keys, BOOL descending, std::vector<int>& indexes) const;
    virtual void GetSortedIndexesByKey(int key, BOOL descending, std::vector<int>& indexes) const;
    virtual void RemoveBefore(INT64 time);
    virtual void KeepLast(int count);
    // "HisAlmSize" and the "HisAlm%03d." records of the section.
    virtual void Read(IniFile& ini, const std::string& section);
    virtual void Write(IniFile& ini, const std::string& section) const;
    virtual void CopyFrom(const CHisAlmInfo& other);

private:
    BOOL IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_records.size()); }

    RecordList m_records;
};
