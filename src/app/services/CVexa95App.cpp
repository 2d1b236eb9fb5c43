#include "app/services/CVexa95App.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CDeviceTypeTable.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/CZmdTbl2CltReqThread.h"
#include "acquisition/files/CZmdTbl2Proc.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CCommandLineSwitches.h"
#include "app/CEnvironmentSettings.h"
#include "app/CInstanceLock.h"
#include "app/COperatorLock.h"
#include "app/CPasswordSetDlg.h"
#include "app/CRegistryProfile.h"
#include "app/CSharedMemoryBlock.h"
#include "app/EventCommandInfo.h"
#include "app/EventCommandTable.h"
#include "app/PasswordQuestion.h"
#include "app/SharedMemoryLayout.h"
#include "app/shared/CAlarmLogServices.h"
#include "app/services/CChannelListServices.h"
#include "app/shared/CChannelServices.h"
#include "app/shared/CDataListServices.h"
#include "app/shared/CLayoutFileServices.h"
#include "app/shared/CMessageServices.h"
#include "core/IniFile.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CGraphLayout.h"
#include "win/ipc/NamedMutex.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/system/MessageBeep.h"
#include "win/system/Sound.h"

#include <ctime>

namespace {

constexpr int kRecordStartCommand = 32883;
constexpr int kRecordStopCommand = 32884;
constexpr int kExpressionChangeCommand = 32848;
constexpr UINT kSetVariableMessage = 0x83F2;
constexpr UINT kMessageEntryMessage = 0x83F9;
constexpr UINT kHistoryReplacedMessage = 0x83FB;
constexpr UINT kHistoryChangedMessage = 0x83FC;

} // namespace

CVexa95App::CVexa95App()
    : CVexa95AppBase(kProfileName)
    , m_deviceTypes(std::make_unique<CDeviceTypeTable>())
    , m_switches(std::make_unique<CCommandLineSwitches>(std::vector<std::string> {}))
    , m_instanceLock(std::make_unique<CInstanceLock>())
    , m_sharedMemory(std::make_unique<CSharedMemoryBlock>())
    , m_channelListServices(std::make_unique<CChannelListServices>())
{
    SetWindowClassName(kBaseWindowClassName);
    // The driver factories reach the application's table.
    m_previousDeviceTypes = SetDeviceTypeTable(m_deviceTypes.get());
    InstallMessageNotifications();
}

CVexa95App::~CVexa95App()
{
    // Without an exit the frames are still open, and an engine walks the
    // device list while it stops.
    CloseDocumentTemplates();
    SetDeviceTypeTable(m_previousDeviceTypes);
}

CVexa95App* GetMeasurementApp()
{
    return dynamic_cast<CVexa95App*>(win::AfxGetApp());
}

// A new message tells the monitor instance, the server program (through the
// shared block) and the own main window.
void CVexa95App::InstallMessageNotifications()
{
    CMessageServices::Notifications notifications;
    notifications.HistoryReplaced = [this] { EnumProgramWindows(kHistoryReplacedMessage, 0, 0); };
    notifications.MessageAddedToSharedBlock = [this] {
        if (m_sharedMemory->IsMapped())
            m_sharedMemory->AddStatusBits(kSharedStatusMessageHistory);
    };
    notifications.HistoryChanged = [this] {
        if (m_pMainWnd != nullptr)
            m_pMainWnd->PostMessage(kHistoryChangedMessage, 0, 0);
    };
    m_messageServices->SetNotifications(std::move(notifications));
}

std::string CVexa95App::MakeDataFileName(INT64 time) const
{
    return m_settings->MakeDataFileName(time);
}

void CVexa95App::InitSamplingStartDefaults(SAMPLING_START_INFO& info)
{
    ::InitSamplingStartDefaults(info);
}

bool CVexa95App::IsAlarmBeepOff() const
{
    return m_settings->AlarmBeepNone != 0;
}

bool CVexa95App::HasAlarmSoundFile() const
{
    return !m_settings->SoundFileName.empty();
}

CV4Logger* CVexa95App::CreateDeviceDriver(int kind) const
{
    return m_deviceTypes->CreateDriver(kind);
}

void CVexa95App::OnPasswordSetting()
{
    CPasswordSetDlg dialog(*m_operatorLock);
    if (dialog.DoModal() != IDOK)
        return;
    if (m_sharedMemory->IsMapped())
        m_sharedMemory->SetOperatorPassword(m_operatorLock->GetPassword());
}

void CVexa95App::ReadSwitches(const std::vector<std::string>& arguments)
{
    *m_switches = CCommandLineSwitches(arguments);
    m_instanceNumber = m_switches->InstanceNumber;
    m_secondMonitor = m_switches->SecondMonitor;
    if (m_switches->EngineMode)
        m_engineMode = 1;
    if (m_switches->Trace)
        m_trace = 1;
}

std::string CVexa95App::MonitorFilePath() const
{
    return CEnvironmentSettings::MonitorFilePath(EnvironmentFilePath());
}

std::string CVexa95App::GetIniFileName() const
{
    return FormatText("%s.ini", GetMeasureProgramName().c_str());
}

void CVexa95App::SetMonitorInstance(BOOL monitor)
{
    m_monitorInstance = monitor != FALSE;
    m_settings->SetMonitorInstance(monitor);
    m_messageServices->SetMonitorInstance(m_monitorInstance);
}

void CVexa95App::LoadSettings()
{
    m_settings->LoadSettings(EnvironmentFilePath(), *m_profile, [this](IniFile& ini) { OnLoadSettings(ini); });
    m_operatorLock->SetPassword(m_settings->OperatorPassword);
    m_operatorLock->SetTimeOutMinutes(m_settings->AdminTimeOut);
}

void CVexa95App::SaveSettings()
{
    m_settings->OperatorPassword = m_operatorLock->GetPassword();
    m_settings->AdminTimeOut = m_operatorLock->GetTimeOutMinutes();
    m_settings->SaveSettings(EnvironmentFilePath(), *m_profile, [this](IniFile& ini) { OnSaveSettings(ini); });
}

void CVexa95App::LoadViewRect()
{
    m_settings->LoadViewRect(MonitorFilePath(), [this](IniFile& ini) { OnLoadViewRect(ini); });
}

void CVexa95App::SaveViewRect()
{
    m_settings->SaveViewRect(MonitorFilePath(), [this](IniFile& ini) { OnSaveViewRect(ini); });
}

void CVexa95App::OnLoadSettings(IniFile&) { }
void CVexa95App::OnSaveSettings(IniFile&) { }
void CVexa95App::OnLoadViewRect(IniFile&) { }
void CVexa95App::OnSaveViewRect(IniFile&) { }

CAllLogger* CVexa95App::CreateLoggerList()
{
    return new (std::nothrow) CAllLogger;
}

CV4Logger* CVexa95App::CreateLogger(int kind)
{
    if (const std::string* text = GetUnboundLibraryText(kind)) {
        ShowMessageBox(GetMainWindow(), *text, GetAppName(), MB_OK | MB_ICONSTOP);
        WriteLog("測定器を作成できません [%d]\n", kind);
        return nullptr;
    }
    return m_deviceTypes->CreateDriver(kind);
}

BOOL CVexa95App::ValidateCondition(CConditionInfoAll*, CAllLogger*)
{
    return TRUE;
}

BOOL CVexa95App::InitConditionLoggers(CConditionInfoAll* condition, CAllLogger* loggers)
{
    condition->EnsureCondition();
    if (condition->GetCondition() == nullptr)
        return FALSE;
    CConditionInfo& info = *condition->GetCondition();
    const int defaultKind = m_deviceTypes->KindAt(0);
    if (info.RecorderType.empty()) {
        info.RecorderType.push_back(defaultKind);
        info.RecorderChannelMax.push_back(0);
        info.RecorderMax = 1;
    }
    for (int& kind : info.RecorderType) {
        // A family without its library names its failure instead of
        // standing in for another family.
        const bool unbound = GetUnboundLibraryText(kind) != nullptr;
        if (!unbound && !m_deviceTypes->IsDeviceTypeRegistered(kind))
            kind = defaultKind;
        if (CV4Logger* driver = CreateLogger(kind))
            loggers->AddLogger(driver);
        else if (unbound)
            return FALSE;
        else
            WriteLog("測定器を作成できません [%d]\n", kind);
    }
    loggers->LoadLoggerFiles(condition->GetFolder(), info.Title);
    return TRUE;
}

int CVexa95App::PlayAlarmSound()
{
    if (m_monitorInstance)
        return -1;
    if (IsAlarmBeepOff())
        return 0;
    if (!HasAlarmSoundFile()) {
        win::MessageBeep(MB_ICONEXCLAMATION);
        return 2;
    }
    win::PlaySound(m_settings->SoundFileName.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP);
    return 1;
}

void CVexa95App::StopSoundFile()
{
    win::PlaySound(nullptr, nullptr, 0);
}

bool CVexa95App::SetTimer(win::CWnd* window, UINT id, UINT period)
{
    return window != nullptr && window->SetTimer(id, period) != 0;
}

void CVexa95App::KillTimer(win::CWnd* window, UINT id)
{
    if (window != nullptr)
        window->KillTimer(id);
}

const std::vector<int>& CVexa95App::GetAlarmLevelOrder() const
{
    return m_alarmLevelServices.GetAlarmLevelOrder();
}

void CVexa95App::RaiseAlarmLatch(int channel, int level)
{
    m_alarmLevelServices.RaiseAlarmLatch(channel, level);
}

void CVexa95App::ClearAlarmLatch()
{
    m_alarmLevelServices.ClearAlarmLatch();
}

bool CVexa95App::IsMonitorMode() const
{
    return m_settings->SamplingStart.MonitorOnly != 0;
}

int CVexa95App::GetInstrumentCount() const
{
    return m_deviceList ? m_deviceList->GetCount() : 0;
}

void CVexa95App::RequestDigitalOutput(int instrument, const std::string& relay, int value)
{
    if (m_engine != nullptr)
        m_engine->QueueDoWrite(instrument, relay, value != 0);
}

void CVexa95App::RequestAlarmAcknowledge()
{
    if (m_engine != nullptr)
        m_engine->RequestAlarmAck();
}

std::string CVexa95App::GetProgramTitle() const
{
    std::string title = CVexa95AppBase::GetProgramTitle();
    if (m_instanceNumber > 0)
        title = FormatText("%s%d", kProductTitle, m_instanceNumber);
    if (m_monitorInstance)
        title = FormatText("%s %s", title.c_str(), "(モニター)");
    return title;
}

BOOL CVexa95App::IsServerRunning() const
{
    std::string name = "ZM4.1_ServerDuplicationMutex";
    if (m_instanceNumber > 0)
        name = FormatText("%s%d", name.c_str(), m_instanceNumber);
    win::CNamedMutex mutex;
    return mutex.Open(name);
}

void CVexa95App::BuildEventCommandTable()
{
    ::BuildEventCommandTable(EventCommandListA(), EventCommandListB(), [this](int kind) { return m_deviceTypes->IsDeviceTypeRegistered(kind); });
}

BOOL CVexa95App::IsBlockedInMonitorMode(const EventCommandInfo* entry) const
{
    if (entry == nullptr || !m_monitorInstance)
        return FALSE;
    if (entry->Message == WM_COMMAND)
        return entry->Command == kExpressionChangeCommand ? TRUE : FALSE;
    return entry->Message == kSetVariableMessage || entry->Message == kMessageEntryMessage ? TRUE : FALSE;
}

BOOL CVexa95App::IsRecordCommandAllowed(const EventCommandInfo* entry) const
{
    if (entry == nullptr || entry->Message != WM_COMMAND)
        return TRUE;
    if (entry->Command != kRecordStartCommand && entry->Command != kRecordStopCommand)
        return TRUE;
    if (m_monitorInstance || !m_measuring)
        return FALSE;
    const bool monitorOnly = m_settings->SamplingStart.MonitorOnly != 0;
    return entry->Command == kRecordStartCommand ? (monitorOnly ? TRUE : FALSE) : (monitorOnly ? FALSE : TRUE);
}

void CVexa95App::RegisterDeviceType(int kind, const std::string& name, DeviceDriverFactory factory)
{
    m_deviceTypes->Register(kind, name, factory);
}

void CVexa95App::RegisterVendorLibrary(int kind, const VendorLibraryHook& hook)
{
    m_vendorLibraries.emplace_back(kind, hook);
}

BOOL CVexa95App::IsDeviceTypeRegistered(int kind) const
{
    return m_deviceTypes->IsDeviceTypeRegistered(kind) ? TRUE : FALSE;
}

const std::string* CVexa95App::GetUnboundLibraryText(int kind) const
{
    for (const auto& [unbound, text] : m_unboundLibraries)
        if (unbound == kind)
            return &text;
    return nullptr;
}

BOOL CVexa95App::HasDeviceFactory(int kind) const
{
    const DEVICE_TYPE_INFO* row = m_deviceTypes->Find(kind);
    return row != nullptr && row->Factory != nullptr ? TRUE : FALSE;
}

int CVexa95App::GetDeviceTypeIndex(int kind) const
{
    return m_deviceTypes->IndexOf(kind);
}
