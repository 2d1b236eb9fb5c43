#pragma once
// The instruments' scan rings and their hand-over to the main thread: the
// tick appends every instrument's scans to its ring; the main thread counts
// the scans that all instruments hold, trims the rings to a common start
// once, corrects an instrument's drift against the reference instrument and
// takes one scan of every instrument side by side as a display scan. A
// monitor instance takes the display scans that the first instance publishes
// in the shared block instead. The rings hold scans at their instruments' size
// and are bounded by a FIFO instrument's largest catch-up, so memory never
// grows past it; the tick appends a pass of scans one instrument at a time, and
// the hand-over sees only whole passes. One hand-over builds a bounded number
// of display scans, each of which holds every channel; the rest wait in the
// rings for the next one.

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/CHeldSample.h"
#include "acquisition/record/LOGGER_SAMPLE.h"
#include "win/kernel/WinTypes.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CAllLogger;
class CConditionInfoAll;
class CScanHandOverHost;
class CSharedMemoryBlock;

class CScanHandOver {
public:
    static constexpr int kMaxDevices = 100;
    // The largest backlog of the reference instrument that the main thread
    // may leave: one minute at 100 ms and faster, ten up to 1000 ms.
    static constexpr int kLateLimitFast = 6000;
    static constexpr int kLateLimitSlow = 600;
    static int LateLimit(int interval) { return interval <= 100 ? kLateLimitFast : kLateLimitSlow; }
    // A FIFO instrument whose line stalled catches up to 9000 records in one read.
    static constexpr int kFifoCatchUp = 9000;
    // The most scans a ring holds: a whole catch-up and what comes in while it
    // is handed over, since one instrument has no late check; with more, the
    // late check fails the count before a ring is full.
    static constexpr int kRingBound = kFifoCatchUp + 1000;
    static_assert(kRingBound > kLateLimitFast + 1);
    // The display scans that one hand-over appends: about 64 MiB of them.
    static constexpr int kHandOverLimit = static_cast<int>((64u << 20) / sizeof(CGetBuffer));

    // A null host keeps the hand-over's own correction and placing.
    explicit CScanHandOver(CConditionInfoAll* conditionSet = nullptr, CScanHandOverHost* host = nullptr);
    CScanHandOver(const CScanHandOver&) = delete;
    CScanHandOver& operator=(const CScanHandOver&) = delete;

    void SetConditionSet(CConditionInfoAll* conditionSet) { m_conditionSet = conditionSet; }
    void SetDeviceList(CAllLogger* devices) { m_devices = devices; }
    void SetSharedMemory(CSharedMemoryBlock* block) { m_sharedMemory = block; }
    void SetNoDriftCorrection(BYTE on) { m_noDriftCorrection = on; }

    // Guards the rings, the per-instrument counters and the scan count; the
    // owner may hold it around several calls.
    std::recursive_mutex& GetLock() { return m_lock; }

    // Empty rings and zero counters for a measurement of deviceCount
    // instruments; the reference is the first one.
    void Reset(int deviceCount, int interval);
    // The start of ticking: counters zeroed and one trim pending.
    void Begin();

    int GetChannels(int index) const;
    void SetChannels(int index, int channels);
    bool IsLost(int index) const;
    void SetLost(int index, bool lost);
    void SetReferenceEligible(int index, bool eligible);
    int GetReference() const { return m_reference; }
    void SetReference(int index) { m_reference = index; }
    // The first instrument that delivers scans and is not lost; with
    // eligibleOnly only one that works in FIFO mode. -1 for none.
    int FirstUsable(bool eligibleOnly) const;

    // Reference scans buffered since the start.
    INT64 GetScanCount() const { return m_scanCount; }
    void SetScanCount(INT64 count) { m_scanCount = count; }
    void CountScan() { ++m_scanCount; }

    // False when the ring is full: the scan is dropped and counted, the loss
    // logged once, and the next count fails as late. Throws std::bad_alloc
    // when the scan's bytes cannot be held.
    bool Append(int index, const LOGGER_SAMPLE& sample);
    bool Append(int index, CHeldSample&& sample);
    // The tick's appends between these stay out of the hand-over's sight
    // until the pass ends; the owner ends it under the lock.
    void BeginPass();
    void EndPass();
    // Scans the hand-over can take: whole passes only.
    int Buffered(int index);
    // Moves the oldest buffered scan into scan; false when none is buffered.
    bool TakeOldest(int index, LOGGER_SAMPLE& scan);
    // The most scans the ring held since the preparation.
    int GetPeak(int index);
    // Scans dropped by full rings since the preparation.
    INT64 GetDroppedCount() const { return m_dropped; }
    // A queue before the rings was full: the next count fails as late.
    void MarkOverflow() { m_overflow = true; }
    // The seconds of the oldest buffered scan, or whenEmpty.
    INT64 OldestTime(int index, INT64 whenEmpty);
    void ClearRings();

    // How many complete scans all instruments hold; -1 when none is active
    // or the main thread is too late.
    int GetNewScanCount();
    int FetchScans(std::vector<CGetBuffer>& scans);
    // One display scan, every instrument corrected against the reference's
    // buffered number; false when nothing was fetched.
    bool FetchAlignedScan(CGetBuffer& scan);
    // Takes the next scan into the work scan, correcting a drift against the
    // reference by averaging or skipping one scan; under the lock.
    void AlignDeviceScan(int count, int index, LOGGER_SAMPLE& work);
    // Places an instrument's values from position onward and advances it.
    void PlaceDeviceValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work);

    // A monitor instance reads the shared block's ring from its current end.
    void FollowSharedRing();
    int MonitorNewScanCount();
    int FetchMonitorScans(std::vector<CGetBuffer>& scans);
    bool FetchMonitorScan(CGetBuffer& scan);

private:
    void PlaceDevice(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work);
    struct DeviceSlot {
        std::deque<CHeldSample> ring;
        // Scans at the ring's back that the open pass appended.
        int pending = 0;
        int peak = 0;
        int channels = 0;
        std::atomic<BYTE> lost { 0 };
        BYTE referenceEligible = 0;
        INT64 taken = 0;
        int averaging = 0;
        int erase = 0;
        int lag = 0;
        // The last scan taken from the ring, kept for the drift correction,
        // and how far it may hold bytes that are not zero.
        std::unique_ptr<LOGGER_SAMPLE> work;
        CHeldSample::Extent workExtent;
        // Scans taken out of the ring to be placed after the lock is left.
        std::vector<CHeldSample> staged;
    };

    bool IsValidIndex(int index) const { return index >= 0 && index < kMaxDevices; }
    static int Visible(const DeviceSlot& slot) { return static_cast<int>(slot.ring.size()) - slot.pending; }
    void CountLag(int reference, int referenceBuffered);
    void TrimToReference(int reference, int count);
    int SmallestBuffered() const;
    LOGGER_SAMPLE& WorkScan(int index);
    void CopyToWork(DeviceSlot& slot, const CHeldSample& scan, LOGGER_SAMPLE& work);
    void PlainTake(DeviceSlot& slot, LOGGER_SAMPLE& work);
    void StageScans(int count);
    void FillStagedScan(CGetBuffer& scan, int n);
    void AlignWithReference(int count, int index, LOGGER_SAMPLE& work, bool reportBuffered);
    void AverageWithNext(int index, LOGGER_SAMPLE& work, bool reportBuffered);
    void EraseOne(int index, LOGGER_SAMPLE& work);
    // Plain takes, the drift correction through the host, or the single
    // aligned scan's own correction against the reference.
    enum class Take { Plain, Aligned, AlignedToReference };
    void FillDisplayScan(CGetBuffer& scan, int count, Take take);
    void HandOver(CGetBuffer& scan, std::vector<CGetBuffer>& scans);
    void PlaceInvalidValues(int index, int& position, CGetBuffer& scan);
    void PlaceCountedValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work);
    void PlaceTypedValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work);
    void PlaceAlarmStates(int channel, int position, CGetBuffer& scan, const LOGGER_SAMPLE& work);

    CConditionInfoAll* m_conditionSet;
    CScanHandOverHost* m_host;
    CAllLogger* m_devices = nullptr;
    CSharedMemoryBlock* m_sharedMemory = nullptr;
    std::vector<DeviceSlot> m_slots;
    std::recursive_mutex m_lock;
    int m_deviceCount = 0;
    int m_interval = 1000;
    std::atomic<INT64> m_scanCount { 0 };
    std::atomic<int> m_reference { 0 };
    int m_lagThreshold = 2; // guarded by the lock
    BYTE m_trimPending = 0; // guarded by the lock
    BYTE m_noDriftCorrection = 0;
    int m_monitorReadIndex = 0;
    bool m_passOpen = false; // guarded by the lock
    std::atomic<INT64> m_dropped { 0 };
    std::atomic<bool> m_overflow { false };
};
