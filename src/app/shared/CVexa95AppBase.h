#pragma once
// The part of the application object that both programs share: the
// program-wide state, the model objects without instruments, and the hub of
// the services that the frame, the pages and the display objects call. The
// measurement program adds the instruments, the engine and the alarm table;
// the viewer adds its start-up and the loaded data set.

#include "app/shared/CAlarmLevelServices.h"
#include "app/shared/CSystemInfoServices.h"
#include "ui/frame/CDataListHost.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CFrameRuntimeFlags.h"
#include "ui/frame/CTextConvHost.h"
#include "ui/frame/CTrendMessageHost.h"
#include "ui/frame/CTrendSectionHost.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/WinHandles.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CAlarmLogServices;
class CCalc;
class CChannelServices;
class CConditionInfoAll;
class CDataListServices;
class CDataMem;
class CDispChannelInfo;
class CEnvironmentSettings;
class CFileSelectV4Data;
class CGetBuffer;
class CGraphLayout;
class CHisMsgDat;
class CLayoutFileServices;
class CLevelInfo;
class CLevelListDlg;
class CListCtrlEx;
class CMessageServices;
class COperatorLock;
class CRegistryProfile;
class CZmDataFile;
class CZmdTbl2CltReqThread;
class CZmdTbl2Data;
class CZmdTbl2Proc;
class LEVEL_INFO;
struct ChannelColumnWidths;
struct EventCommandInfo;
struct SystemInfoInputs;

namespace win {
class CCmdUI;
class CCommandLineInfo;
class CComboBox;
class CListBox;
class CSingleDocTemplate;
class CView;
} // namespace win

class CVexa95AppBase : public win::CWinApp,
                       public CFrameHost,
                       public CDisplayObjectHost,
                       public CDataListHost,
                       public CTrendSectionHost,
                       public CTrendMessageHost,
                       public CTextConvHost {
public:
    static constexpr char kCompanyKey[] = "Kavrent";
    static constexpr char kProductTitle[] = "Zelmora";
    static constexpr UINT kOpenCommand = 57601;
    static constexpr UINT kFunctionKeyCommand = 32849;
    static constexpr UINT kAdminModeCommand = 32877;

    // The profile name keys the framework's profile and the registry profile.
    explicit CVexa95AppBase(const char* profileName);
    ~CVexa95AppBase() override;

    // The settings file's name in the program folder, and its path.
    virtual std::string GetIniFileName() const = 0;
    std::string EnvironmentFilePath() const;

    // Services, in the order of the service table that the builds override.
    // 0 with fewer than two names, else the chosen index or -1 for Cancel.
    int ChooseCondition(const std::vector<std::string>& names, const std::string& title) override;
    virtual void RunAlarmHistory();
    virtual void RunMessageHistory();
    virtual BOOL RunPresetMessageDialog(std::vector<std::string>& texts);
    virtual BOOL EnterFreeMessage();
    virtual void InitAlarmLevelOrder();
    virtual BOOL GetChannelAlarm(int channel, COLORREF* colour, int level);
    int GetChannelAlarmLevel(int channel, COLORREF* colour = nullptr, short* kind = nullptr) override;
    // Messages of a long operation; 1 when the program is to end (shut-down done).
    virtual int PumpPendingMessages();
    virtual void ClearClipFolder();
    virtual BOOL IsReferencedByLayout(const std::string& text);
    int FindChannelInList(const std::string& name, const std::vector<int>& channels,
        const CConditionInfoAll* condition = nullptr) override;
    int FindChannelByName(const std::string& name, int start, const CConditionInfoAll* condition = nullptr) override;
    BOOL IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded) override;
    virtual void ReplaceTagsInExpressions(const CConditionInfoAll* condition, std::vector<std::string>& lines);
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
    BOOL GetLevelColors(const CLevelInfo& levels, COLORREF& colour, COLORREF* colour2) const override;
    BOOL GetLevelColor(const CLevelInfo& levels, LEVEL_INFO& result) const override;
    template <class Levels> void GetLevelText(std::string& text, const Levels& levels) const
    {
        m_alarmLevelServices.GetLevelText(text, levels);
    }
    // The caller runs the dialog modally and deletes it; null when it cannot be made.
    CLevelSetDlg* CreateLevelSetDialog(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent) override;
    CLevelListDlg* CreateLevelListDialog(CLevelInfo& levels, UINT flags, win::CWnd* parent) override;
    virtual void SetPresetMessages(const std::vector<std::string>& texts);
    void ClearPresetMessages() override;
    virtual BOOL SyncMessageHistory(std::unique_ptr<CHisMsgDat>& record);
    virtual BOOL AddPresetMessage(int n);
    virtual void SetPresetMessage(int index, const std::string& text);
    virtual BOOL TakeRemoteMessage();
    virtual BOOL LoadLastValueFile();
    virtual BOOL HasLastValueFile() const { return m_lastValueFileName.empty() ? FALSE : TRUE; }
    // The data file whose records the previous-value display shows.
    virtual void SetLastValueFileName(const std::string& path) { m_lastValueFileName = path; }
    virtual BOOL ListLayoutPictures(const std::string& path, std::vector<std::string>& names);
    virtual int ListAlarmFiles(std::vector<std::string>& files);
    virtual int ListDataFileAlarmFiles(const std::vector<std::string>& dataFiles, std::vector<std::string>& files);
    virtual BOOL ReadAlarmFile(const std::string& path, std::vector<std::vector<std::string>>& rows);
    virtual BOOL ParseAlarmLine(const std::string& line, std::vector<std::string>& row);
    void ApplyMainWindowPlacement() override;
    void ApplyViewWindowPlacement() override;
    std::string FormatColumns(
        const CDispChannelInfo& channel, int labelWidth, int titleWidth, int tagWidth, bool alwaysTag) override;
    BOOL MeasureChannelLabels(
        const CConditionInfoAll* condition, int& numberWidth, int& titleWidth, int& tagWidth) override;
    virtual BOOL GetRecordedChannelWidths(CZmDataFile* file, ChannelColumnWidths& widths);
    virtual BOOL GetConditionChannelWidths(const CConditionInfoAll* condition, ChannelColumnWidths& widths);
    virtual void FillRecordedChannelCombo(CZmDataFile* file, win::CComboBox* combo, bool calculationOff);
    virtual void FillRecordedChannelListBox(CZmDataFile* file, win::CListBox* list, bool calculationOff);
    void FillChannelCombo(const CConditionInfoAll* condition, win::CComboBox* combo, bool calculationOff) override;
    void FillChannelListBox(const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff) override;
    // The text conversion's data-file choice and its output hook (empty here).
    BOOL ChooseDataFileForText(std::string& path) override;
    void OnTextOutputOpened(const std::string& path, win::File& file) override;
    virtual BOOL RunFileSelection(std::string& path);
    virtual std::string GetExtraVersionText() const { return std::string(); }
    // The system-information catalogues, built once at start-up, and the
    // texts of their items.
    virtual void BuildSystemInfoTables();
    const std::vector<SYSINFO_ITEM>& GetSystemInfoItems(BOOL startupPage) const override;
    int GetSystemInfoTypeIndex(int type) const override;
    virtual BOOL FormatSystemInfo(int type, int format, std::string& text);
    const CSystemInfoServices& SystemInfoServices() const { return m_systemInfo; }
    virtual std::string GetWindowTitle() const;
    std::string GetProgramTitle() const override;
    virtual std::string GetMeasureProgramName() const { return "ZmoMeasure"; }
    virtual std::string GetViewerProgramName() const { return "ZmoViewer"; }
    virtual std::string GetMonitorProgramName() const { return "ZmoMonitor"; }
    virtual std::string GetServerProgramName() const { return "ZmoServer"; }
    virtual BOOL SendToWindow(
        const std::string& className, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);
    virtual BOOL PostToWindow(
        const std::string& className, UINT message, WPARAM wParam, LPARAM lParam, BOOL* posted = nullptr);
    void EnumProgramWindows(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL IsBlockedInMonitorMode(const EventCommandInfo*) const override { return FALSE; }
    // Without a measurement there is no recording to start or stop.
    BOOL IsRecordCommandAllowed(const EventCommandInfo*) const override { return TRUE; }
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
    virtual BOOL EditConstants(CConditionInfoAll* condition, std::string* text);
    std::string GetDefaultRefrigerant() const override { return "R134A"; }
    // A new calculator for the caller.
    virtual std::unique_ptr<CCalc> CreateCalc();
    virtual std::string MakeDateFolderName(int splitType, INT64 time) const;
    virtual int GetDateFolderMode() const { return m_dateFolderMode; }
    virtual std::string GetRefpropVersionText() const;
    virtual win::CSingleDocTemplate* CreateDocTemplate();
    virtual void InstallObjectFactory();
    win::CWnd* GetMainWindow() const override { return m_pMainWnd; }
    virtual win::CView* GetMainView() const;
    // The work of an idle pass and of a long operation's message pump.
    virtual void IdleWork() { }
    // An open-file dialog for data files in the data folder; TRUE with the chosen path.
    virtual BOOL ChooseDataFile(std::string& path, UINT titleId);
    // Null keeps the layout's name; its kind of file stays.
    BOOL SaveCurrentLayout(const char* name) override;
    BOOL EditMessage(int index) override;
    virtual void GetFileListHeader(CListCtrlEx& list);
    virtual void GetFileListRow(
        const std::vector<CZmdTbl2Data>& entries, std::vector<CFileSelectV4Data>& rows, int* sortColumn = nullptr);

    BOOL IsMeasuring() const override { return m_measuring ? TRUE : FALSE; }
    void SetMeasuring(BOOL measuring) override { m_measuring = measuring != FALSE; }

    // The commands the application handles itself, reached when the main frame
    // does not handle them; TRUE when handled.
    BOOL OnAppCommand(UINT id) override;
    virtual BOOL IsAppCommandEnabled(UINT id) const;
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;
    // Command 57601: a chosen data file becomes the document.
    virtual void OnFileOpen();
    // Command 32877: asks for the password, or ends administrator mode at once.
    void OnAdminMode();
    BOOL OnUpdateAdminMode() const;
    // Command 32849: the function-key dialog, behind the operator lock.
    void OnFunctionKeySetting();
    // The terminal the program runs in becomes the debug console, once;
    // DebugPrint and the drivers' traces go there.
    void OpenDebugConsole();
    BOOL IsDebugConsoleOpen() const { return m_debugConsole ? TRUE : FALSE; }

    const std::string& GetProgramFolder() const { return m_programFolder; }
    // The class the main frame registers under.
    const std::string& GetWindowClassName() const override { return m_windowClassName; }
    const std::string& GetFileVersionText() const { return m_fileVersion; }
    UINT GetOptionBits() const override { return m_optionBits; }
    COLORREF GetPageBackColor() const override;
    BOOL IsBackPrintColor() const override;

    CEnvironmentSettings& Settings() override { return *m_settings; }
    CRegistryProfile& Profile() override { return *m_profile; }
    // The framework's profile is the registry profile.
    std::string GetProfileString(
        const std::string& section, const std::string& entry, const std::string& def = std::string()) override;
    BOOL WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override;
    COperatorLock& OperatorLock() { return *m_operatorLock; }
    const std::vector<EventCommandInfo>& EventCommandsA() const override { return m_eventCommandsA; }
    const std::vector<EventCommandInfo>& EventCommandsB() const override { return m_eventCommandsB; }
    CChannelServices& ChannelServices() { return *m_channelServices; }
    CAlarmLevelServices& AlarmLevelServices() { return m_alarmLevelServices; }
    CMessageServices& MessageServices() { return *m_messageServices; }
    CLayoutFileServices& LayoutFileServices() { return *m_layoutFileServices; }
    CAlarmLogServices& AlarmLogServices() { return *m_alarmLogServices; }

    // The model objects, null before start-up made them and after shut-down.
    CConditionInfoAll* GetCurrentCondition() override { return m_condition.get(); }
    CConditionInfoAll* GetLastValueCondition() { return m_lastValueCondition.get(); }
    // Only the measurement program keeps an alarm table.
    CAlarmInfo* GetAlarmTable() override { return nullptr; }
    BOOL IsViewerProgram() const override { return FALSE; }
    void SetSectionStartCopy(INT64 record) override { m_sectionStart = record; }
    void SetSectionEndCopy(INT64 record) override { m_sectionEnd = record; }
    INT64 GetSectionStartCopy() const override { return m_sectionStart; }
    INT64 GetSectionEndCopy() const override { return m_sectionEnd; }
    CDataMem* GetDataStore() override { return m_dataStore.get(); }
    CDataMem* GetLastValueStore() override { return m_lastValueStore.get(); }
    CGraphLayout* GetCurrentLayout() override { return m_layout.get(); }
    CGraphLayout* GetBootLayout() override { return m_bootLayout.get(); }
    CGetBuffer& DisplayScan() { return *m_displayScan; }
    CZmdTbl2Proc* GetCatalogueProcessor() { return m_catalogue.get(); }
    // Serves the server program's catalogue requests; it runs only when the server was found.
    CZmdTbl2CltReqThread& CatalogueWorker() override { return *m_catalogueWorker; }

    BOOL IsMonitorInstance() const override { return FALSE; }
    BOOL IsStartupPage() const override { return m_startupPage ? TRUE : FALSE; }
    void SetStartupPage(BOOL shown) { m_startupPage = shown != FALSE; }
    BOOL IsLoadingBootLayout() const override { return m_loadingBootLayout ? TRUE : FALSE; }
    void SetLoadingBootLayout(BOOL loading) { m_loadingBootLayout = loading != FALSE; }
    // The page view's edit mode and a printout's drawing.
    BOOL IsLayoutChangeMode() const override { return m_layoutChangeMode ? TRUE : FALSE; }
    void SetLayoutChangeMode(BOOL on) override { m_layoutChangeMode = on != FALSE; }
    BOOL IsDrawingSuspended() const { return m_drawingSuspended ? TRUE : FALSE; }
    void SetDrawingSuspended(BOOL on) { m_drawingSuspended = on != FALSE; }

    // What the main frame asks of the application (CFrameHost).
    CFrameRuntimeFlags& RuntimeFlags() override { return m_runtimeFlags; }
    BOOL HasOperatorPassword() const override;
    BOOL IsAdminModeActive() const override;
    std::vector<std::string> GetPresetMessages() const override;
    std::string GetProductName() const override { return kProductTitle; }
    BOOL FormatTimeByType(int type, int format, std::string& text) override;
    // Without instruments nothing waits for a first scan.
    BOOL IsWaitingForFirstData() const override { return FALSE; }
    void StartAcquisitionNow() override { }
    BOOL IsRestartPending() const override { return FALSE; }
    CGetBuffer* GetCurrentRecord() override { return m_displayScan.get(); }
    BOOL LoadPreviewCondition(const std::string&) override { return FALSE; }

    std::string GetDataFilePath() const override { return m_dataFilePath; }
    virtual void SetDataFilePath(const std::string& path) { m_dataFilePath = path; }

    BYTE m_debugConsole = 0;

protected:
    // The model objects both programs have: the two layouts of the file type,
    // the condition sets, the data stores and the catalogue, with the services
    // wired to them.
    void CreateSharedModelObjects(int layoutFileType);
    // The services let go of them and they are deleted in their order.
    void DeleteSharedModelObjects();
    // The start-up steps of the process both programs take: the "Clip" folder,
    // the pointer hook, the image encoders, the time zone and the version text.
    void PrepareProcess();
    // The build's document template, the shell command the command line asked
    // for (a new document or the named file) and the main window that takes
    // dropped files and the title; FALSE when no main window results.
    BOOL OpenMainWindowFor(win::CCommandLineInfo& info);
    // The boot layout on the main view, loaded by the build's boot layout
    // name, and the views told that start-up is done.
    void ShowBootLayout();
    void ApplyPlacement(RECT& rect, int& maximised);
    // The programs' object factory: the shape objects registered, and every
    // type made by its name; a program registers its other types first.
    void InstallTypeNameFactory();
    // The function-key dialog of the program, run modally.
    virtual void RunFunctionKeyDialog();
    // What a measurement adds to the system-information texts; nothing here.
    virtual void FillMeasurementInputs(SystemInfoInputs&) const { }

    std::vector<EventCommandInfo>& EventCommandListA() { return m_eventCommandsA; }
    std::vector<EventCommandInfo>& EventCommandListB() { return m_eventCommandsB; }
    void SetOptionBits(UINT bits) { m_optionBits |= bits; }
    void SetWindowClassName(const std::string& name) { m_windowClassName = name; }
    void ClearImageEncoders() { m_imageEncoders.clear(); }

    std::string m_programFolder;
    // Read by the old-file deletion worker too.
    std::atomic<bool> m_measuring { false };
    std::unique_ptr<CEnvironmentSettings> m_settings;
    std::unique_ptr<CRegistryProfile> m_profile;
    std::unique_ptr<COperatorLock> m_operatorLock;
    std::unique_ptr<CDataMem> m_dataStore;
    std::unique_ptr<CConditionInfoAll> m_condition;
    std::unique_ptr<CDataMem> m_lastValueStore;
    std::unique_ptr<CConditionInfoAll> m_lastValueCondition;
    std::unique_ptr<CGraphLayout> m_bootLayout;
    std::unique_ptr<CGraphLayout> m_layout;
    std::unique_ptr<CZmdTbl2Proc> m_catalogue;
    std::unique_ptr<CZmdTbl2CltReqThread> m_catalogueWorker;
    std::unique_ptr<CGetBuffer> m_displayScan;
    std::unique_ptr<CMessageServices> m_messageServices;
    std::unique_ptr<CLayoutFileServices> m_layoutFileServices;
    std::unique_ptr<CAlarmLogServices> m_alarmLogServices;
    std::unique_ptr<CChannelServices> m_channelServices;
    std::unique_ptr<CDataListServices> m_dataListServices;
    CAlarmLevelServices m_alarmLevelServices;
    CSystemInfoServices m_systemInfo;

private:
    std::string m_windowClassName;
    std::string m_fileVersion;
    std::vector<std::string> m_imageEncoders;
    UINT m_optionBits = 0;
    INT64 m_sectionStart = -1;
    INT64 m_sectionEnd = -1;
    bool m_startupPage = false;
    bool m_loadingBootLayout = false;
    bool m_layoutChangeMode = false;
    bool m_drawingSuspended = false;
    int m_dateFolderMode = 0;
    std::vector<EventCommandInfo> m_eventCommandsA;
    std::vector<EventCommandInfo> m_eventCommandsB;
    std::string m_dataFilePath;
    std::string m_lastValueFileName;
    CFrameRuntimeFlags m_runtimeFlags;
    // A4 landscape in 0.1 mm until the view prints.
    RECT m_printArea { 0, 0, 2970, 2100 };
    RECT m_printPageRect {};
    int m_printFitMode = 0;
    SIZE m_defaultPageSize { 800, 600 };
};

// The program's application object (null before it is made).
CVexa95AppBase* GetApp();
