#pragma once
// The measurement program's application object: the shared part with the
// instruments, the acquisition engine, the alarm table, the shared block of
// the server program and the instance roles. Start-up, the idle pass and
// shut-down are in their own files.

#include "acquisition/engine/DEVICE_TYPE_INFO.h"
#include "acquisition/engine/VendorLibraryHook.h"
#include "app/shared/CVexa95AppBase.h"
#include "model/CAlarmInfoHost.h"
#include "objects/shapes/COutputObjectHost.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "ui/frame/measure/CMeasurementRun.h"

class CAlarmInfo;
class CAllLogger;
class CCalcChnSetDlg;
class CChannelListServices;
class CChannelSetDlg;
class CChannelSetListDlg;
class CCommandLineSwitches;
class CDeviceTypeTable;
class CInstanceLock;
class CLoggerDlg;
class CSamplingThread;
class CSharedMemoryBlock;
class IniFile;
struct SAMPLING_START_INFO;

class CVexa95App : public CVexa95AppBase,
                   public CAlarmInfoHost,
                   public CMeasurementHost,
                   public COutputObjectHost {
public:
    static constexpr char kProfileName[] = "Zelmora Ver4 Measure";
    static constexpr char kProgramName[] = "ZmoMeasure";
    static constexpr char kBaseWindowClassName[] = "ZelmoraMeasure";
    static constexpr char kBootLayoutName[] = "_BootDisplay";
    static constexpr UINT kStartCommand = 32771;
    static constexpr UINT kMonitorCloseMessage = 0x800E;
    static constexpr UINT kSimulationCommand = 32873;
    static constexpr UINT kPasswordSettingCommand = 32850;

    CVexa95App();
    ~CVexa95App() override;

    // Start-up in its order; FALSE ends the process (ExitInstance still runs).
    BOOL InitInstance() override;
    // Shut-down in its order; every step takes effect once.
    int ExitInstance() override;
    // One idle pass after messages; the loop then rests, woken by a tick only
    // while the idle work watches something that no message announces.
    BOOL OnIdle(LONG count) override;
    void OnIdleTick() override;
    void IdleWork() override;

    using win::CWinApp::ParseCommandLine;
    // The program's own switches (the framework's parser reads the document path).
    void ReadSwitches(const std::vector<std::string>& arguments);

    // The environment file and the operator password; the lock takes the
    // password and the administrator time-out.
    std::string GetIniFileName() const override;
    virtual void LoadSettings();
    void SaveSettings() override;
    virtual void LoadViewRect();
    virtual void SaveViewRect();
    std::string MonitorFilePath() const;

    // The instruments' services, in the order of the service table.
    virtual CAllLogger* CreateLoggerList();
    CV4Logger* CreateLogger(int kind) override;
    // The caller runs the dialogs modally and releases them with DeleteObject.
    virtual CChannelSetDlg* CreateChannelSetDialog(
        int channel, CConditionInfoAll* condition, CAllLogger* loggers, win::CWnd* parent);
    virtual CChannelSetListDlg* CreateChannelSetListDialog(
        CConditionInfoAll* condition, CAllLogger* loggers, win::CWnd* parent);
    // The single-instrument dialog under build option 0x8, else the list one;
    // an empty name makes a new condition.
    virtual CLoggerDlg* CreateConditionDialog(const std::string& name);
    // The condition selection of the frame's command, modal.
    void RunConditionSelection() override;
    BOOL RunAlarmChangeList() override;
    // A page without a window; ForwardToChildPage makes it.
    virtual CCalcChnSetDlg* CreateCalcChannelPage();
    virtual void DeleteObject(win::CWnd* object);
    // The page's CreateForChannel, or 0 for a null page.
    virtual BOOL ForwardToChildPage(
        CCalcChnSetDlg* page, int pageIndex, CDispChannelInfo* record, win::CWnd* parent, int top);
    virtual BOOL ValidateCondition(CConditionInfoAll* condition, CAllLogger* loggers);
    virtual BOOL InitConditionLoggers(CConditionInfoAll* condition, CAllLogger* loggers);
    std::string MakeDataFileName(INT64 time) const override;
    static void InitSamplingStartDefaults(SAMPLING_START_INFO& info);
    int PlayAlarmSound() override;
    virtual void NormalizeRangeText(int channel, int pasteColumn, std::string& text);
    virtual void GetChannelListHeader(std::vector<std::string>& titles);
    virtual void LoadChannelListWidths(CListCtrlEx& list);
    virtual void GetChannelListRow(const CConditionInfoAll& set, const CAllLogger& loggers, CListCtrlEx& list, int row);
    virtual void RefreshChannelListRows(CConditionInfoAll& set, CAllLogger& loggers, CListCtrlEx& list, int row);
    std::string GetProgramTitle() const override;
    BOOL IsServerRunning() const override;
    virtual void BuildEventCommandTable();
    BOOL IsBlockedInMonitorMode(const EventCommandInfo* entry) const override;
    BOOL IsRecordCommandAllowed(const EventCommandInfo* entry) const override;
    virtual void CreateModelObjects();
    std::string GetBootLayoutName() const override { return kBootLayoutName; }

    // Set by the condition selection while a measurement runs: the channel
    // and condition dialogs then apply and save nothing.
    BOOL IsConditionInUse() const { return m_conditionInUse ? TRUE : FALSE; }
    void SetConditionInUse(BOOL inUse) { m_conditionInUse = inUse ? 1 : 0; }
    // The relay texts the channel pages offer for alarm levels.
    std::vector<std::string>& RelayChoices() { return m_relayChoices; }

    void RegisterDeviceType(int kind, const std::string& name, DeviceDriverFactory factory);
    // Bound by start-up when the kind is registered; freed by shut-down in any case.
    void RegisterVendorLibrary(int kind, const VendorLibraryHook& hook);
    BOOL IsDeviceTypeRegistered(int kind) const;
    // The start-up's message of a kind whose library did not bind (the kind
    // is then out of this run's table); null for any other kind.
    const std::string* GetUnboundLibraryText(int kind) const;
    // The kind is registered with a factory that makes its driver.
    BOOL HasDeviceFactory(int kind) const;
    int GetDeviceTypeIndex(int kind) const;
    CV4Logger* CreateDeviceDriver(int kind) const;

    BOOL OnAppCommand(UINT id) override;
    BOOL IsAppCommandEnabled(UINT id) const override;
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;
    // Command 32873: a measurement fed from a recorded or CSV file, recorded
    // into the "Simulation" folder of the data folder.
    void OnSimulation();
    // The end of such a measurement (or its failed start): the data folder and
    // the engine's simulation setting of start-up come back.
    void EndSimulation() override;
    BOOL IsSimulating() const { return m_simulating ? TRUE : FALSE; }
    // Command 32850: the password setting dialog; a new password also goes to
    // the shared block for the server program.
    void OnPasswordSetting();
    // The splash window sees every message first.
    BOOL PreTranslateMessage(win::MSG* msg) override;

    const std::string& GetFirstInstanceClassName() const { return m_firstInstanceClassName; }
    int GetInstanceNumber() const override { return m_instanceNumber; }
    int GetRecordStoreSize() const override { return m_recordStoreSize; }
    BOOL IsSecondMonitorSwitch() const override { return m_secondMonitor ? TRUE : FALSE; }
    BOOL IsServerStarted() const { return m_serverStarted ? TRUE : FALSE; }
    BOOL IsStartOnLaunch() const { return m_startOnLaunch ? TRUE : FALSE; }

    CSharedMemoryBlock& SharedMemory() override { return *m_sharedMemory; }
    const CCommandLineSwitches& Switches() const { return *m_switches; }
    CChannelListServices& ChannelListServices() { return *m_channelListServices; }

    CAlarmInfo* GetAlarmTable() override { return m_alarmTable.get(); }
    CAllLogger* GetDeviceList() override { return m_deviceList.get(); }
    CZmDataFile* GetDataFile() override { return m_dataFile.get(); }
    CMeasurementRun& MeasurementRun() override { return m_run; }
    // The per-batch request, which the hand-over clears before the views draw.
    BOOL RequestAlarmSound() override
    {
        m_run.SoundRequest[1] = 1;
        return TRUE;
    }

    // The main frame's acquisition engine, for the output requests of the alarm table.
    void SetAcquisitionEngine(CSamplingThread* engine) override { m_engine = engine; }
    CSamplingThread* GetAcquisitionEngine() const override { return m_engine; }
    BOOL IsEngineSimulated() const override { return m_engineMode != 0 ? TRUE : FALSE; }

    BOOL IsMonitorInstance() const override { return m_monitorInstance ? TRUE : FALSE; }
    // Set by start-up when a first instance with the same number runs and "-ME" was given.
    void SetMonitorInstance(BOOL monitor);
    BOOL RunEnvironmentDialog(BOOL lock, win::CWnd* parent) override;
    // The main frame's mark of a measurement that waits for its next daily window.
    void SetRestartPending(BOOL pending) { m_run.RestartPending = pending; }

    BOOL IsWaitingForFirstData() const override;
    void StartAcquisitionNow() override;
    BOOL IsRestartPending() const override { return m_run.RestartPending; }
    BOOL LoadPreviewCondition(const std::string& name) override;

    // What the word-writing and set-point panels ask: the engine's command queue and the first set-point
    // controller of the device list.
    bool QueueDeviceCommand(int device, const std::string& text) override;
    bool GetSetPointTable(std::vector<SetPointEntry>& table) override;
    bool SendSetPointCommands(const std::vector<std::string>& commands) override;

    // What the alarm table asks of its owner.
    const std::vector<int>& GetAlarmLevelOrder() const override;
    void RaiseAlarmLatch(int channel, int level) override;
    void ClearAlarmLatch() override;
    bool IsMonitorMode() const override;
    int GetAlarmFileNumber() const override { return m_alarmFileNumber; }
    void SetAlarmFileNumber(int number) override { m_alarmFileNumber = number; }
    int GetInstrumentCount() const override;
    void RequestDigitalOutput(int instrument, const std::string& relay, int value) override;
    void RequestAlarmAcknowledge() override;
    bool IsAlarmBeepOff() const override;
    bool HasAlarmSoundFile() const override;
    void StopSoundFile() override;
    bool SetTimer(win::CWnd* window, UINT id, UINT period) override;
    void KillTimer(win::CWnd* window, UINT id) override;

    // The shared part's answers, which the measurement's hosts ask for too.
    BOOL IsMeasuring() const override { return CVexa95AppBase::IsMeasuring(); }
    void SetMeasuring(BOOL measuring) override { CVexa95AppBase::SetMeasuring(measuring); }
    CConditionInfoAll* GetCurrentCondition() override { return CVexa95AppBase::GetCurrentCondition(); }
    CDataMem* GetDataStore() override { return CVexa95AppBase::GetDataStore(); }
    CDataMem* GetLastValueStore() override { return CVexa95AppBase::GetLastValueStore(); }
    CGetBuffer& DisplayScan() override { return CVexa95AppBase::DisplayScan(); }
    CEnvironmentSettings& Settings() override { return CVexa95AppBase::Settings(); }
    const std::string& GetProgramFolder() const override { return CVexa95AppBase::GetProgramFolder(); }
    std::string GetMeasureProgramName() const override { return CVexa95AppBase::GetMeasureProgramName(); }
    std::string GetServerProgramName() const override { return CVexa95AppBase::GetServerProgramName(); }
    std::string GetViewerProgramName() const override { return CVexa95AppBase::GetViewerProgramName(); }
    std::unique_ptr<CCalc> CreateCalc() override;
    std::string MakeDateFolderName(int splitType, INT64 time) const override
    {
        return CVexa95AppBase::MakeDateFolderName(splitType, time);
    }
    int GetDateFolderMode() const override { return CVexa95AppBase::GetDateFolderMode(); }
    void ReplaceTagsInExpressions(const CConditionInfoAll* condition, std::vector<std::string>& lines) override
    {
        CVexa95AppBase::ReplaceTagsInExpressions(condition, lines);
    }
    void SetPresetMessages(const std::vector<std::string>& texts) override
    {
        CVexa95AppBase::SetPresetMessages(texts);
    }
    void SetPresetMessage(int index, const std::string& text) override
    {
        CVexa95AppBase::SetPresetMessage(index, text);
    }
    BOOL AddPresetMessage(int index) override { return CVexa95AppBase::AddPresetMessage(index); }
    BOOL TakeRemoteMessage() override { return CVexa95AppBase::TakeRemoteMessage(); }
    BOOL HasLastValueFile() const override { return CVexa95AppBase::HasLastValueFile(); }
    BOOL LoadLastValueFile() override { return CVexa95AppBase::LoadLastValueFile(); }
    void SetLastValueFileName(const std::string& path) override { CVexa95AppBase::SetLastValueFileName(path); }
    std::string GetDataFilePath() const override { return CVexa95AppBase::GetDataFilePath(); }
    void SetDataFilePath(const std::string& path) override { CVexa95AppBase::SetDataFilePath(path); }
    BOOL CheckAdminMode(BOOL queryOnly) override { return CVexa95AppBase::CheckAdminMode(queryOnly); }
    void RunAlarmHistory() override { CVexa95AppBase::RunAlarmHistory(); }
    void RunMessageHistory() override { CVexa95AppBase::RunMessageHistory(); }
    BOOL RunPresetMessageDialog(std::vector<std::string>& texts) override
    {
        return CVexa95AppBase::RunPresetMessageDialog(texts);
    }
    BOOL EnterFreeMessage() override { return CVexa95AppBase::EnterFreeMessage(); }
    BOOL SaveCurrentLayout(const char* name) override { return CVexa95AppBase::SaveCurrentLayout(name); }
    BOOL IsDrawingSuspended() const override { return CVexa95AppBase::IsDrawingSuspended(); }
    BOOL IsLayoutChangeMode() const override { return CVexa95AppBase::IsLayoutChangeMode(); }
    COperatorLock& OperatorLock() override { return CVexa95AppBase::OperatorLock(); }
    void SetLoadingBootLayout(BOOL loading) override { CVexa95AppBase::SetLoadingBootLayout(loading); }
    BOOL EditConstants(CConditionInfoAll* condition, std::string* text) override
    {
        return CVexa95AppBase::EditConstants(condition, text);
    }
    BOOL RunFileSelection(std::string& path) override { return CVexa95AppBase::RunFileSelection(path); }

    BYTE m_engineMode = 0;
    BYTE m_trace = 0;

protected:
    // Extension points of the settings files; empty here.
    virtual void OnLoadSettings(IniFile& ini);
    virtual void OnSaveSettings(IniFile& ini);
    virtual void OnLoadViewRect(IniFile& ini);
    virtual void OnSaveViewRect(IniFile& ini);
    void FillMeasurementInputs(SystemInfoInputs& inputs) const override;

    void SetStartOnLaunch(BOOL start) { m_startOnLaunch = start != FALSE; }
    BOOL HasShutDown() const { return m_exited ? TRUE : FALSE; }

private:
    void InstallMessageNotifications();
    BOOL StartModelAndTables();
    BOOL LoadVendorLibraries();
    void FreeVendorLibraries();
    BOOL TakeInstanceRole();
    BOOL OpenSharedMemory();
    BOOL OpenMainWindow();
    void StartServerProgram();
    BOOL FinishStartup();
    void DeleteModelObjects();
    void FollowIdleWorkNeed();
    bool IsDailyRestartWaiting() const;
    // The first driver of the device list that is a set-point controller (kind 15); null when there is none.
    CV4Logger* FindSetPointController();

    std::string m_firstInstanceClassName;
    int m_instanceNumber = 0;
    bool m_monitorInstance = false;
    bool m_startOnLaunch = false;
    int m_recordStoreSize = 0;
    bool m_secondMonitor = false;
    bool m_serverStarted = false;
    bool m_simulating = false;
    std::string m_savedDataFolder;
    bool m_exited = false;
    BYTE m_conditionInUse = 0;
    std::vector<std::string> m_relayChoices;

    std::unique_ptr<CDeviceTypeTable> m_deviceTypes;
    CDeviceTypeTable* m_previousDeviceTypes = nullptr;
    std::vector<std::pair<int, VendorLibraryHook>> m_vendorLibraries;
    std::vector<std::pair<int, std::string>> m_unboundLibraries;
    std::unique_ptr<CCommandLineSwitches> m_switches;
    std::unique_ptr<CInstanceLock> m_instanceLock;
    std::unique_ptr<CSharedMemoryBlock> m_sharedMemory;
    std::unique_ptr<CChannelListServices> m_channelListServices;

    std::unique_ptr<CAllLogger> m_deviceList;
    std::unique_ptr<CZmDataFile> m_dataFile;
    std::unique_ptr<CAlarmInfo> m_alarmTable;
    int m_alarmFileNumber = 0;
    CMeasurementRun m_run;
    CSamplingThread* m_engine = nullptr;
};

// The measurement program's application object (null in any other program).
CVexa95App* GetMeasurementApp();
