#pragma once
// The message history of a measurement: timed messages under a lock, shared
// by the user-interface thread and the readers that walk the list.

#include "model/CHisMsgDat.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class IniFile;

class CHisMsgInfo {
public:
    using RecordList = std::vector<std::unique_ptr<CHisMsgDat>>;

    // Sort keys of GetSortedIndexes.
    static constexpr int kKeyTime = 0;
    // Most records a file's size key can ask for.
    static constexpr int kMaxRecords = 65536;
    static constexpr int kKeyMessage = 1;

    CHisMsgInfo() = default;
    CHisMsgInfo(const CHisMsgInfo&) = delete;
    CHisMsgInfo& operator=(const CHisMsgInfo&) = delete;
    virtual ~CHisMsgInfo() = default;

    virtual void Clear();
    // Takes the record over; FALSE for none.
    virtual BOOL Add(std::unique_ptr<CHisMsgDat> record);
    virtual BOOL AddCopy(const CHisMsgDat& record);
    virtual BOOL SetAt(int index, const CHisMsgDat& record);
    virtual BOOL RemoveAt(int index);
    virtual int GetCount() const;
    // Null for an index that is not below the count. The pointer stays valid
    // while nobody removes records; callers that keep it hold Lock.
    virtual CHisMsgDat* GetAt(int index) const;
    // The list itself, to be walked between Lock and Unlock.
    virtual RecordList& GetList();
    virtual void Lock() const;
    virtual void Unlock() const;
    virtual void SortByTime(BOOL descending);
    // 0 .. count - 1 ordered by the keys (empty: by time); the records stay.
    virtual void GetSortedIndexes(const std::vector<int>& keys, BOOL descending, std::vector<int>& indexes) const;
    virtual void GetSortedIndexesByKey(int key, BOOL descending, std::vector<int>& indexes) const;
    // The first record of that time.
    virtual BOOL Find(INT64 time, int* index = nullptr) const;
    // A negative time removes nothing.
    virtual void RemoveBefore(INT64 time);
    virtual void RemoveAfter(INT64 time);
    virtual void KeepLast(int count);
    // "HisMsgSize" and the "HisMsg%03u." records of the section.
    virtual void Read(IniFile& ini, const std::string& section);
    virtual void Write(IniFile& ini, const std::string& section) const;
    virtual void CopyFrom(const CHisMsgInfo& other);

private:
    BOOL IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(m_records.size()); }

    RecordList m_records;
    mutable std::recursive_mutex m_lock;
};
