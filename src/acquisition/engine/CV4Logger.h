#pragma once
// The base class of every instrument driver. It holds what all instrument
// families share and answers every device-specific operation with a neutral
// default, so that a driver overrides only what its instruments support. The
// connection, reader-thread and hand-over sequences are fixed here and never
// overridden.

#include "acquisition/engine/CPolledPace.h"
#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/CReaderThread.h"
#include "acquisition/record/CHeldSample.h"
#include "acquisition/record/LOGGER_SAMPLE.h"
#include "core/IniFile.h"
#include "win/kernel/WinTypes.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Set by the acquisition engine while it reads every driver by polling
// (its timer tick), whatever the drivers' FIFO mode.
extern std::atomic<BYTE> PolledSwitch;

class CAllLogger;
class CChannelSetChildDialog;
struct CCommSettings;
namespace win {
class CWnd;
}

class CV4Logger {
public:
    static constexpr int kSequenceChannels = 2400;
    static constexpr int kStoredSequenceChannels = 400;
    static constexpr int kChannelFlagCount = 2400;
    static constexpr const char* kBasicSection = "BasicSetting";

    CV4Logger();
    CV4Logger(const CV4Logger&) = delete;
    CV4Logger& operator=(const CV4Logger&) = delete;

    virtual ~CV4Logger();
    virtual void CopyFrom(const CV4Logger& other);

    virtual void SetCommSettings(const CCommSettings& settings);
    virtual void GetCommSettings(CCommSettings& settings);

    virtual bool Open();
    virtual bool IsConnected();
    virtual bool IsEnabled();
    virtual void SetEnabled(bool enabled);
    virtual int QueryUnit(int first, int second);
    virtual int QueryUnitEx(int first, int second, int third);
    virtual void Close();
    // Wakes a reader that waits on the instrument's line, from another thread,
    // without closing what the reader still uses.
    virtual void WakeReader();
    virtual void SetOwnerList(CAllLogger* list);
    virtual CAllLogger* GetOwnerList();
    virtual bool ShowSettingsDialog(int index, int reserved);

    virtual void SetEntryNo(int entryNo);
    virtual int GetEntryNo();
    virtual std::string GetModelName();
    virtual void SetLoggerType(int kind);
    virtual int GetLoggerType();

    virtual void LoadSettings();
    virtual void SaveSettings();
    // False, with the settings unchanged, when the file cannot be read.
    virtual bool LoadSettingsFromFile(const std::string& path);
    // An empty path writes to the path of the last load or save.
    virtual bool SaveSettingsToFile(const std::string& path = std::string());

    virtual int SendInit(int mode);
    virtual void SetModuleIntervals(int interval);
    virtual int GetMinimumInterval();
    virtual int GetChannelKind(int channel);
    virtual void SetInterval(int milliseconds);
    virtual bool PrepareMeasurement();
    virtual int StartFifo();
    virtual int StopFifo();
    virtual bool SendRangeInfo(int channel);
    virtual bool ReceiveRangeInfo(int channel);
    virtual int PopSample(LOGGER_SAMPLE& sample);
    virtual int ReadSample(LOGGER_SAMPLE& sample);
    virtual int CheckChannels(int* decimals);
    virtual void SetClock(int first, int second);
    virtual void ExecuteClockRequest();
    virtual int FetchFifo();

    virtual std::string GetChannelMode(int channel);
    virtual std::string GetChannelRange(int channel);
    virtual double GetChannelRangeMax(int channel);
    virtual double GetChannelRangeMin(int channel);
    virtual int GetChannelRangeDecimals(int channel);
    virtual int GetChannelDisplayDecimals(int channel);
    virtual bool IsChannelScaled(int channel);
    virtual int GetChannelScaleMode(int channel);
    virtual double GetChannelScaleMax(int channel);
    virtual double GetChannelScaleMin(int channel);
    virtual int GetChannelScaleDecimals(int channel);
    virtual int GetChannelScaleDisplayDecimals(int channel);
    virtual std::string GetChannelUnit(int channel);

    virtual void SetChannelAlarmType(int channel, int level, int kind);
    virtual int GetChannelAlarmType(int channel, int level);
    virtual void SetChannelAlarmValueRaw(int channel, int level, int value);
    virtual int GetChannelAlarmValueRaw(int channel, int level);
    virtual void SetChannelAlarmValue(int channel, int level, double value);
    virtual double GetChannelAlarmValue(int channel, int level);
    virtual void SetChannelAlarmHystRaw(int channel, int level, int value);
    virtual int GetChannelAlarmHystRaw(int channel, int level);
    virtual void SetChannelAlarmHysteresis(int channel, int level, double value);
    virtual double GetChannelAlarmHysteresis(int channel, int level);
    virtual void SetChannelAlarmRelay(int channel, int level, const std::string& relay);
    virtual std::string GetChannelAlarmRelay(int channel, int level);
    virtual void SetChannelAlarmColor(int channel, int level, COLORREF color);
    virtual COLORREF GetChannelAlarmColor(int channel, int level);

    virtual bool AlarmAck();
    virtual void SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis);
    virtual void SendAlarmSettings();
    virtual void SendChangedAlarms();
    virtual void RequestAlarmSettings();
    virtual void RequestClockSet();

    virtual CChannelSetChildDialog* CreateChannelPage(int channel, win::CWnd* parent, int top);
    virtual bool StoreChannelPage();
    virtual void CancelChannelPage();
    virtual void DestroyChannelPage();
    virtual int QueryChannelPage();

    virtual int GetChannelMax();
    virtual int GetCalcChannelMax();
    virtual int GetComChannelMax();
    virtual int GetExtraChannelMax();
    virtual void SetCalcChannelMax(int count);
    virtual void SetComChannelMax(int count);

    virtual int GetChannelNumber(int channel);
    virtual std::string GetChannelLabel(int channel);
    virtual int GetModuleType(int module);
    virtual void SetModuleType(int module, int type);

    virtual std::string GetConnectionText();
    virtual void SetIPAddress(const std::string& address);
    virtual void SetGpibBoardNo(int board);
    virtual int GetGpibBoardNo();
    virtual std::string GetSubnetMask();
    virtual void SetSubnetMask(const std::string& mask);
    virtual std::string GetGateway();
    virtual void SetGateway(const std::string& gateway);
    virtual int GetPort();
    virtual void SetPort(int port);
    virtual std::string GetComment();
    virtual void SetComment(const std::string& comment);

    virtual CRangeInfo* GetRangeInfo(int channel);
    virtual void SetRangeInfo(int channel, const CRangeInfo& record);
    virtual void AssignRangeInfo(int channel, const CRangeInfo& record);
    virtual void InsertChannel(int index);
    virtual void RemoveChannel(int index);

    // The span of a mode's range in engineering units; decimals come in (the
    // channel's own, for modes whose rows only bound the values) and go out.
    virtual bool GetRangeLimits(
        const std::string& mode, const std::string& range, double& lower, double& upper, int& decimals);
    virtual int GetRangeList(const std::string& mode, std::vector<std::string>& names);
    // The input modes a module offers; none unless the family has them.
    virtual int GetModeList(int module, std::vector<std::string>& modes);
    virtual std::string GetRangeUnit(const std::string& mode, const std::string& range);

    virtual CRangeInfo* CreateRangeInfo();
    virtual void DeleteRangeInfo(CRangeInfo* record);
    virtual bool CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
        const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys);

    // Filter bits: 0x1 outputs in alarm mode, 0x2 outputs in manual mode,
    // 0x100 apply the filter strictly; 0 lists every output.
    virtual int GetDoChannelList(std::vector<std::string>& names, int filter);
    // An empty channel text addresses every manual output.
    virtual bool SetDoValue(const std::string& channel, bool on);
    virtual bool ExecuteDoOutput();
    virtual bool RefreshDoOutputs();
    virtual bool IsDoChannelValid(int channelNumber);
    virtual bool SendDoSettings();
    virtual bool SendDoModes();
    virtual void SetDoManual(const std::string& channel, bool manual);
    virtual bool GetDoManual(const std::string& channel);

    virtual void RequestAlarmAck();
    virtual void RequestDoOutput();
    virtual void QueueCommand(const std::string& command);
    // The reader runs it without the request lock: the command list is
    // touched only under it.
    virtual bool ExecuteCommands();
    virtual void RequestCommandSend();

    virtual int GetAoChannelList(std::vector<std::string>& names, int type);
    virtual int GetPwmChannelList(std::vector<std::string>& names, int flags);
    virtual int GetAoChannelNumbers(std::vector<std::string>& numbers, int type);
    virtual bool SetAoValue(int channel, double value);
    virtual bool ExecuteAoOutput();
    virtual bool RefreshAoOutputs();
    virtual bool SendAoSettings();
    virtual bool SendAoModes();
    virtual void SetAoPreset(int channel, double value);
    virtual double GetAoPreset(int channel);
    virtual void RequestAoOutput();

    virtual bool SendSettings();
    virtual bool IsScalableMode(const std::string& mode);
    virtual bool IsKnownMode(const std::string& mode);
    virtual bool ReadUnitConfiguration();
    virtual bool ShowSegment(int tens, int units);

    virtual void SetChannelDecimals(int count, const int* decimals);
    virtual void ClearStatus();
    virtual int CheckConfiguration();
    virtual std::string GetErrorText();
    virtual bool RecountChannels();
    virtual void DoIdleWork();

    virtual bool HasBalanceModules();
    virtual bool BalanceStrainChannels(const std::vector<int>& channels);
    virtual bool BalanceAllStrainChannels(int all = -1);
    virtual bool ResetStrainChannels(const std::vector<int>& channels);
    virtual bool ResetAllStrainChannels(int all = -1);

    virtual void GetAlarmKindList(int channel, std::vector<int>& kinds);
    virtual std::string GetAlarmKindText(int kind);
    virtual int GetAlarmLevelCount();
    virtual int GetUnitOption();
    virtual void GetValueTypes(std::vector<int>& types, const CRangeInfo* record);
    virtual double GetDisplayMin(int kind, const CRangeInfo& record);
    virtual double GetDisplayMax(int kind, const CRangeInfo& record);

    virtual int GetCalcEnable();
    virtual void SetCalcEnable(int enable);
    virtual int GetComEnable();
    virtual void SetComEnable(int enable);
    virtual bool SendMathSettings();
    virtual bool ReceiveMathSettings();
    virtual bool ServesAllUnits();
    virtual void SetSequenceChannel(int index, int value);

    virtual int GetPendingCommandCount();
    virtual void SetTimeout(int seconds);
    virtual bool HasPendingRequests();
    virtual void ClearRequests();
    virtual void QueueCommandList(const std::vector<std::string>& commands);

    virtual void SetLoggerID(const std::string& id);
    virtual std::string GetLoggerID();
    virtual std::string GetChannelTitle(int channel);
    virtual void SetChannelTitle(int channel, const std::string& title);
    virtual std::string GetChannelTagNo(int channel);
    virtual void SetChannelTagNo(int channel, const std::string& tagNo);

    virtual int ConnectAndConfigure(bool sendRanges, int* decimals) final;
    virtual int StartAcquisition(const std::atomic<BYTE>* started) final;
    virtual void StopAcquisition() final;
    // The steps of a stop, for an owner that stops several drivers at once:
    // the run flag cleared, a bounded wait for the reader (real time), a
    // reader that did not leave woken by shutting its line, and the end:
    // the FIFO stopped and the line closed, or a reader abandoned.
    static constexpr int kReaderGraceMs = 1000;
    static constexpr int kReaderWakeLimitMs = 1500;
    void BeginStop();
    bool WaitForReaderEnd(int milliseconds);
    void WakeStuckReader();
    void FinishStop();
    // The stop gave up on a reader that did not come back: the driver must
    // outlive it, so its owner never deletes it.
    bool IsReaderAbandoned() const { return ReaderThread.IsAbandoned(); }
    // Abandoned readers of the process still running.
    static int AbandonedReaders() { return CReaderThread::AbandonedRunning(); }
    // Scans the reader has stored since the acquisition started.
    INT64 GetStoredScanCount() const { return StoredScans; }
    // The engine has seen no new scan for too long: the instrument reads as
    // lost until its reader has opened the line again.
    void ReportStalled() { StallReported = 1; }
    // Waits for the reader thread to end, however long it takes: an owner
    // calls it before deleting the driver, whose derived part the reader uses.
    void JoinReader();
    virtual int AcquisitionLoop() final;
    virtual bool IsReaderRunning() final;
    virtual void ClearQueue() final;
    virtual void ExtractChannelValues(const std::vector<int>& channels, LOGGER_SAMPLE& output, int valueType) final;
    virtual int TakeSample(LOGGER_SAMPLE& sample) final;
    virtual int TakeAllSamples(std::vector<LOGGER_SAMPLE>& samples) final;
    virtual int GetErrorState() final;
    // The engine's forms: the scans as held, without copying their bytes.
    int TakeSample(CHeldSample& sample);
    int TakeAllSamples(std::vector<CHeldSample>& samples);

    // The most scans the queue holds, as many as a ring: a FIFO catch-up
    // after a stall passes whole, and a full queue is a late hand-over.
    static int ScanQueueBound();
    // Scans the full queue could not take since the acquisition started.
    INT64 GetDroppedScanCount() const { return DroppedScans; }
    // The most scans the queue held since the acquisition started.
    int GetQueuePeak() const { return QueuePeak; }

    // The scan interval of the measurement, given by the engine before the
    // reader starts: a polled reader reads once per interval, and a take of
    // its latest scan when no read has answered since the take before gives
    // that scan marked as no data; a unit handing over its latest FIFO scan
    // has it marked once it is two intervals or a second old. 0 paces by
    // Interval.
    void SetScanInterval(int milliseconds) { ScanInterval = milliseconds; }
    // A polled read's reply carries the instrument's own time stamp, which
    // the scan keeps in place of the engine's tick time.
    virtual bool PolledScanHasOwnTime() const { return false; }

    bool IsFifoMode() const { return FifoMode != 0; }
    void LockRequests() { RequestLock.lock(); }
    void UnlockRequests() { RequestLock.unlock(); }
    const std::string& GetSettingsPath() const { return SettingsPath; }
    // A setting whose meaning the family defines; the SMARTDAC+ family keeps its
    // tag synchronisation there, which says that the driver supplies channel
    // titles and tags.
    int GetFamilySetting() const { return FamilySetting; }
    void SetFamilySetting(int value) { FamilySetting = value; }

protected:
    // The family's identifier numbered by the entry ("SM01" for the first SMARTDAC+).
    void MakeDefaultLoggerID();

    // Members shared by every family, named by their "BasicSetting" keys where
    // they have one.
    std::string LoggerID;
    int EntryNo = 0;
    int LoggerType = 0;
    int ChannelMax = 0;
    int CalcChannelMax = 0;
    int ComChannelMax = 0;
    int ExtraChannelMax = 0;
    int ModuleMax = 0;
    int Interval = 1000;
    std::string Comment;
    std::string IPAddress = "192.168.1.1";
    std::string SubnetMask;
    std::string Gateway;
    int Port = 0;
    int GpibBoardNo = 0;
    BYTE Enable = 1;
    std::atomic<BYTE> RunFlag { 0 };
    std::atomic<BYTE> ReaderRunning { 0 };
    // Set when a stop had to wake the reader: every read of the line then
    // fails at once and no line is opened again, so the reader leaves.
    std::atomic<BYTE> ReaderWoken { 0 };
    std::atomic<INT64> StoredScans { 0 };
    std::atomic<BYTE> StallReported { 0 };
    std::string ModelName;
    std::string SettingsPath;
    IniFile Settings;
    BYTE Connected = 0;
    int ErrorCode = 0;
    std::string ErrorMessage;
    int ReaderState = 0; // guarded by StateLock
    BYTE FifoMode = 0;
    std::atomic<BYTE> HasLatest { 0 };
    const std::atomic<BYTE>* StartedFlag = nullptr;
    std::atomic<BYTE> AlarmAckRequested { 0 };
    std::atomic<BYTE> DoOutputRequested { 0 };
    std::atomic<BYTE> CommandSendRequested { 0 };
    std::atomic<BYTE> AoOutputRequested { 0 };
    std::atomic<BYTE> AlarmSettingsRequested { 0 };
    std::atomic<BYTE> ClockSetRequested { 0 };
    BYTE IdleOnly = 0;
    int CalcEnable = 0;
    int ComEnable = 0;
    int FamilySetting = 0;
    BYTE LatestOnly = 0;
    short SequenceChannel[kSequenceChannels] = {};
    CAllLogger* OwnerList = nullptr;
    std::deque<CHeldSample> SampleQueue; // guarded by QueueLock
    std::mutex StateLock;
    std::mutex QueueLock;
    // Drivers take the request lock again inside their executors, which run
    // while the reader thread holds it.
    std::recursive_mutex RequestLock;
    std::mutex CycleLock;
    signed char ChannelFlags[kChannelFlagCount] = {};
    CHeldSample LatestSample; // guarded by QueueLock
    // Counts the scans stored as the latest; the count at the last take and
    // when (acquisition milliseconds) the latest was stored.
    INT64 LatestCount = 0; // guarded by QueueLock
    INT64 TakenCount = 0; // guarded by QueueLock
    INT64 LatestStoredMs = 0; // guarded by QueueLock
    // When the first read after the latest scan began, -1 while the latest
    // scan is the answer to the last read.
    INT64 UnansweredSinceMs = -1; // guarded by QueueLock
    std::vector<std::string> CommandList; // guarded by RequestLock
    int CheckedChannels = 0; // what the channel check answered
    std::atomic<INT64> DroppedScans { 0 };
    std::atomic<int> QueuePeak { 0 };
    int ScanInterval = 0;
    CPolledPace PolledPace; // the reader's own
    CReaderThread ReaderThread { RunFlag }; // last: it goes before the flag it watches

private:
    bool IsPolled() const;
    int ScannedChannelSum();
    // The channels whose bytes a scan of this instrument holds.
    int SampleChannels();
    void Enqueue(CHeldSample&& sample);
    void SetReaderState(int state);
    void TakeStallReport();
    void ReconnectQuickly();
    int WaitForStart(LOGGER_SAMPLE& work);
    int MeasurePolled(LOGGER_SAMPLE& work);
    void StoreLatest(CHeldSample&& sample);
    int PaceInterval() const;
    // Under the queue lock: the latest scan has not changed since the last
    // take, and the instrument is polled or the scan is old.
    bool IsLatestStale() const;
    int MeasureFifo(LOGGER_SAMPLE& work);
    void ExecuteRequests();
    void Recover();
};
