#pragma once
// The acquisition engine of a measurement: it connects and configures the
// instruments of the condition, starts their reader threads and then ticks,
// taking every instrument's new scans into that instrument's ring buffer,
// noticing lost and restored instruments and passing queued outputs on. It
// ticks either on a worker thread with 10 ms pauses or on a chain of one-shot
// multimedia timers armed at the interval boundaries, which takes every
// boundary it passed. The rings and their hand-over to the main thread are
// its scan hand-over; in simulation its scans come from its simulated source.
// A tick takes the scans of all instruments first and then appends them one
// instrument at a time, so the hand-over never waits for a pass of reads.

#include "acquisition/engine/CScanHandOver.h"
#include "acquisition/engine/CScanHandOverHost.h"
#include "acquisition/engine/CScanWatchdog.h"
#include "acquisition/engine/CSimulatedSource.h"
#include "acquisition/record/CHeldSample.h"
#include "acquisition/record/LOGGER_SAMPLE.h"
#include "win/kernel/WinTypes.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CAllLogger;
class CGetBuffer;
class CConditionInfoAll;
class CSamplingNotify;
class CSharedMemoryBlock;
class CV4Logger;

class CSamplingThread : private CScanHandOverHost {
public:
    static constexpr int kMaxDevices = CScanHandOver::kMaxDevices;
    // How long a stop lets queued outputs reach the instruments.
    static constexpr DWORD kOutputDrainLimitMs = 120000;
    // How long a stop waits for the tick to end.
    static constexpr DWORD kTickStopLimitMs = 30000;
    static constexpr int kLateLimitFast = CScanHandOver::kLateLimitFast;
    static constexpr int kLateLimitSlow = CScanHandOver::kLateLimitSlow;
    // The longest command text an instrument is sent.
    static constexpr std::size_t kMaxCommandLength = 511;
    static constexpr std::size_t kMaxDoChannelLength = 9;

    // 1-based number of the instrument that failed at preparation or was
    // lost last, for the frame's messages.
    static std::atomic<int> FailedDeviceNo;

    explicit CSamplingThread(CConditionInfoAll* conditionSet = nullptr);
    CSamplingThread(const CSamplingThread&) = delete;
    CSamplingThread& operator=(const CSamplingThread&) = delete;
    virtual ~CSamplingThread();

    // What the engine works with; the frame sets them before preparing.
    void SetDeviceList(CAllLogger* devices);
    // Null sends the notifications to the log.
    void SetNotify(CSamplingNotify* notify);
    void SetSharedMemory(CSharedMemoryBlock* block);
    // The application's engine-mode flag: the worker tick is used whatever
    // the timer-tick flag says.
    void SetEngineMode(bool on) { m_engineMode = on; }
    void SetMonitorInstance(bool on) { m_monitor = on; }

    // Nonzero once ticking: the timer's id or 1 for the worker thread.
    virtual INT64 Start();
    virtual void Stop();
    // The next stop lets queued outputs reach the instruments no longer than
    // this (a log-off, which must end soon whatever the units do).
    void LimitOutputDrain(DWORD milliseconds);
    // Whether each instrument still delivers; before the start only.
    CScanWatchdog& ScanWatchdog() { return m_watchdog; }
    virtual int RunWorker();
    virtual bool IsStartTimeReached();
    // One worker tick: 0, or -1 when buffering stopped on a failure.
    virtual int ReadAllDevices();
    virtual int ReadAllDevicesSimulated();
    // 0 or more when every instrument is ready; negative: the failure's code.
    // decimals receives one entry per channel of the condition in device order
    // and is grown to what the drivers write.
    virtual int PrepareAcquisition(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals);
    // From any thread while another prepares, and again as often as wanted:
    // the instrument being connected is woken (its line shut down, never
    // closed from here), no further one is connected and the preparation
    // fails as at a lost line. A preparation that begins forgets it.
    void CancelPreparation();
    virtual void StopDevices();
    virtual INT64 GetLastScanTime();
    virtual void SetStartTime(INT64 startTime);
    virtual void MarkStarted();
    void LockBuffers() { m_handOver.GetLock().lock(); }
    void UnlockBuffers() { m_handOver.GetLock().unlock(); }
    virtual void SetSimulation(int mode, int dummyPlayback);
    virtual bool IsSimulation() { return m_simulation == 1; }
    virtual bool IsDummyFilePlayback() { return m_dummyPlayback == 1; }
    // The simulated source: sine waves shaped by each channel's limits, or
    // the records of a dummy data file (".sbd" or CSV text) played back.
    // Opening answers the condition's channel count.
    virtual int OpenDummySource(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals);
    virtual int ReadDummyScan(int index, LOGGER_SAMPLE& sample);
    virtual void SetDummySourcePath(const std::string& path) { m_source.SetPath(path); }
    const std::string& GetDummySourcePath() const { return m_source.GetPath(); }
    // Milliseconds between simulated ticks in place of the interval; 0 none.
    virtual void SetSimulationPause(int milliseconds) { m_simulationPause = std::max(milliseconds, 0); }
    virtual int GetSimulatedDeviceState(int) { return 0; }
    // Records of the dummy file that play back.
    INT64 GetDummyRecordCount() const { return m_source.GetRecordCount(); }
    virtual bool RestartDevices();
    virtual void CloseDevices();
    virtual void UseTimerTick();
    // Outputs and requests raised on the user-interface thread; the tick
    // hands them to the drivers, whose reader threads execute them.
    virtual void QueueDoWrite(int index, const std::string& channel, bool on);
    virtual void QueueAoWrite(int index, int channel, double value);
    virtual void QueueCommand(int index, const std::string& text);
    virtual int GetQueuedDoCount();
    virtual int GetQueuedAoCount();
    virtual int GetQueuedCommandCount();
    virtual void RequestAlarmAck() { m_alarmAckRequested = 1; }
    virtual void RequestAlarmSettings() { m_alarmSettingsRequested = 1; }
    virtual bool HasPendingOutputs();
    virtual void ClearOutputs();
    virtual void OnDeviceStateChanged(int change, int index, int reference, CV4Logger* driver);
    virtual int ApplyQueuedOutputs();
    // Simulation has no instruments: the outputs go to the console.
    virtual int ApplyQueuedOutputsSimulated();
    // The hand-over to the main thread: how many complete scans all
    // instruments hold (-1 on a failure), then those scans as display scans,
    // one scan of every instrument side by side.
    virtual int GetNewScanCount();
    virtual int FetchScans(std::vector<CGetBuffer>& scans);
    // A single display scan aligned to the reference instrument.
    virtual bool FetchAlignedScan(CGetBuffer& scan);
    void OnScanFetched(CGetBuffer&) override { }
    virtual void SetNoDriftCorrection(BYTE on) { m_handOver.SetNoDriftCorrection(on); }
    virtual void SetErrorRetry(BYTE on) { m_errorRetry = on; }
    virtual void SetDropBeforeStart(BYTE on) { m_dropBeforeStart = on; }
    virtual void SetConditionSet(CConditionInfoAll* conditionSet);

    int GetEngineState() const { return m_state; }
    INT64 GetScanCount() const { return m_handOver.GetScanCount(); }
    int GetReferenceIndex() const { return m_handOver.GetReference(); }
    int GetLostDeviceNo() const { return m_lostDeviceNo; }
    bool IsDeviceLost(int index) const { return m_handOver.IsLost(index); }
    int GetDeviceChannelCount(int index) const { return m_handOver.GetChannels(index); }
    int GetTotalChannelCount() const { return m_totalChannels; }
    INT64 GetScheduledStartTime();
    INT64 GetActualStartTime() const { return m_actualStart; }
    bool IsTickActive() const { return m_tickActive != 0; }
    bool HasBegun() const { return m_begun != 0; }
    // The start time was reached and no scan has come yet.
    bool IsWaitingForFirstData() const { return m_started != 0 && m_handOver.GetScanCount() == 0; }
    BYTE GetErrorRetry() const { return m_errorRetry; }
    // Boundaries of the timer tick taken by a later tick than their own, and
    // boundaries passed more than a late limit ago.
    INT64 GetMissedBoundaryCount() const { return m_missedBoundaries; }
    INT64 GetSkippedBoundaryCount() const { return m_skippedBoundaries; }

    // The next full minute after a time: what a start time that passed
    // during the preparation becomes.
    static INT64 NextFullMinute(INT64 now);

    // The rings that the tick fills and the main thread empties.
    CScanHandOver& GetScanHandOver() { return m_handOver; }

protected:
    // The hand-over's own drift correction and placing.
    void AlignDeviceScan(int count, int index, LOGGER_SAMPLE& work) override;
    void PlaceDeviceValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work) override;

    // Appends one scan to an instrument's ring buffer: false when the ring is
    // full and the scan was dropped; throws std::bad_alloc when the scan's
    // bytes cannot be held.
    virtual bool AppendToRing(int index, CHeldSample&& sample);

    CV4Logger* Driver(int index) const;
    int ConditionChannelCount(int index) const;
    bool SendRangesAtStart() const;

private:
    struct DoWrite {
        int index;
        std::string channel;
        BYTE on;
    };
    struct AoWrite {
        int index;
        int channel;
        double value;
    };
    struct CommandWrite {
        int index;
        std::string text;
    };

    void ClearStartOutputs();
    void ApplyAlarmAck();
    void ApplyDoWrites();
    void ApplyAoWrites();
    void ApplyAlarmSettings();
    void ApplyCommands();
    int CheckSimulatedDevices();
    void GatherDummyScan(int index);
    void SleepUntilNextSimulatedTick(DWORD period);
    bool IsWideShort(int index) const;

    static void TimerProc(UINT timerId, UINT message, std::uintptr_t user, std::uintptr_t, std::uintptr_t);
    void TimerTick();
    bool ArmTimerAt(INT64 clockMilliseconds);
    void EndTick();
    void StopTimerChain();
    void WaitForTickEnd();
    void StopReaders();
    static void WaitForReaders(const std::vector<CV4Logger*>& drivers, int milliseconds);
    int CountUnskippedChannels(CV4Logger* driver);
    int ConnectDevices(std::vector<int>& decimals);
    // The instruments before index are closed; the lost-line code.
    int FailCancelled(int index);
    int StartReaders();
    void CloseAll(int count);
    void PublishStartTime(INT64 startTime);
    void MarkLost(int index);
    bool ReportDeviceLost(int index, CV4Logger* driver, bool eligibleOnly);
    void ReportDeviceRestored(int index, CV4Logger* driver, bool eligibleOnly);
    void Post(UINT message, int index, LPARAM detail = 0);
    bool CheckRestored(int index);
    void GatherScans(int index, INT64 scheduledStart, int& referenceCount);
    void DropScansBeforeStart(int index, std::vector<CHeldSample>& gathered, INT64 scheduledStart);
    // A unit that hands over no new scan for too long is taken as lost.
    void WatchForStalls();
    bool CommitGathered();
    void NoteReferenceScans(int count, const CHeldSample& first, const CHeldSample& last);
    void TakeBoundaries(INT64 nowMs);
    bool TakeBoundary(INT64 tickMs);
    void TakeTimerScan(int index, INT64 tickMs, bool& missing);
    int AppendOrFail(int index, CHeldSample&& sample);
    void NoteDroppedReaderScans();

    std::mutex m_outputLock;
    int m_deviceCount = 0;
    int m_interval = 1000;
    CConditionInfoAll* m_conditionSet = nullptr;
    CAllLogger* m_devices = nullptr;
    CSamplingNotify* m_notify = nullptr;
    CSharedMemoryBlock* m_sharedMemory = nullptr;
    bool m_engineMode = false;
    bool m_monitor = false;

    std::atomic<BYTE> m_run { 0 };
    std::atomic<int> m_tickBusy { 0 };
    std::atomic<int> m_tickActive { 0 };
    UINT m_resolution = 1;
    DWORD m_outputDrainLimitMs = kOutputDrainLimitMs;
    std::atomic<bool> m_usingTimer { false };
    std::atomic<BYTE> m_started { 0 };
    std::atomic<BYTE> m_begun { 0 };
    std::atomic<BYTE> m_startMarked { 0 };
    INT64 m_scheduledStart = 0; // guarded by the hand-over's lock
    std::atomic<INT64> m_actualStart { 0 };
    INT64 m_lastScanTime = 0; // guarded by the hand-over's lock
    int m_lastScanMilliseconds = 0; // guarded by the hand-over's lock
    INT64 m_lastTickMs = 0; // timer tick only
    DWORD m_nextSimulatedTick = 0; // simulated tick only: its next deadline on the tick count
    std::mutex m_timerLock;
    UINT m_timerId = 0; // guarded by the timer lock
    std::atomic<INT64> m_missedBoundaries { 0 };
    std::atomic<INT64> m_skippedBoundaries { 0 };
    std::atomic<int> m_state { 0 };
    std::atomic<int> m_totalChannels { 0 };
    std::atomic<int> m_simulation { 0 };
    std::atomic<int> m_dummyPlayback { 0 };
    std::atomic<int> m_lostDeviceNo { 0 };
    std::atomic<BYTE> m_cancelPreparation { 0 };
    // The instrument the preparation connects now, or -1.
    std::atomic<int> m_connecting { -1 };
    BYTE m_errorRetry = 0;
    BYTE m_dropBeforeStart = 1;
    CScanWatchdog m_watchdog;
    LOGGER_SAMPLE m_work;
    // What one tick took of each instrument, before it goes to the rings.
    std::vector<std::vector<CHeldSample>> m_gathered;
    std::thread m_worker;
    std::vector<DoWrite> m_doQueue; // guarded by the output lock
    std::vector<AoWrite> m_aoQueue; // guarded by the output lock
    std::vector<CommandWrite> m_commandQueue; // guarded by the output lock
    std::atomic<BYTE> m_alarmAckRequested { 0 };
    std::atomic<BYTE> m_alarmSettingsRequested { 0 };
    std::atomic<int> m_simulationPause { 0 };
    CScanHandOver m_handOver;
    CSimulatedSource m_source;
};
