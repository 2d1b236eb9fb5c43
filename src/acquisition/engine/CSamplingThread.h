#pragma once
// The acquisition engine of a measurement: it connects and configures the
// instruments of the condition, starts their reader threads and then ticks,
// taking every instrument's new scans into that instrument's ring buffer,
// noticing lost and restored instruments and passing queued outputs on. It
// ticks either on a worker thread with 10 ms pauses or on a chain of one-shot
// multimedia timers that samples on interval boundaries.

#include "acquisition/record/LOGGER_SAMPLE.h"
#include "win/kernel/WinTypes.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CAllLogger;
class CDataMem;
class CGetBuffer;
class CConditionInfoAll;
class CSamplingNotify;
class CSharedMemoryBlock;
class CV4Logger;

class CSamplingThread {
public:
    static constexpr int kMaxDevices = 100;
    // How long a stop lets queued outputs reach the instruments.
    static constexpr DWORD kOutputDrainLimitMs = 120000;
    // How long a stop waits for the tick to end.
    static constexpr DWORD kTickStopLimitMs = 30000;
    // The largest backlog of the reference instrument that the main thread
    // may leave: one minute at 100 ms and faster, ten up to 1000 ms.
    static constexpr int kLateLimitFast = 6000;
    static constexpr int kLateLimitSlow = 600;
    // The longest command text an instrument is sent.
    static constexpr std::size_t kMaxCommandLength = 511;

    // 1-based number of the instrument that failed at preparation or was
    // lost last, for the frame's messages.
    static std::atomic<int> FailedDeviceNo;

    explicit CSamplingThread(CConditionInfoAll* conditionSet = nullptr);
    CSamplingThread(const CSamplingThread&) = delete;
    CSamplingThread& operator=(const CSamplingThread&) = delete;
    virtual ~CSamplingThread();

    // What the engine works with; the frame sets them before preparing.
    void SetDeviceList(CAllLogger* devices) { m_devices = devices; }
    // Null sends the notifications to the log.
    void SetNotify(CSamplingNotify* notify);
    void SetSharedMemory(CSharedMemoryBlock* block) { m_sharedMemory = block; }
    // The application's engine-mode flag: the worker tick is used whatever
    // the timer-tick flag says.
    void SetEngineMode(bool on) { m_engineMode = on; }
    void SetMonitorInstance(bool on) { m_monitor = on; }

    // Nonzero once ticking: the timer's id or 1 for the worker thread.
    virtual INT64 Start();
    virtual void Stop();
    virtual int RunWorker();
    virtual bool IsStartTimeReached();
    // One worker tick: 0, or -1 when buffering stopped on a failure.
    virtual int ReadAllDevices();
    virtual int ReadAllDevicesSimulated();
    // 0 or more when every instrument is ready; negative: the failure's code.
    // decimals receives one entry per channel of the condition in device order
    // and is grown to what the drivers write.
    virtual int PrepareAcquisition(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals);
    virtual void StopDevices();
    virtual INT64 GetLastScanTime();
    virtual void SetStartTime(INT64 startTime);
    virtual void MarkStarted();
    void LockBuffers() { m_ringLock.lock(); }
    void UnlockBuffers() { m_ringLock.unlock(); }
    virtual void SetSimulation(int mode, int dummyPlayback);
    virtual bool IsSimulation() { return m_simulation == 1; }
    virtual bool IsDummyFilePlayback() { return m_dummyPlayback == 1; }
    // The simulated source: sine waves shaped by each channel's limits, or
    // the records of a dummy data file (".sbd" or CSV text) played back.
    // Opening answers the condition's channel count.
    virtual int OpenDummySource(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals);
    virtual int ReadDummyScan(int index, LOGGER_SAMPLE& sample);
    virtual void SetDummySourcePath(const std::string& path) { m_dummyPath = path; }
    const std::string& GetDummySourcePath() const { return m_dummyPath; }
    // Milliseconds between simulated ticks in place of the interval; 0 none.
    virtual void SetSimulationPause(int milliseconds) { m_simulationPause = std::max(milliseconds, 0); }
    virtual int GetSimulatedDeviceState(int) { return 0; }
    // Records of the dummy file that play back.
    INT64 GetDummyRecordCount() const;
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
    virtual void OnScanFetched(CGetBuffer&) { }
    virtual void SetNoDriftCorrection(BYTE on) { m_noDriftCorrection = on; }
    virtual void SetErrorRetry(BYTE on) { m_errorRetry = on; }
    virtual void SetDropBeforeStart(BYTE on) { m_dropBeforeStart = on; }
    virtual void SetConditionSet(CConditionInfoAll* conditionSet) { m_conditionSet = conditionSet; }

    int GetEngineState() const { return m_state; }
    INT64 GetScanCount() const { return m_scanCount; }
    int GetReferenceIndex() const { return m_reference; }
    int GetLostDeviceNo() const { return m_lostDeviceNo; }
    bool IsDeviceLost(int index) const;
    int GetDeviceChannelCount(int index) const;
    int GetTotalChannelCount() const { return m_totalChannels; }
    INT64 GetScheduledStartTime();
    INT64 GetActualStartTime() const { return m_actualStart; }
    bool IsTickActive() const { return m_tickActive != 0; }
    bool HasBegun() const { return m_begun != 0; }
    BYTE GetErrorRetry() const { return m_errorRetry; }

    // The next full minute after a time: what a start time that passed
    // during the preparation becomes.
    static INT64 NextFullMinute(INT64 now);

protected:
    struct DeviceSlot {
        std::deque<LOGGER_SAMPLE> ring; // guarded by the ring lock
        int channels = 0;
        std::atomic<BYTE> lost { 0 };
        BYTE referenceEligible = 0;
        INT64 taken = 0;
        int averaging = 0;
        int erase = 0;
        int lag = 0;
        // The last scan taken from the ring, kept for the drift correction.
        std::unique_ptr<LOGGER_SAMPLE> work;
    };

    // Takes the next scan into the work scan, correcting a drift against the
    // reference by averaging or skipping one scan; under the ring lock.
    virtual void AlignDeviceScan(int count, int index, LOGGER_SAMPLE& work);
    // Places an instrument's values from position onward and advances it.
    virtual void PlaceDeviceValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work);

    // Appends one scan to an instrument's ring buffer; throws std::bad_alloc
    // when the buffer cannot grow.
    virtual void AppendToRing(int index, const LOGGER_SAMPLE& sample);

    CV4Logger* Driver(int index) const;
    int ConditionChannelCount(int index) const;
    bool SendRangesAtStart() const;

    std::vector<DeviceSlot> m_slots;
    std::recursive_mutex m_ringLock;
    std::mutex m_outputLock;
    int m_deviceCount = 0;
    int m_interval = 1000;
    std::atomic<INT64> m_scanCount { 0 };
    std::atomic<int> m_reference { 0 };
    int m_lagThreshold = 2; // guarded by the ring lock
    BYTE m_trimPending = 0; // guarded by the ring lock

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

    void ApplyAlarmAck();
    void ApplyDoWrites();
    void ApplyAoWrites();
    void ApplyAlarmSettings();
    void ApplyCommands();
    int SmallestBuffered() const;
    int MonitorNewScanCount();
    int FetchMonitorScans(std::vector<CGetBuffer>& scans);
    LOGGER_SAMPLE& WorkScan(int index);
    void PlainTake(DeviceSlot& slot, LOGGER_SAMPLE& work);
    void AverageWithNext(int index, LOGGER_SAMPLE& work);
    void EraseOne(int index, LOGGER_SAMPLE& work);
    void PlaceInvalidValues(int index, int& position, CGetBuffer& scan);
    void PlaceCountedValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work);
    void PlaceTypedValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work);
    void PlaceAlarmStates(int channel, int position, CGetBuffer& scan, const LOGGER_SAMPLE& work);
    void FillDisplayScan(CGetBuffer& scan, int count, bool align);
    void LoadDummyFile(const std::string& path);
    void LoadDummyDataFile(const std::string& path);
    void LoadDummyText(const std::string& path);
    int CheckSimulatedDevices();
    bool AppendDummyScan(int index);
    double DummyValue(int position, bool replayed);

    static void TimerProc(UINT timerId, UINT message, std::uintptr_t user, std::uintptr_t, std::uintptr_t);
    void TimerTick();
    bool ArmTimer(UINT delay);
    void EndTick();
    void WaitForTickEnd();
    void StopReaders();
    void ResetSlots();
    int FirstUsable(bool eligibleOnly) const;
    int CountUnskippedChannels(CV4Logger* driver);
    int ConnectDevices(std::vector<int>& decimals);
    int StartReaders();
    void CloseAll(int count);
    void PublishStartTime(INT64 startTime);
    void MarkLost(int index);
    bool ReportDeviceLost(int index, CV4Logger* driver, bool eligibleOnly);
    void ReportDeviceRestored(int index, CV4Logger* driver, bool eligibleOnly);
    void Post(UINT message, int index);
    bool CheckRestored(int index);
    bool TakeScans(int index, int& referenceCount);
    void TakeTimerScan(int index, INT64 tickMs, bool& missing);
    bool AppendOrFail(int index, const LOGGER_SAMPLE& sample);
    void NoteReferenceScan(const LOGGER_SAMPLE& sample);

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
    std::atomic<bool> m_usingTimer { false };
    std::atomic<BYTE> m_started { 0 };
    std::atomic<BYTE> m_begun { 0 };
    std::atomic<BYTE> m_startMarked { 0 };
    INT64 m_scheduledStart = 0; // guarded by the ring lock
    std::atomic<INT64> m_actualStart { 0 };
    INT64 m_lastScanTime = 0; // guarded by the ring lock
    int m_lastScanMilliseconds = 0; // guarded by the ring lock
    INT64 m_lastTickMs = 0; // timer tick only
    std::atomic<int> m_state { 0 };
    std::atomic<int> m_totalChannels { 0 };
    std::atomic<int> m_simulation { 0 };
    std::atomic<int> m_dummyPlayback { 0 };
    int m_monitorReadIndex = 0;
    std::atomic<int> m_lostDeviceNo { 0 };
    BYTE m_noDriftCorrection = 0;
    BYTE m_errorRetry = 0;
    BYTE m_dropBeforeStart = 1;
    LOGGER_SAMPLE m_work;
    std::vector<LOGGER_SAMPLE> m_taken;
    std::thread m_worker;
    std::vector<DoWrite> m_doQueue; // guarded by the output lock
    std::vector<AoWrite> m_aoQueue; // guarded by the output lock
    std::vector<CommandWrite> m_commandQueue; // guarded by the output lock
    std::atomic<BYTE> m_alarmAckRequested { 0 };
    std::atomic<BYTE> m_alarmSettingsRequested { 0 };
    std::string m_dummyPath;
    std::atomic<int> m_simulationPause { 0 };
    std::unique_ptr<CDataMem> m_dummyData;
    std::unique_ptr<CGetBuffer> m_dummyScan;
    std::vector<double> m_sine;
    std::vector<int> m_phase;
};
