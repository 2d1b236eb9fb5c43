#pragma once
// The application object shared by every build: it owns the program-wide
// state for the whole run and is the hub of the services that the frame, the
// model, the engine and the display objects call. Start-up, the idle pass and
// shut-down are in their own files.

#include "acquisition/engine/DEVICE_TYPE_INFO.h"
#include "app/services/CAlarmLevelServices.h"
#include "app/services/CSystemInfoServices.h"
#include "model/CAlarmInfoHost.h"
#include "ui/frame/CDataListHost.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CTextConvHost.h"
#include "ui/frame/CTrendMessageHost.h"
#include "ui/frame/CTrendSectionHost.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/WinHandles.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CAlarmInfo;
class CAlarmLogServices;
class CCalc;
class CCalcChnSetDlg;
class CAllLogger;
class CChannelSetDlg;
class CChannelSetListDlg;
class CChannelListServices;
class CChannelServices;
class CCommandLineSwitches;
class CConditionInfoAll;
class CDataListServices;
class CDataMem;
class CDeviceTypeTable;
class CDispChannelInfo;
class CEnvironmentSettings;
class CFileSelectV4Data;
class CGetBuffer;
class CGraphLayout;
class CHisMsgDat;
class CInstanceLock;
class CLayoutFileServices;
class CLevelInfo;
class CLevelListDlg;
class CLevelSetDlg;
class CLoggerDlg;
class CListCtrlEx;
class CMessageServices;
class COperatorLock;
class CRegistryProfile;
class CSamplingThread;
class CSharedMemoryBlock;
class CZmDataFile;
class CZmdTbl2CltReqThread;
class CZmdTbl2Data;
class CZmdTbl2Proc;
class IniFile;
class LEVEL_INFO;
struct ChannelColumnWidths;
struct EventCommandInfo;
struct SAMPLING_START_INFO;

namespace win {
class CCmdUI;
class CComboBox;
class CListBox;
class CSingleDocTemplate;
class CView;
} // namespace win

class CVexa95App : public win::CWinApp,
                   public CAlarmInfoHost,
                   public CFrameHost,
                   public CDisplayObjectHost,
                   public CDataListHost,
                   public CTrendSectionHost,
                   public CTrendMessageHost,
                   public CMeasurementHost,
                   public CTextConvHost {
public:
    static constexpr char kCompanyKey[] = "Kavrent";
    static constexpr char kProfileName[] = "Zelmora Ver4 Measure";
    static constexpr char kProgramName[] = "ZmoMeasure";
    static constexpr char kProductTitle[] = "Zelmora";
    static constexpr char kBaseWindowClassName[] = "ZelmoraMeasure";
    static constexpr char kBootLayoutName[] = "_BootDisplay";
    static constexpr UINT kStartCommand = 32771;
    static constexpr UINT kMonitorCloseMessage = 0x800E;
    static constexpr UINT kOpenCommand = 57601;
    static constexpr UINT kSimulationCommand = 32873;
    static constexpr UINT kPasswordSettingCommand = 32850;
    static constexpr UINT kFunctionKeyCommand = 32849;
    static constexpr UINT kAdminModeCommand = 32877;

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

    using win::CWinApp::ParseCommandLine;
    // The program's own switches (the framework's parser reads the document path).
    void ReadSwitches(const std::vector<std::string>& arguments);

    // The environment file and the operator password; the lock takes the
    // password and the administrator time-out.
    virtual void LoadSettings();
    void SaveSettings() override;
    virtual void LoadViewRect();
    virtual void SaveViewRect();

    // Services, in the order of the service table that the builds override.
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
    // 0 with fewer than two names, else the chosen index or -1 for Cancel.
    int ChooseCondition(const std::vector<std::string>& names, const std::string& title) override;
    // The condition selection of the frame's command, modal.
    void RunConditionSelection() override;
    BOOL RunAlarmChangeList() override;
    void RunAlarmHistory() override;
    void RunMessageHistory() override;
    BOOL RunPresetMessageDialog(std::vector<std::string>& texts) override;
    BOOL EnterFreeMessage() override;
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
    virtual void InitAlarmLevelOrder();
    virtual BOOL GetChannelAlarm(int channel, COLORREF* colour, int level);
    virtual int GetChannelAlarmLevel(int channel, COLORREF* colour = nullptr, short* kind = nullptr);
    virtual int PumpPendingMessages();
    virtual void ClearClipFolder();
    virtual BOOL IsReferencedByLayout(const std::string& text);
    virtual int FindChannelInList(
        const std::string& name, const std::vector<int>& channels, const CConditionInfoAll* condition = nullptr);
    int FindChannelByName(const std::string& name, int start, const CConditionInfoAll* condition = nullptr) override;
    BOOL IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded) override;
    void ReplaceTagsInExpressions(const CConditionInfoAll* condition, std::vector<std::string>& lines) override;
    // The level matching works on any list of colour levels, so it is given as
    // templates the page objects instantiate.
    template <class Levels> BOOL FindMatchingLevel(const Levels& levels, typename Levels::value_type& match) const
    {
        return m_alarmLevelServices.FindMatchingLevel(levels, match);
    }
    template <class Levels>
    BOOL GetLevelColors(const Levels& levels, COLORREF& colour, COLORREF* colour2 = nullptr) const
    {
        return m_alarmLevelServices.GetLevelColors(levels, colour, colour2);
    }
    template <class Levels> void GetLevelText(std::string& text, const Levels& levels) const
    {
        m_alarmLevelServices.GetLevelText(text, levels);
    }
    // The caller runs the dialog modally and deletes it; null when it cannot be made.
    CLevelSetDlg* CreateLevelSetDialog(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent) override;
    virtual CLevelListDlg* CreateLevelListDialog(CLevelInfo& levels, UINT flags, win::CWnd* parent);
    void SetPresetMessages(const std::vector<std::string>& texts) override;
    void ClearPresetMessages() override;
    virtual BOOL SyncMessageHistory(std::unique_ptr<CHisMsgDat>& record);
    BOOL AddPresetMessage(int n) override;
    void SetPresetMessage(int index, const std::string& text) override;
    BOOL TakeRemoteMessage() override;
    BOOL LoadLastValueFile() override;
    BOOL HasLastValueFile() const override { return m_lastValueFileName.empty() ? FALSE : TRUE; }
    virtual BOOL ListLayoutPictures(const std::string& path, std::vector<std::string>& names);
    virtual int ListAlarmFiles(std::vector<std::string>& files);
    virtual int ListDataFileAlarmFiles(const std::vector<std::string>& dataFiles, std::vector<std::string>& files);
    virtual BOOL ReadAlarmFile(const std::string& path, std::vector<std::vector<std::string>>& rows);
    virtual BOOL ParseAlarmLine(const std::string& line, std::vector<std::string>& row);
    void ApplyMainWindowPlacement() override;
    void ApplyViewWindowPlacement() override;
    virtual std::string FormatColumns(
        const CDispChannelInfo& channel, int labelWidth, int titleWidth, int tagWidth, bool alwaysTag);
    virtual BOOL GetRecordedChannelWidths(CZmDataFile* file, ChannelColumnWidths& widths);
    virtual BOOL GetConditionChannelWidths(const CConditionInfoAll* condition, ChannelColumnWidths& widths);
    virtual void FillRecordedChannelCombo(CZmDataFile* file, win::CComboBox* combo, bool calculationOff);
    virtual void FillRecordedChannelListBox(CZmDataFile* file, win::CListBox* list, bool calculationOff);
    void FillChannelCombo(const CConditionInfoAll* condition, win::CComboBox* combo, bool calculationOff) override;
    void FillChannelListBox(const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff) override;
    // The text conversion's data-file choice and its output hook (empty here).
    BOOL ChooseDataFileForText(std::string& path) override;
    void OnTextOutputOpened(const std::string& path, win::File& file) override;
    virtual std::string GetExtraVersionText() const { return std::string(); }
    // The system-information catalogues, built once at start-up, and the
    // texts of their items.
    virtual void BuildSystemInfoTables();
    virtual int GetSystemInfoTypeIndex(int type) const;
    virtual BOOL FormatSystemInfo(int type, int format, std::string& text);
    const CSystemInfoServices& SystemInfoServices() const { return m_systemInfo; }
    virtual std::string GetWindowTitle() const;
    std::string GetProgramTitle() const override;
    std::string GetMeasureProgramName() const override { return "ZmoMeasure"; }
    std::string GetViewerProgramName() const override { return "ZmoViewer"; }
    virtual std::string GetMonitorProgramName() const { return "ZmoMonitor"; }
    std::string GetServerProgramName() const override { return "ZmoServer"; }
    virtual std::string GetIniFileName() const;
    BOOL IsServerRunning() const override;
    virtual void BuildEventCommandTable();
    virtual void GetChannelListHeader(std::vector<std::string>& titles);
    virtual void LoadChannelListWidths(CListCtrlEx& list);
    virtual void GetChannelListRow(const CConditionInfoAll& set, const CAllLogger& loggers, CListCtrlEx& list, int row);
    virtual void RefreshChannelListRows(CConditionInfoAll& set, CAllLogger& loggers, CListCtrlEx& list, int row);
    virtual BOOL SendToWindow(
        const std::string& className, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);
    virtual BOOL PostToWindow(
        const std::string& className, UINT message, WPARAM wParam, LPARAM lParam, BOOL* posted = nullptr);
    void EnumProgramWindows(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL IsBlockedInMonitorMode(const EventCommandInfo* entry) const override;
    virtual BOOL IsRecordCommandAllowed(const EventCommandInfo* entry) const;
    RECT GetPrintArea() const override { return m_printArea; }
    void SetPrintArea(const RECT& area) override { m_printArea = area; }
    RECT GetPrintPageRect() const override { return m_printPageRect; }
    void SetPrintPageRect(const RECT& rect) override { m_printPageRect = rect; }
    int GetPrintFitMode() const override { return m_printFitMode; }
    void SetPrintFitMode(int mode) override { m_printFitMode = mode; }
    SIZE GetDefaultPageSize() const override { return m_defaultPageSize; }
    void SetDefaultPageSize(SIZE size) override { m_defaultPageSize = size; }
    // The lock test of every guarded action; with queryOnly it never asks.
    BOOL CheckAdminMode(BOOL queryOnly) override;
    // The first saved-picture format of the MIME type (exact), or null.
    virtual const std::string* FindImageEncoder(const std::string& mimeType) const;
    int SetDataListColumns(BOOL elapsed, CListCtrlEx& list) override;
    std::string GetDataListCellText(
        int column, BOOL elapsed, INT64 record, int fixedColumns, const std::vector<int>& channels) override;
    // The expression editor over the condition's channels; TRUE when it ended with OK.
    BOOL EditConstants(CConditionInfoAll* condition, std::string* text) override;
    BOOL RunFileSelection(std::string& path) override;
    virtual std::string GetDefaultRefrigerant() const { return "R134A"; }
    // A new calculator for the caller.
    std::unique_ptr<CCalc> CreateCalc() override;
    std::string MakeDateFolderName(int splitType, INT64 time) const override;
    int GetDateFolderMode() const override { return m_dateFolderMode; }
    virtual std::string GetRefpropVersionText() const;
    virtual win::CSingleDocTemplate* CreateDocTemplate();
    virtual void InstallObjectFactory();
    virtual void CreateModelObjects();
    win::CWnd* GetMainWindow() const override { return m_pMainWnd; }
    virtual win::CView* GetMainView() const;
    virtual void IdleWork();
    // An open-file dialog for data files in the data folder; TRUE with the chosen path.
    virtual BOOL ChooseDataFile(std::string& path, UINT titleId);
    // Null keeps the layout's name; its kind of file stays.
    BOOL SaveCurrentLayout(const char* name) override;
    std::string GetBootLayoutName() const override { return kBootLayoutName; }
    BOOL EditMessage(int index) override;
    virtual void GetFileListHeader(CListCtrlEx& list);
    virtual void GetFileListRow(
        const std::vector<CZmdTbl2Data>& entries, std::vector<CFileSelectV4Data>& rows, int* sortColumn = nullptr);

    // Set by the condition selection while a measurement runs: the channel
    // and condition dialogs then apply and save nothing.
    BOOL IsConditionInUse() const { return m_conditionInUse ? TRUE : FALSE; }
    void SetConditionInUse(BOOL inUse) { m_conditionInUse = inUse ? 1 : 0; }
    // The relay texts the channel pages offer for alarm levels.
    std::vector<std::string>& RelayChoices() { return m_relayChoices; }

    BOOL IsMeasuring() const override { return m_measuring ? TRUE : FALSE; }
    void SetMeasuring(BOOL measuring) override { m_measuring = measuring != FALSE; }
    void RegisterDeviceType(int kind, const std::string& name, DeviceDriverFactory factory);
    BOOL IsDeviceTypeRegistered(int kind) const;
    // The kind is registered with a factory that makes its driver.
    BOOL HasDeviceFactory(int kind) const;
    int GetDeviceTypeIndex(int kind) const;
    CV4Logger* CreateDeviceDriver(int kind) const;

    // The commands the application handles itself, reached when the main frame
    // does not handle them; TRUE when handled.
    BOOL OnAppCommand(UINT id) override;
    BOOL IsAppCommandEnabled(UINT id) const;
    // Command 57601: a chosen data file becomes the document.
    void OnFileOpen();
    // Command 32873: a measurement fed from a recorded or CSV file, recorded
    // into the "Simulation" folder of the data folder.
    void OnSimulation();
    // The end of such a measurement (or its failed start): the data folder and
    // the engine's simulation setting of start-up come back.
    void EndSimulation() override;
    BOOL IsSimulating() const { return m_simulating ? TRUE : FALSE; }
    // Command 32877: asks for the password, or ends administrator mode at once.
    void OnAdminMode();
    BOOL OnUpdateAdminMode() const;
    // Command 32850: the password setting dialog; a new password also goes to
    // the shared block for the server program.
    void OnPasswordSetting();
    // Command 32849: the function-key dialog, behind the operator lock.
    void OnFunctionKeySetting();
    // The terminal the program runs in becomes the debug console, once;
    // DebugPrint and the drivers' traces go there.
    void OpenDebugConsole();
    BOOL IsDebugConsoleOpen() const { return m_debugConsole ? TRUE : FALSE; }
    // The splash window sees every message first.
    BOOL PreTranslateMessage(win::MSG* msg) override;

    std::string EnvironmentFilePath() const;
    std::string MonitorFilePath() const;
    const std::string& GetProgramFolder() const override { return m_programFolder; }
    // The class the main frame registers under; start-up appends the instance
    // number and, for a monitor instance, "-2nd".
    const std::string& GetWindowClassName() const override { return m_windowClassName; }
    const std::string& GetFirstInstanceClassName() const { return m_firstInstanceClassName; }
    const std::string& GetFileVersionText() const { return m_fileVersion; }
    int GetInstanceNumber() const override { return m_instanceNumber; }
    int GetRecordStoreSize() const override { return m_recordStoreSize; }
    BOOL IsSecondMonitorSwitch() const override { return m_secondMonitor ? TRUE : FALSE; }
    BOOL IsServerStarted() const { return m_serverStarted ? TRUE : FALSE; }
    BOOL IsStartOnLaunch() const { return m_startOnLaunch ? TRUE : FALSE; }
    UINT GetOptionBits() const override { return m_optionBits; }
    COLORREF GetPageBackColor() const override;
    BOOL IsBackPrintColor() const override;

    CEnvironmentSettings& Settings() override { return *m_settings; }
    CRegistryProfile& Profile() override { return *m_profile; }
    COperatorLock& OperatorLock() override { return *m_operatorLock; }
    CSharedMemoryBlock& SharedMemory() override { return *m_sharedMemory; }
    const CCommandLineSwitches& Switches() const { return *m_switches; }
    const std::vector<EventCommandInfo>& EventCommandsA() const override { return m_eventCommandsA; }
    const std::vector<EventCommandInfo>& EventCommandsB() const override { return m_eventCommandsB; }
    CChannelServices& ChannelServices() { return *m_channelServices; }
    CChannelListServices& ChannelListServices() { return *m_channelListServices; }
    CAlarmLevelServices& AlarmLevelServices() { return m_alarmLevelServices; }
    CMessageServices& MessageServices() { return *m_messageServices; }
    CLayoutFileServices& LayoutFileServices() { return *m_layoutFileServices; }
    CAlarmLogServices& AlarmLogServices() { return *m_alarmLogServices; }

    // The model objects, null before start-up made them and after shut-down.
    CConditionInfoAll* GetCurrentCondition() override { return m_condition.get(); }
    CConditionInfoAll* GetLastValueCondition() { return m_lastValueCondition.get(); }
    CAlarmInfo* GetAlarmTable() override { return m_alarmTable.get(); }
    CAllLogger* GetDeviceList() override { return m_deviceList.get(); }
    CZmDataFile* GetDataFile() override { return m_dataFile.get(); }
    CDataMem* GetDataStore() override { return m_dataStore.get(); }
    CDataMem* GetLastValueStore() override { return m_lastValueStore.get(); }
    CGraphLayout* GetCurrentLayout() override { return m_layout.get(); }
    CGraphLayout* GetBootLayout() override { return m_bootLayout.get(); }
    CGetBuffer& DisplayScan() override { return *m_displayScan; }
    CMeasurementRun& MeasurementRun() override { return m_run; }
    CZmdTbl2Proc* GetCatalogueProcessor() { return m_catalogue.get(); }
    // Serves the server program's catalogue requests; it runs only when the server was found.
    CZmdTbl2CltReqThread& CatalogueWorker() override { return *m_catalogueWorker; }
    // The data file whose records the previous-value display shows.
    void SetLastValueFileName(const std::string& path) override { m_lastValueFileName = path; }

    // The main frame's acquisition engine, for the output requests of the alarm table.
    void SetAcquisitionEngine(CSamplingThread* engine) override { m_engine = engine; }
    CSamplingThread* GetAcquisitionEngine() const override { return m_engine; }
    BOOL IsEngineSimulated() const override { return m_engineMode != 0 ? TRUE : FALSE; }

    BOOL IsMonitorInstance() const override { return m_monitorInstance ? TRUE : FALSE; }
    // Set by start-up when a first instance with the same number runs and "-ME" was given.
    void SetMonitorInstance(BOOL monitor);
    BOOL IsStartupPage() const override { return m_startupPage ? TRUE : FALSE; }
    void SetStartupPage(BOOL shown) { m_startupPage = shown != FALSE; }
    BOOL IsLoadingBootLayout() const override { return m_loadingBootLayout ? TRUE : FALSE; }
    void SetLoadingBootLayout(BOOL loading) override { m_loadingBootLayout = loading != FALSE; }
    BOOL RunEnvironmentDialog(BOOL lock, win::CWnd* parent) override;
    // The main frame's mark of a measurement that waits for its next daily window.
    void SetRestartPending(BOOL pending) { m_run.RestartPending = pending; }
    // The page view's edit mode and a printout's drawing.
    BOOL IsLayoutChangeMode() const override { return m_layoutChangeMode ? TRUE : FALSE; }
    void SetLayoutChangeMode(BOOL on) override { m_layoutChangeMode = on != FALSE; }
    BOOL IsDrawingSuspended() const override { return m_drawingSuspended ? TRUE : FALSE; }
    void SetDrawingSuspended(BOOL on) { m_drawingSuspended = on != FALSE; }

    // What the main frame asks of the application (CFrameHost) and the
    // application's part of the frame's command route.
    CFrameRuntimeFlags& RuntimeFlags() override { return m_runtimeFlags; }
    BOOL HasOperatorPassword() const override;
    BOOL IsAdminModeActive() const override;
    std::vector<std::string> GetPresetMessages() const override;
    std::string GetProductName() const override { return kProductTitle; }
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;
    BOOL FormatTimeByType(int type, int format, std::string& text) override;
    BOOL IsWaitingForFirstData() const override;
    void StartAcquisitionNow() override;
    BOOL IsRestartPending() const override { return m_run.RestartPending; }
    CGetBuffer* GetCurrentRecord() override { return m_displayScan.get(); }
    BOOL LoadPreviewCondition(const std::string& name) override;

    // What the alarm table asks of its owner.
    const std::vector<int>& GetAlarmLevelOrder() const override;
    void RaiseAlarmLatch(int channel, int level) override;
    void ClearAlarmLatch() override;
    bool IsMonitorMode() const override;
    std::string GetDataFilePath() const override { return m_dataFilePath; }
    void SetDataFilePath(const std::string& path) override { m_dataFilePath = path; }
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

    BYTE m_engineMode = 0;
    BYTE m_trace = 0;
    BYTE m_debugConsole = 0;

protected:
    // Extension points of the settings files; empty here.
    virtual void OnLoadSettings(IniFile& ini);
    virtual void OnSaveSettings(IniFile& ini);
    virtual void OnLoadViewRect(IniFile& ini);
    virtual void OnSaveViewRect(IniFile& ini);

    void SetOptionBits(UINT bits) { m_optionBits |= bits; }
    void SetStartOnLaunch(BOOL start) { m_startOnLaunch = start != FALSE; }
    BOOL HasShutDown() const { return m_exited ? TRUE : FALSE; }

private:
    void InstallMessageNotifications();
    BOOL StartModelAndTables();
    BOOL TakeInstanceRole();
    BOOL OpenSharedMemory();
    BOOL OpenMainWindow();
    void StartServerProgram();
    void LoadBootLayout();
    BOOL FinishStartup();
    void DeleteModelObjects();
    void FollowIdleWorkNeed();
    bool IsDailyRestartWaiting() const;
    void ApplyPlacement(RECT& rect, int& maximised);

    std::string m_programFolder;
    std::string m_windowClassName = kBaseWindowClassName;
    std::string m_firstInstanceClassName;
    std::string m_fileVersion;
    std::vector<std::string> m_imageEncoders;
    int m_instanceNumber = 0;
    bool m_monitorInstance = false;
    bool m_startOnLaunch = false;
    int m_recordStoreSize = 0;
    bool m_secondMonitor = false;
    UINT m_optionBits = 0;
    // Read by the old-file deletion worker too.
    std::atomic<bool> m_measuring { false };
    bool m_startupPage = false;
    bool m_loadingBootLayout = false;
    bool m_serverStarted = false;
    bool m_layoutChangeMode = false;
    bool m_drawingSuspended = false;
    int m_dateFolderMode = 0;
    bool m_simulating = false;
    std::string m_savedDataFolder;
    bool m_exited = false;
    BYTE m_conditionInUse = 0;
    std::vector<std::string> m_relayChoices;

    std::unique_ptr<CEnvironmentSettings> m_settings;
    std::unique_ptr<CRegistryProfile> m_profile;
    std::unique_ptr<COperatorLock> m_operatorLock;
    std::unique_ptr<CDeviceTypeTable> m_deviceTypes;
    CDeviceTypeTable* m_previousDeviceTypes = nullptr;
    std::unique_ptr<CCommandLineSwitches> m_switches;
    std::vector<EventCommandInfo> m_eventCommandsA;
    std::vector<EventCommandInfo> m_eventCommandsB;
    std::unique_ptr<CInstanceLock> m_instanceLock;
    std::unique_ptr<CSharedMemoryBlock> m_sharedMemory;

    std::unique_ptr<CAllLogger> m_deviceList;
    std::unique_ptr<CZmDataFile> m_dataFile;
    std::unique_ptr<CAlarmInfo> m_alarmTable;
    std::unique_ptr<CDataMem> m_dataStore;
    std::unique_ptr<CConditionInfoAll> m_condition;
    std::unique_ptr<CDataMem> m_lastValueStore;
    std::unique_ptr<CConditionInfoAll> m_lastValueCondition;
    std::unique_ptr<CGraphLayout> m_bootLayout;
    std::unique_ptr<CGraphLayout> m_layout;
    std::unique_ptr<CZmdTbl2Proc> m_catalogue;
    std::unique_ptr<CZmdTbl2CltReqThread> m_catalogueWorker;
    std::unique_ptr<CGetBuffer> m_displayScan;
    std::string m_dataFilePath;
    std::string m_lastValueFileName;
    int m_alarmFileNumber = 0;
    CMeasurementRun m_run;
    CSamplingThread* m_engine = nullptr;
    CFrameRuntimeFlags m_runtimeFlags;
    // A4 landscape in 0.1 mm until the view prints.
    RECT m_printArea { 0, 0, 2970, 2100 };
    RECT m_printPageRect {};
    int m_printFitMode = 0;
    SIZE m_defaultPageSize { 800, 600 };

    std::unique_ptr<CChannelServices> m_channelServices;
    std::unique_ptr<CChannelListServices> m_channelListServices;
    std::unique_ptr<CDataListServices> m_dataListServices;
    CAlarmLevelServices m_alarmLevelServices;
    CSystemInfoServices m_systemInfo;
    std::unique_ptr<CMessageServices> m_messageServices;
    std::unique_ptr<CLayoutFileServices> m_layoutFileServices;
    std::unique_ptr<CAlarmLogServices> m_alarmLogServices;
};

// The program's application object (null before it is made).
CVexa95App* GetApp();
