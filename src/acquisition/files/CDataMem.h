#pragma once
// Recorded scans in memory as data-file records, read by 64-bit absolute
// record index: 0 is the first record appended since Init, the newest is
// GetRecordCount() - 1, and records below GetFirstIndex() were overwritten.
// Reads of an overwritten index answer for the oldest record held (as the
// time reads do), record reads and writes of one are refused, so a newer
// record is never taken for it. Changed on the user-interface thread only;
// another thread reads it while it holds LockForReading.

#include "acquisition/files/RecordBlockSummaries.h"
#include "acquisition/record/CBlockMemory.h"
#include "model/CDispChannelInfo.h"
#include "win/kernel/WinTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <string>
#include <vector>

class CGetBuffer;
class CSbdFile;
struct CHANNEL_DESCRIPTOR;
struct SBD_RECORD_HEAD;
struct ValueRunSummary;

class CDataMem {
public:
    static constexpr INT64 kMaxRecordsWithoutSwitch = 2592000;
    static constexpr int kGrowthStep = 3600;

    CDataMem();
    CDataMem(const CDataMem&) = delete;
    CDataMem& operator=(const CDataMem&) = delete;
    virtual ~CDataMem();

    // The maximum record count for the record size: the "-MS" size in MiB when
    // given (not 0), else 256 MiB (above 2048 MiB of memory) or 128 MiB,
    // limited to 2,592,000 records.
    static INT64 ComputeMaxRecords(int recordSize, int memorySwitchMiB, UINT64 physicalMemoryBytes);
    // SetMaxRecords with ComputeMaxRecords for this machine.
    void SetMaxRecordsForMemory(int memorySwitchMiB);

    virtual int Init(
        int growthStep, int measuredCount, int computedCount, const DispChannelList& channels, int recordSize);
    virtual void ReadOldestRecord(CGetBuffer& scan);
    virtual BOOL ReadRecord(INT64 index, CGetBuffer& scan);
    virtual INT64 ReplaceRecord(INT64 index, const CGetBuffer& scan);
    virtual INT64 InsertRecord(INT64 index, const CGetBuffer& scan);
    // The new record's index; 0 for a time not later than the newest record;
    // -1 when a store without a maximum cannot grow (it never overwrites).
    virtual INT64 AppendRecord(const CGetBuffer& scan);
    // Records already in the store's form, one after another (stride bytes
    // apart), taken as AppendRecord takes them one by one, into a store that
    // holds a record: the count taken, which stops before the first record not
    // later than its predecessor; -1 when none fits into a store without a maximum.
    virtual INT64 AppendRecords(const BYTE* records, std::size_t stride, INT64 count);
    // Room for count records behind the newest in the store's own memory, for a reader that fills it and then
    // hands the records over with AppendReserved, so that they are not copied once more; null where the store
    // holds no record, has a maximum or finds no memory: the caller then appends from a buffer of its own.
    virtual BYTE* ReserveBehindNewest(INT64 count);
    // Of the first count records written into that room, those AppendRecords would take from a buffer.
    virtual INT64 AppendReserved(INT64 count);
    virtual INT64 RemoveRecords(INT64 first, INT64 last);
    virtual void SetValue(INT64 index, int channel, double value);
    virtual double GetValue(INT64 index, int channel);
    virtual int GetStatus(INT64 index, int channel);
    // GetValue and GetStatus of one channel in one read of the record.
    virtual double GetValueAndStatus(INT64 index, int channel, int& status);
    // GetValueAndStatus of the records first to first + count - 1, for readers of long runs.
    virtual void GetValuesAndStatuses(INT64 first, int count, int channel, double* values, int* statuses);
    // The readings of GetValueAndStatus summed up for runs of records, each record read once for all the
    // channels: run r holds the records first + starts[r] … first + starts[r + 1] - 1 and is summed up for
    // channels[k] in summaries[k * runs + r] (starts: runs + 1 rising offsets).
    virtual void SummarizeValueRuns(
        INT64 first, const int* starts, int runs, std::span<const int> channels, ValueRunSummary* summaries);
    virtual INT64 FindRecordByTime(int seconds, int milliseconds, int step = 0);
    virtual INT64 FindRecordByTime64(INT64 time, int milliseconds, int step = 0);
    virtual INT64 GetRecordCount() const { return m_recordCount; }
    virtual INT64 GetFirstIndex() const { return m_recordCount - m_heldCount; }
    virtual int GetRecordSize() const { return m_recordSize; }
    virtual int GetRecordTime(INT64 index, int* milliseconds = nullptr);
    virtual INT64 GetRecordTimeMs(INT64 index);
    virtual void SetRecordTime(INT64 index, int seconds, const int* milliseconds = nullptr);
    virtual INT64 GetElapsedMs(INT64 index);
    virtual DWORD GetStatusWord(INT64 index);
    // The time and status word of the records first to first + count - 1, as GetRecordTime and GetStatusWord
    // answer them, for readers of long runs.
    virtual void GetRecordHeads(INT64 first, int count, SBD_RECORD_HEAD* heads);
    virtual void SetStatusWord(INT64 index, DWORD value);
    // Whether every record held is later than or as late as the one before it, as appends keep them, so that
    // a reader may search the times rather than read them all.
    virtual bool HoldsRisingTimes() const;
    virtual void Free();
    virtual void SetMaxRecords(INT64 count);
    virtual INT64 GetMaxRecords() const { return m_maxRecords; }
    virtual BOOL Reinit();
    virtual INT64 FindRecordExact(int seconds, int milliseconds);
    virtual void ShiftTimes(INT64 startSeconds, int milliseconds);
    virtual void ShiftTimes32(int startSeconds, int milliseconds) { ShiftTimes(startSeconds, milliseconds); }
    virtual int GetFirstTime(int* milliseconds = nullptr) const;
    virtual void TakeLayout(const CGetBuffer& scan);
    virtual int LoadFiles(const std::vector<std::string>& paths);
    virtual INT64 LoadFile(const std::string& path);
    virtual INT64 AppendFromFile(CSbdFile& file, INT64 offset, INT64 count);
    virtual INT64 Reserve(INT64 count);

    // Held by a reader on another thread while it reads; every change of the records or of their layout takes
    // the store exclusively, and a reader lets it go at its next Yield while a change waits. The
    // user-interface thread, which makes every change, reads without it.
    class ReadLock {
    public:
        explicit ReadLock(const CDataMem& store);
        ReadLock(const ReadLock&) = delete;
        ReadLock& operator=(const ReadLock&) = delete;
        // Lets a waiting change go first, then holds the store again.
        void Yield();

    private:
        const CDataMem& m_store;
        std::shared_lock<std::shared_mutex> m_lock;
    };

    BOOL IsModified() const { return m_modified; }
    void SetModified(BOOL modified) { m_modified = modified ? TRUE : FALSE; }
    INT64 GetHeldCount() const { return m_heldCount; }
    const CGetBuffer& GetTemplate() const { return *m_template; }

private:
    using WriteLock = std::unique_lock<std::shared_mutex>;
    WriteLock LockForWriting();
    INT64 ReplaceHeld(INT64 index, const CGetBuffer& scan);
    void FreeRecords();

    bool IsHeld(INT64 index) const { return index >= GetFirstIndex() && index < m_recordCount; }
    // Index -1 and past the end: the newest; overwritten: the oldest held.
    INT64 ReadableIndex(INT64 index) const;
    const BYTE* ValuesOf(INT64 index) const;
    // The held records from index on that lie one after another in the ring.
    INT64 HeldRunFrom(INT64 index) const;
    // SummarizeValueRuns from the readings of GetValuesAndStatuses.
    void SummarizeReadValues(INT64 first, const int* starts, int runs, int channel, ValueRunSummary* summaries);
    // The run from the readings of its records one by one, for a run not in one piece of the ring.
    ValueRunSummary SummarizeRecordByRecord(INT64 first, INT64 end, int channel);
    // SummarizeValueRuns of valid channels with no decoding hook, into summaries[k][r] for channels[k].
    void SummarizeHeldRuns(
        INT64 first, const int* starts, int runs, std::span<const int> channels, ValueRunSummary* const* summaries);
    INT64 TimeMsAt(INT64 index) const;
    // The channels the block summaries hold: the valid ones.
    int SummarizedChannelCount() const;
    // The block summaries follow the records appended; a ring that went round stops them.
    void CoverNewRecords();
    // A change of the records from index on in place.
    void ChangedFrom(INT64 index);
    // A record whose time was set: the times still rise when it lies between its neighbours'.
    void CheckTimeOrderAround(INT64 index);
    // The runs first .. end - 1 of a piece of the ring: long runs from the block summaries, the others from
    // their records.
    void SummarizeInPiece(INT64 first, const int* starts, int firstRun, int endRun, std::span<const int> channels,
        std::span<const CHANNEL_DESCRIPTOR* const> descriptors, ValueRunSummary* const* summaries);
    // The summaries of a run's first and last records, a channel each; readers on several threads have their own.
    struct RunEnds {
        explicit RunEnds(std::size_t channels);
        std::vector<ValueRunSummary> heads, tails;
        std::vector<ValueRunSummary*> headsOf, tailsOf;
    };
    // A run that holds whole summed-up blocks, from those and its first and last records; false for another.
    bool SummarizeFromBlocks(INT64 first, INT64 end, int run, std::span<const int> channels,
        std::span<const CHANNEL_DESCRIPTOR* const> descriptors, RunEnds& ends, ValueRunSummary* const* summaries);
    bool IsValidChannel(int channel) const;
    INT64 PositionInRange(INT64 relative) const { return GetFirstIndex() + relative; }
    BOOL ReadPieces(CSbdFile& file, INT64 offset, INT64 firstIndex, INT64 count);
    void SyncHeldCount() { m_heldCount = m_ring.GetHeldCount(); }
    // A store without a maximum grows for the next record or refuses it.
    bool HasRoomForNext();
    // A store without a maximum whose ring holds every record from the first in place.
    bool TakesRecordsInPlace() const;

    int m_growthStep = kGrowthStep;
    INT64 m_heldCount = 0;
    int m_measuredCount = 0;
    int m_computedCount = 0;
    int m_recordSize = 0;
    int m_firstSeconds = 0;
    int m_firstMilliseconds = 0;
    CBlockMemory m_ring;
    BOOL m_modified = FALSE;
    INT64 m_maxRecords = CBlockMemory::kNoLimit;
    INT64 m_recordCount = 0;
    std::unique_ptr<CGetBuffer> m_template;
    RecordBlockSummaries m_blockSummaries;
    bool m_timesRise = true;
    std::vector<BYTE> m_staging;
    mutable std::shared_mutex m_recordLock;
    std::atomic<int> m_waitingWriters { 0 };
};

using DataStoreFactory = CDataMem* (*)();
CDataMem* CreateDataStore();
// Null restores the default creator.
void SetDataStoreFactory(DataStoreFactory factory);
CDataMem* NewDataStore();
