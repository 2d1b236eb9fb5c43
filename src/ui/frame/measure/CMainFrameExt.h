#pragma once
// The main frame of the measurement program: it owns the acquisition engine
// for the program's run (the application hands it on to the engine's users),
// the measurement build's engine, switched into simulation when the
// application asks for it. It runs the measurement: the start, the 100 ms
// hand-over of new scans, the stop and the re-measure after a lost line, and
// the data files while recording, the requests of other programs and of the
// program's own objects, and the measurement commands with their enable
// rules, each in a file of its own. Every step is virtual so that a build or
// a test can replace it.

#include "acquisition/record/CGetBuffer.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/measure/CMainFrameNotify.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CCalc;
class CConditionInfo;
class CConditionInfoAll;
class CGetBuffer;
class CMeasurementHost;
class CModeressDlg;
class CSamplingThread;
struct AUTO_PAGE_CHANGE;
struct SAMPLING_START_INFO;

namespace win {
class CCmdUI;
}

class CMainFrameExt : public CMainFrame {
public:
    // The 100 ms hand-over timer of a running measurement and its message.
    static constexpr UINT_PTR kHandOverTimer = 103;
    // Asks a preparation that a close cancelled to give up again, until it has.
    static constexpr UINT_PTR kCancelTimer = 109;
    static constexpr UINT kCancelPeriod = 100;
    static constexpr UINT kHandOverPeriod = 100;
    static constexpr UINT kNewScansMessage = 0x83F1;
    static constexpr UINT_PTR kBackupTimer = 107;
    static constexpr UINT kBackupPeriod = 3600000;
    static constexpr UINT kStartCommand = 32771;
    static constexpr UINT kStopCommand = 32772;
    static constexpr UINT kLeaveLayoutModeCommand = 32804;
    static constexpr UINT kStopRemeasureMessage = 0x8404;
    static constexpr UINT kInstrumentLostMessage = 0x840D;
    static constexpr UINT kInstrumentRestoredMessage = 0x840E;
    static constexpr UINT kStopAtNextHandOverMessage = 0x8017;
    static constexpr UINT kStartupToMeasurementMessage = 0x83F5;
    static constexpr UINT kShowPageMessage = 0x83E9;
    // Status bit of a ring record that did not reach the data file.
    static constexpr DWORD kNotSavedBit = 0x40000000;
    // The server program's command of a lost instrument.
    static constexpr int kServerDeviceErrorCommand = 101;

    CMainFrameExt();
    ~CMainFrameExt() override;

    CSamplingThread* GetSamplingThread() const { return m_engine.get(); }

    // A start or a stop is in progress, its waits answering messages: no
    // command runs, requests that would start, stop or change the condition
    // are refused, and a close or the log-off waits for its end (a
    // preparation of the instruments is cancelled first).
    BOOL IsBusy() const { return m_busyDepth > 0 ? TRUE : FALSE; }

    // The start and the data files, in their order among the frame's steps.
    virtual BOOL LoadMeasurementCondition();
    virtual BOOL PrepareDevices(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals);
    virtual void StartMeasurement();
    // 0, or -1 when the measurement could not begin.
    virtual int BeginMeasurement();
    virtual BOOL PrepareDataStore();
    // TRUE when the file is open for writing.
    virtual BOOL OpenDataFile(const std::string& path);
    virtual BOOL CloseDataFile();
    // 1, or -1 to -6 for the failing step.
    virtual int NormaliseDataFile(const std::string& path);
    virtual BOOL RunStartDialog(
        const std::vector<std::string>& names, SAMPLING_START_INFO& info, const std::string& conditionName);
    virtual INT64 GetDailyWindowStart();
    virtual INT64 GetPeriodStart();

    virtual void OnStartCommand();

    // The hand-over: every new scan of the engine, then the housekeeping.
    virtual int ProcessNewScans();
    virtual void ComputeCalculationChannels(CGetBuffer& scan);
    virtual void WriteScan(CGetBuffer& scan);
    virtual void RecompileExpressions();

    virtual void OnStopCommand();
    // Asks, checks the rights and, in layout-change mode, whether to keep the layout's
    // changes (Cancel keeps measuring and editing); then stops.
    virtual void ConfirmStop();
    // -1 when the hand-over timer is not armed, else 0.
    int StopMeasurement() override;
    virtual void OnCommunicationFailure();
    virtual LRESULT OnStopRemeasure();
    // reason: why the engine gave the instrument up (CScanWatchdog::Reason).
    virtual LRESULT OnInstrumentLost(int index, int reason);
    virtual LRESULT OnInstrumentRestored(int index);
    // The server program's window gets a block of a command and its data.
    virtual BOOL SendToServer(int command, const void* data, int size);
    virtual void NotifyServerDeviceError(int index);

    // 0, or -1 when the new file cannot be opened.
    virtual int SwitchDataFile(INT64 time);
    virtual void CheckDiskSpace();
    // 1 in test mode when an old file exists, else 0.
    virtual int DeleteOldDataFiles(BOOL test);
    // The worker's body; does nothing while another deletion runs.
    int DeleteOldFilesWorker();
    void OnBackupTimer();

    // Requests of other programs (results as the senders expect them).
    static constexpr UINT kRemoteSaveIntervalMessage = 0x800A;
    static constexpr UINT kRemoteRecordStartMessage = 0x800B;
    static constexpr UINT kRemoteRecordStopMessage = 0x800C;
    static constexpr UINT kStartFromParametersMessage = 0x800F;
    static constexpr UINT kRemoteStopMessage = 0x8010;
    static constexpr UINT kSetSaveIntervalMessage = 0x8011;
    static constexpr UINT kTakeOperatorPasswordMessage = 0x8012;
    static constexpr UINT kSendConditionMessage = 0x8013;
    static constexpr UINT kRemoteAlarmResetMessage = 0x8014;
    static constexpr UINT kRemoteBuzzerOffMessage = 0x8015;
    // Requests of the program's own objects; lParam points to the sender's text.
    static constexpr UINT kSetCalcVariableMessage = 0x83F2;
    static constexpr UINT kDoWriteMessage = 0x83F7;
    static constexpr UINT kAoOutputDialogMessage = 0x83F8;
    static constexpr UINT kWordWriteMessage = 0x83FF;
    static constexpr UINT kSetChannelUnitMessage = 0x800D;
    // The clipboard format of the start parameters.
    static constexpr char kStartParameterFormat[] = "CF_ZZMSTARTPARAM";
    // The measurement commands beside start and stop.
    static constexpr UINT kConditionSettingsCommand = 32773;
    static constexpr UINT kSaveIntervalCommand = 32774;
    static constexpr UINT kEnvironmentCommand = 32775;
    static constexpr UINT kSampleInfoCommand = 32779;
    static constexpr UINT kAlarmChangeCommand = 32858;
    static constexpr UINT kAutoPageChangeCommand = 32859;
    static constexpr UINT kAlarmHistoryCommand = 32800;
    static constexpr UINT kMessageHistoryCommand = 32861;
    static constexpr UINT kPresetMessageCommand = 32860;
    static constexpr UINT kFreeMessageCommand = 32862;
    static constexpr UINT kRecordStartCommand = 32883;
    static constexpr UINT kRecordStopCommand = 32884;

    virtual LRESULT OnRemoteSaveInterval(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRemoteRecordStart();
    virtual LRESULT OnRemoteRecordStop();
    // 0 started, -1 start failed, -2 measuring, -3 no condition file,
    // -4 no start parameters, -5 re-measure counting.
    virtual LRESULT OnStartFromParameters();
    // 0, -1 not measuring, -2 re-measure counting.
    virtual LRESULT OnRemoteStop();
    // 1 while measuring, else 0.
    virtual LRESULT OnSetSaveInterval(LPARAM interval);
    virtual LRESULT OnTakeOperatorPassword();
    // 0 done, -1 measuring or failed.
    virtual LRESULT OnSendConditionToInstruments(WPARAM index);
    virtual LRESULT OnSetCalcVariable(WPARAM value, const char* name);
    virtual LRESULT OnDoWriteRequest(WPARAM index, const char* text);
    virtual LRESULT OnAoOutputDialog(WPARAM unit, const char* text);
    // wParam: kind in the low 16 bits, driver index in the high 16 bits.
    virtual LRESULT OnWordWriteRequest(WPARAM wParam, const char* text);
    virtual LRESULT OnSetChannelUnit(WPARAM channel, const char* unit);

    virtual void OnChangeSaveInterval();
    virtual void OnEnvironmentSettings();
    virtual void OnAutoPageChangeSettings();
    virtual void OnAlarmChange();
    virtual void OnSampleInfo();
    virtual void OnRecordStart();
    virtual void OnRecordStop();
    // The preset texts into the running and the stored condition.
    virtual void OnPresetMessages();
    virtual void OnFreeMessage();

    // The message bar, the message events and the history exchange.
    static constexpr UINT kFirstPresetCommand = 32863;
    static constexpr UINT kLastPresetCommand = 32867;
    static constexpr UINT kMessageBarButtonCommand = 32868;
    // wParam the text index, lParam (index 0) the sender's text.
    static constexpr UINT kMessageEntryMessage = 0x83F9;
    static constexpr UINT kHistorySyncMessage = 0x83FB;
    static constexpr UINT kRemoteMessageMessage = 0x8016;
    // The viewer, the expressions and the last values.
    static constexpr UINT kViewerCommand = 32847;
    static constexpr UINT kExpressionCommand = 32848;
    static constexpr UINT kLastValueCommand = 32875;
    static constexpr UINT kLastValuesLoadedMessage = 0x8400;

    virtual void OnMessageBarButton();
    // 0; an index outside 0 to 5 is the free message with an empty text.
    virtual LRESULT OnMessageEntry(WPARAM index, const char* text);
    // -1 outside monitor mode, else 0.
    virtual LRESULT OnHistorySync();
    virtual LRESULT OnRemoteMessage();
    virtual void StartViewer();
    virtual void EditExpressions();
    virtual void LoadLastValues();
    // The measurement commands' enabled and checked states.
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;

    // Ctrl+F9 and the keys set to start a measurement, in front of the
    // shared function keys.
    BOOL DispatchFunctionKey(UINT key) override;

    INT64 GetWindowEnd() const { return m_windowEnd; }
    INT64 GetSaveClock() const { return m_saveClock; }
    BOOL IsHandOverTimerArmed() const { return m_handOverTimer != 0 ? TRUE : FALSE; }
    BOOL IsAppendMode() const { return m_append != 0 ? TRUE : FALSE; }
    BOOL IsDeletionRunning() const { return m_deletionRunning.load() ? TRUE : FALSE; }
    BOOL IsBackupRunning() const { return m_backupRunning ? TRUE : FALSE; }
    CCalc* GetCalculator() const { return m_calc.get(); }
    CModeressDlg* GetCommunicationNotice() const { return m_commNotice.get(); }

protected:
    int OnCreate(win::CREATESTRUCT* cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void StopAcquisition() override;

    // The frame owns the engine from now on; the one before is deleted.
    void ReplaceSamplingThread(std::unique_ptr<CSamplingThread> engine);

    // The start dialog; TRUE on OK with its values in the record.
    virtual BOOL ShowStartDialog(
        const std::vector<std::string>& names, SAMPLING_START_INFO& info, const std::string& conditionName);
    // Hooks of another build; empty here.
    virtual BOOL OnBeforeStart() { return TRUE; }
    virtual void OnCalculatorReady(CCalc*) { }
    virtual void OnUnattendedStartFailed() { }
    virtual void OnBeforeFileSwitch() { }
    virtual void OnAfterWriteScan(CGetBuffer&) { }
    virtual void OnLiveView() { }
    virtual void OnBeforeEvaluation(CCalc*, CGetBuffer&) { }
    // The status text the user is to see: the status bar's mode pane ("    " clears it).
    virtual void SetStatusText(const std::string& text);

    // The dialogs of the measurement commands; TRUE on OK. A dialog whose
    // class this build does not have answers FALSE, as a cancel.
    virtual BOOL RunSaveIntervalDialog(int interval, int& saveInterval);
    virtual BOOL RunEnvironmentDialog(BOOL measuring);
    virtual BOOL RunAutoPageChangeDialog(AUTO_PAGE_CHANGE& settings);
    virtual BOOL RunAlarmChangeDialog();
    // The analogue-output dialog of the MX100 driver.
    virtual void RunAoOutputDialog(int unit, const std::vector<int>& values);

    // What the platform answers; tests replace them.
    virtual UINT64 GetFreeSpaceMiB(const std::string& folder);
    // The backup drive's folder; empty when the drive is not there.
    virtual std::string GetDriveFolder(char letter);
    // Pumps messages for a time or until the re-measure count drops to 0.
    virtual void WaitWhileRemeasuring(DWORD milliseconds);
    // Starts a program (argv, never a shell); TRUE when it started.
    virtual BOOL StartProgram(const std::string& program, const std::string& arguments);
    // The view shows the newest scan.
    virtual BOOL IsViewLive() const { return TRUE; }

    CMeasurementHost* Host() const;
    void SendToView(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // After a confirmed stop: the question of a layout the user changed.
    void OfferToSaveChangedLayout();
    void UpdateViews(LPARAM hint);
    BOOL IsRecording() const;
    BOOL IsMonitor() const;
    // A condition name is a plain file name of the program folder.
    static BOOL IsPlainFileName(const std::string& name);

private:
    // Start and stop while busy.
    void WhileBusy(const std::function<void()>& steps);
    LRESULT AnswerWhileBusy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // close: the window closes once the frame is no longer busy.
    void AskEndWhileBusy(bool close);
    void RepeatCancel();
    void ShowEngineMessage(const std::string& text);
    // The engine's preparation and stop on a worker while the messages are answered.
    int PrepareEngine(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals);
    void StopEngine();
    // Start.
    // FALSE when the instruments could not be prepared.
    BOOL RunStart();
    BOOL CheckDataFolder();
    void AnnounceStart();
    INT64 ComputeStartTime();
    INT64 ChosenOrNow(INT64 now) const;
    BOOL CreateDrivers();
    void ApplyDecimals();
    void PrepareCalculator();
    // The calculator's last failure on the status bar; the text shown.
    std::string ShowCalculatorError();
    BOOL OpenFirstDataFile();
    void FailAfterOpen();
    void FailDevicePreparation();
    void ContinueRemeasure();
    void FillOutputLists();
    void ReadAlarmFileNumber();
    void ReleaseChildWindows();
    BOOL ChooseUnattendedCondition(const std::vector<std::string>& names);
    void TakeRemark();
    // Hand-over.
    BOOL IsPlaybackFinished();
    BOOL HandleBatch(int count);
    BOOL HandleScan(CGetBuffer& scan, int index);
    BOOL IsRunningDisplayPrepared() const;
    void OnFirstScan(CGetBuffer& scan);
    void OnFirstOfBatch();
    // FALSE when the measurement ended at this scan.
    BOOL ApplyFileDivision(CGetBuffer& scan);
    BOOL CheckAutomaticStops(int count);
    void Housekeeping();
    void RepeatAlarmSound();
    void WatchServer();
    void StartDeletionWorker();
    void SetCalculatorInputs(CGetBuffer& scan, BOOL saving);
    void QueueCalculatorOutputs();
    void ReopenForScan(CGetBuffer& scan);
    void RestartOnScan(CGetBuffer& scan);
    BOOL AppendToFile(CGetBuffer& scan);
    void PublishScan(CGetBuffer& scan, BOOL written);
    void EndOnWriteFailure();
    // Requests and commands.
    LRESULT DispatchRequest(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    BOOL DispatchMeasurementCommand(UINT id);
    BOOL IsCommandEnabled(UINT id);
    BOOL IsRemeasureCounting() const;
    void ApplySaveInterval(int interval, INT64 clock);
    void ResumeRecording();
    void SuspendRecording();
    void ReattachLayoutObjects();
    // Stop.
    int RunStop();
    void WriteLastDisplayedScan();
    void CloseAndMaybeDelete();
    void ClearAfterStop();
    void WaitForDeletionWorker();
    void OpenRemeasureNotice(const std::string& text);
    // Data files.
    BOOL CreateNewDataFile(const std::string& path);
    BOOL OpenExistingDataFile(const std::string& path);
    BOOL CompareWithCondition(std::string& difference);
    BOOL PrepareAppend(const std::string& path);
    void KeepFileHistories(CConditionInfo& header);
    void TakeLastValues();
    BOOL FailOpen(const std::string& text);
    std::string DataFolderFor(INT64 time);
    BOOL RunBackup();

    std::unique_ptr<CSamplingThread> m_engine;
    CMainFrameNotify m_notify;
    std::unique_ptr<CCalc> m_calc;
    std::unique_ptr<CModeressDlg> m_commNotice;
    std::vector<int> m_decimals;
    UINT_PTR m_handOverTimer = 0;
    UINT_PTR m_backupTimer = 0;
    INT64 m_windowEnd = 0;
    INT64 m_saveClock = 0;
    BYTE m_conditionLoadFailed = 0;
    BYTE m_startedByRequest = 0;
    BYTE m_stopAtNextHandOver = 0;
    BYTE m_append = 0;
    BYTE m_recompileExpressions = 0;
    // The data file was made by this start, so a failed begin may remove it.
    bool m_createdDataFile = false;
    int m_lastDeleteCheckDay = 0;
    int m_lastMinute = -1;
    INT64 m_lastSoundStart[2] = { 0, 0 };
    bool m_busy = false;
    int m_busyDepth = 0;
    bool m_preparing = false;
    // A close or the log-off came while busy.
    bool m_endAsked = false;
    bool m_closeDeferred = false;
    UINT_PTR m_cancelTimer = 0;
    INT64 m_lastRedrawSecond = 0;
    bool m_spaceWarning = false;
    bool m_textToggle = false;
    int m_lastBeepMinute = -1;
    bool m_backupRunning = false;
    std::atomic<bool> m_deletionRunning { false };
    std::thread m_deletionWorker;
    std::vector<BYTE> m_ringRecord;
    std::vector<CGetBuffer> m_batch;
};
