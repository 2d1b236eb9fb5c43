#pragma once
// The measurement program's shared-memory block and its named mutex: created
// (or adopted from the server program) by a first instance, opened by a monitor
// instance. Every group of fields is read or written in one locked section; the
// mutex counts, so a caller may hold it around several groups.

#include "app/SharedMemoryLayout.h"
#include "win/ipc/NamedMutex.h"
#include "win/ipc/SharedMemory.h"
#include "win/kernel/WinTypes.h"

#include <string>

class CSharedMemoryBlock {
public:
    static std::string MappingName(int instanceNumber);
    static std::string MutexName(int instanceNumber);

    // Holds the block's mutex for its lifetime.
    class Lock {
    public:
        explicit Lock(CSharedMemoryBlock& block);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        CSharedMemoryBlock& m_block;
    };

    CSharedMemoryBlock() = default;
    ~CSharedMemoryBlock();
    CSharedMemoryBlock(const CSharedMemoryBlock&) = delete;
    CSharedMemoryBlock& operator=(const CSharedMemoryBlock&) = delete;

    // First instance: creates the mutex and the block, or adopts the block the
    // server program made when its size word matches. A fresh block is zeroed
    // and gets the size word, both folders and the password. On failure the
    // message to show is given and nothing stays open.
    BOOL Create(int instanceNumber, const std::string& dataFolder, const std::string& programFolder,
        const std::string& operatorPassword, std::string& failureMessage);
    // Monitor instance: opens the first instance's block; writes nothing.
    BOOL OpenAsMonitor(int instanceNumber, std::string& failureMessage);
    // Unmaps the view and closes the mutex.
    void Close();

    BOOL IsMapped() const { return m_view != nullptr; }
    // The block existed before Create (made by the server program).
    BOOL WasAdopted() const { return m_adopted; }

    // Infinite wait; a holder that ended while holding is taken over.
    void LockMutex();
    void UnlockMutex();

    // Writers; each skips its write when the block is not mapped.
    void SetStartedWord(int started);
    void SetConditionName(const std::string& name);
    void SetDataFolder(const std::string& folder);
    void SetDataFileName(const std::string& name);
    void SetStatusWord(DWORD status);
    void AddStatusBits(DWORD bits);
    void SetStartTime(INT64 startTime);
    void SetOperatorPassword(const std::string& password);
    void SetChannelDecimals(const short* decimals, int count);
    // The start of a measurement: start time, both channel counts, the record
    // size and the ring capacity that follows from it.
    void WriteMeasurementLayout(INT64 startTime, int measuredCount, int calculationCount, int recordSize);
    // Write index, stored-record and written-record counts to 0.
    void ClearMeasurementCounters();
    // Counters cleared, bit "begun" set and the started word 1.
    void MarkMeasurementBegun();
    // Counters cleared and bit "start failed" set.
    void MarkStartFailed();
    // The next record goes to slot 0.
    void RestartRing();

    // The ring writer: the record goes to the slot of the write index, which
    // then advances and wraps at the capacity. A record whose size is not the
    // block's record size is refused.
    BOOL ShmAppendRecord(const void* record, int size);
    // One published scan: the ring record and both counts in one locked section.
    BOOL PublishScanRecord(const void* record, int size, int storedRecordCount, int writtenRecordCount);

    // Readers.
    int GetStartedWord();
    DWORD GetStatusWord();
    std::string GetConditionName();
    std::string GetDataFolder();
    std::string GetProgramFolder();
    std::string GetDataFileName();
    std::string GetOperatorPassword();
    INT64 GetStartTime();
    int GetMeasuredChannelCount();
    int GetCalculationChannelCount();
    int GetStoredRecordCount();
    int GetWrittenRecordCount();
    int GetRecordSize();
    int GetRingCapacity();
    int GetChannelDecimals(short* decimals, int count);

    // The ring reader: the write index (where a new reader starts), the number
    // of records after a read index, and the record at a read index, which then
    // advances and wraps. Indexes and sizes read from the block are bounded.
    int GetRingWriteIndex();
    int GetNewRecordCount(int readIndex);
    BOOL ReadRingRecord(int& readIndex, void* record, int size);

    static int RingCapacityFor(int recordSize);

private:
    BOOL CreateMutex(int instanceNumber, std::string& failureMessage);
    BOOL CheckSizeWord(std::string& failureMessage);
    void InitialiseFresh(
        const std::string& dataFolder, const std::string& programFolder, const std::string& operatorPassword);
    void ClearCountersLocked();
    int BoundedRecordSize() const;
    int BoundedCapacity() const;
    int BoundedIndex(int index) const;
    std::string ReadText(const char* field, std::size_t width);

    win::CNamedMutex m_mutex;
    win::CSharedMemory m_memory;
    SharedMemoryLayout* m_view = nullptr;
    BOOL m_adopted = FALSE;
    std::string m_mappingName;
};
