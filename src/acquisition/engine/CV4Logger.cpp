#include "acquisition/engine/CV4Logger.h"

#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <iterator>

namespace {

// The identity prefix of each kind; kinds without one keep an empty ID.
const char* LoggerIDFormat(int kind)
{
    switch (kind) {
    case DeviceKind::Darwin:
        return "DA%02d";
    case DeviceKind::M3:
        return "M3%02d";
    case DeviceKind::Mx100:
        return "MX%02d";
    case DeviceKind::Mw100:
        return "MW%02d";
    case DeviceKind::Melsec:
        return "MEL%02d";
    case DeviceKind::Wt:
        return "WT%02d";
    case DeviceKind::Dx:
        return "DX%02d";
    case DeviceKind::Wt2000:
        return "WT2000%02d";
    case DeviceKind::Ut:
        return "UT%02d";
    case DeviceKind::MpPlc:
        return "YA%02d";
    case DeviceKind::SmartDaqOld:
    case DeviceKind::SmartDaq:
        return "SM%02d";
    default:
        return nullptr;
    }
}

} // namespace

CV4Logger::CV4Logger() = default;

CV4Logger::~CV4Logger() = default;

void CV4Logger::CopyFrom(const CV4Logger& other)
{
    if (&other == this)
        return;
    LoggerID = other.LoggerID;
    SettingsPath = other.SettingsPath;
    EntryNo = other.EntryNo;
    LoggerType = other.LoggerType;
    ChannelMax = other.ChannelMax;
    CalcChannelMax = other.CalcChannelMax;
    ComChannelMax = other.ComChannelMax;
    ModuleMax = other.ModuleMax;
    IPAddress = other.IPAddress;
    GpibBoardNo = other.GpibBoardNo;
    SubnetMask = other.SubnetMask;
    Gateway = other.Gateway;
    Port = other.Port;
    Interval = other.Interval;
    Enable = other.Enable;
    Comment = other.Comment;
    CalcEnable = other.CalcEnable;
    ComEnable = other.ComEnable;
    OwnerList = other.OwnerList;
    FamilySetting = other.FamilySetting;
    LatestOnly = other.LatestOnly;
    std::copy(std::begin(other.SequenceChannel), std::end(other.SequenceChannel), std::begin(SequenceChannel));
}

void CV4Logger::SetCommSettings(const CCommSettings&) { }

void CV4Logger::GetCommSettings(CCommSettings&) { }

bool CV4Logger::Open()
{
    return false;
}

bool CV4Logger::IsConnected()
{
    return Connected != 0;
}

bool CV4Logger::IsEnabled()
{
    return Enable != 0;
}

void CV4Logger::SetEnabled(bool enabled)
{
    Enable = enabled ? 1 : 0;
}

int CV4Logger::QueryUnit(int, int)
{
    return 0;
}

int CV4Logger::QueryUnitEx(int, int, int)
{
    return 0;
}

void CV4Logger::Close() { }

void CV4Logger::WakeReader() { }

void CV4Logger::SetOwnerList(CAllLogger* list)
{
    OwnerList = list;
}

CAllLogger* CV4Logger::GetOwnerList()
{
    return OwnerList;
}

bool CV4Logger::ShowSettingsDialog(int, int)
{
    return false;
}

void CV4Logger::SetEntryNo(int entryNo)
{
    EntryNo = entryNo;
}

int CV4Logger::GetEntryNo()
{
    return EntryNo;
}

std::string CV4Logger::GetModelName()
{
    return ModelName;
}

void CV4Logger::SetLoggerType(int kind)
{
    LoggerType = kind;
}

int CV4Logger::GetLoggerType()
{
    return LoggerType;
}

void CV4Logger::LoadSettings()
{
    const std::string section = kBasicSection;
    LoggerID = Settings.GetString(section, "LoggerID", "");
    IPAddress = Settings.GetString(section, "IPAddress", "192.168.1.1");
    SubnetMask = Settings.GetString(section, "SubnetMask", "255.255.255.0");
    Gateway = Settings.GetString(section, "Gateway", "0.0.0.0");
    Enable = Settings.GetInt(section, "Enable", 1) != 0 ? 1 : 0;
    Port = Settings.GetInt(section, "Port", 0);
    GpibBoardNo = Settings.GetInt(section, "GpibBoardNo", 0);
    EntryNo = Settings.GetInt(section, "EntryNo", 0);
    LoggerType = Settings.GetInt(section, "LoggerType", 0);
    ChannelMax = Settings.GetInt(section, "ChannelMax", 0);
    CalcChannelMax = Settings.GetInt(section, "CalcChannelMax", 0);
    ComChannelMax = Settings.GetInt(section, "ComChannelMax", 0);
    ModuleMax = Settings.GetInt(section, "ModuleMax", 0);
    Interval = Settings.GetInt(section, "Interval", 1000);
    Comment = Settings.GetString(section, "Comment", "");
    CalcEnable = Settings.GetInt(section, "CalcEnable", 0);
    ComEnable = Settings.GetInt(section, "ComEnable", 0);
    Settings.GetShortArray(section, "SequenceChannel", SequenceChannel, kStoredSequenceChannels);
    if (LoggerID.empty())
        MakeDefaultLoggerID();
}

void CV4Logger::MakeDefaultLoggerID()
{
    if (const char* format = LoggerIDFormat(LoggerType))
        LoggerID = FormatText(format, EntryNo + 1);
}

void CV4Logger::SaveSettings()
{
    const std::string section = kBasicSection;
    Settings.SetString(section, "LoggerID", LoggerID);
    Settings.SetString(section, "IPAddress", IPAddress);
    Settings.SetString(section, "SubnetMask", SubnetMask);
    Settings.SetString(section, "Gateway", Gateway);
    Settings.SetInt(section, "Enable", Enable);
    Settings.SetInt(section, "Port", Port);
    Settings.SetInt(section, "GpibBoardNo", GpibBoardNo);
    Settings.SetInt(section, "EntryNo", EntryNo);
    Settings.SetInt(section, "LoggerType", LoggerType);
    Settings.SetInt(section, "ChannelMax", ChannelMax);
    Settings.SetInt(section, "CalcChannelMax", CalcChannelMax);
    Settings.SetInt(section, "ComChannelMax", ComChannelMax);
    Settings.SetInt(section, "ModuleMax", ModuleMax);
    Settings.SetInt(section, "Interval", Interval);
    Settings.SetString(section, "Comment", Comment);
    Settings.SetInt(section, "CalcEnable", CalcEnable);
    Settings.SetInt(section, "ComEnable", ComEnable);
    Settings.SetShortArray(section, "SequenceChannel", SequenceChannel, kStoredSequenceChannels);
}

bool CV4Logger::LoadSettingsFromFile(const std::string& path)
{
    SettingsPath = path;
    // A file that cannot be read leaves the settings as they are: reading an
    // empty store would turn every setting, the device kind included, into
    // its default.
    const bool read = Settings.Load(path) != FALSE;
    if (read)
        LoadSettings();
    Settings.Clear();
    return read;
}

bool CV4Logger::SaveSettingsToFile(const std::string& path)
{
    if (!path.empty())
        SettingsPath = path;
    Settings.Clear();
    SaveSettings();
    // The store logs a file that cannot be written; the caller learns it here.
    const bool written = Settings.SaveAndClear(SettingsPath, TRUE) != FALSE;
    Settings.Clear();
    return written;
}

int CV4Logger::SendInit(int)
{
    return 0;
}

void CV4Logger::SetModuleIntervals(int) { }

int CV4Logger::GetMinimumInterval()
{
    return Interval;
}

int CV4Logger::GetChannelKind(int)
{
    return 0;
}

void CV4Logger::SetInterval(int milliseconds)
{
    Interval = milliseconds;
}

bool CV4Logger::PrepareMeasurement()
{
    return true;
}

int CV4Logger::StartFifo()
{
    return 0;
}

int CV4Logger::StopFifo()
{
    return 0;
}

bool CV4Logger::SendRangeInfo(int)
{
    return true;
}

bool CV4Logger::ReceiveRangeInfo(int)
{
    return true;
}

int CV4Logger::PopSample(LOGGER_SAMPLE&)
{
    return 0;
}

int CV4Logger::ReadSample(LOGGER_SAMPLE&)
{
    return 0;
}

int CV4Logger::CheckChannels(int*)
{
    return GetChannelMax();
}

void CV4Logger::SetClock(int, int) { }

void CV4Logger::ExecuteClockRequest() { }

int CV4Logger::FetchFifo()
{
    return 0;
}

std::string CV4Logger::GetChannelMode(int)
{
    return std::string();
}

std::string CV4Logger::GetChannelRange(int)
{
    return std::string();
}

double CV4Logger::GetChannelRangeMax(int)
{
    return 0.0;
}

double CV4Logger::GetChannelRangeMin(int)
{
    return 0.0;
}

int CV4Logger::GetChannelRangeDecimals(int)
{
    return 0;
}

int CV4Logger::GetChannelDisplayDecimals(int channel)
{
    return GetChannelRangeDecimals(channel);
}

bool CV4Logger::IsChannelScaled(int)
{
    return false;
}

int CV4Logger::GetChannelScaleMode(int)
{
    return 0;
}

double CV4Logger::GetChannelScaleMax(int)
{
    return 0.0;
}

double CV4Logger::GetChannelScaleMin(int)
{
    return 0.0;
}

int CV4Logger::GetChannelScaleDecimals(int)
{
    return 0;
}

int CV4Logger::GetChannelScaleDisplayDecimals(int channel)
{
    return GetChannelScaleDecimals(channel);
}

std::string CV4Logger::GetChannelUnit(int)
{
    return std::string();
}

void CV4Logger::SetChannelAlarmType(int, int, int) { }

int CV4Logger::GetChannelAlarmType(int, int)
{
    return 0;
}

void CV4Logger::SetChannelAlarmValueRaw(int, int, int) { }

int CV4Logger::GetChannelAlarmValueRaw(int, int)
{
    return 0;
}

void CV4Logger::SetChannelAlarmValue(int, int, double) { }

double CV4Logger::GetChannelAlarmValue(int, int)
{
    return 0.0;
}

void CV4Logger::SetChannelAlarmHystRaw(int, int, int) { }

int CV4Logger::GetChannelAlarmHystRaw(int, int)
{
    return 0;
}

void CV4Logger::SetChannelAlarmHysteresis(int, int, double) { }

double CV4Logger::GetChannelAlarmHysteresis(int, int)
{
    return 0.0;
}

void CV4Logger::SetChannelAlarmRelay(int, int, const std::string&) { }

std::string CV4Logger::GetChannelAlarmRelay(int, int)
{
    return std::string();
}

void CV4Logger::SetChannelAlarmColor(int, int, COLORREF) { }

COLORREF CV4Logger::GetChannelAlarmColor(int, int)
{
    return 0;
}

bool CV4Logger::AlarmAck()
{
    return true;
}

void CV4Logger::SetChannelAlarm(int, int, int, double, double) { }

void CV4Logger::SendAlarmSettings() { }

void CV4Logger::SendChangedAlarms() { }

void CV4Logger::RequestAlarmSettings()
{
    AlarmSettingsRequested = 1;
}

void CV4Logger::RequestClockSet()
{
    ClockSetRequested = 1;
}

CChannelSetChildDialog* CV4Logger::CreateChannelPage(int, win::CWnd*, int)
{
    return nullptr;
}

bool CV4Logger::StoreChannelPage()
{
    return false;
}

void CV4Logger::CancelChannelPage() { }

void CV4Logger::DestroyChannelPage() { }

int CV4Logger::QueryChannelPage()
{
    return 0;
}

int CV4Logger::GetChannelMax()
{
    return ChannelMax;
}

int CV4Logger::GetCalcChannelMax()
{
    return CalcChannelMax;
}

int CV4Logger::GetComChannelMax()
{
    return ComChannelMax;
}

int CV4Logger::GetExtraChannelMax()
{
    return 0;
}

void CV4Logger::SetCalcChannelMax(int count)
{
    CalcChannelMax = count;
}

void CV4Logger::SetComChannelMax(int count)
{
    ComChannelMax = count;
}

int CV4Logger::GetChannelNumber(int)
{
    return 0;
}

std::string CV4Logger::GetChannelLabel(int channel)
{
    const bool twoDigits = LoggerType == DeviceKind::Mx100 || LoggerType == DeviceKind::Mw100;
    return FormatText(twoDigits ? "%02d" : "%03d", GetChannelNumber(channel));
}

int CV4Logger::GetModuleType(int)
{
    return 0;
}

void CV4Logger::SetModuleType(int, int) { }

std::string CV4Logger::GetConnectionText()
{
    return IPAddress;
}

void CV4Logger::SetIPAddress(const std::string& address)
{
    IPAddress = address;
}

void CV4Logger::SetGpibBoardNo(int board)
{
    GpibBoardNo = board;
}

int CV4Logger::GetGpibBoardNo()
{
    return GpibBoardNo;
}

std::string CV4Logger::GetSubnetMask()
{
    return SubnetMask;
}

void CV4Logger::SetSubnetMask(const std::string& mask)
{
    SubnetMask = mask;
}

std::string CV4Logger::GetGateway()
{
    return Gateway;
}

void CV4Logger::SetGateway(const std::string& gateway)
{
    Gateway = gateway;
}

int CV4Logger::GetPort()
{
    return Port;
}

void CV4Logger::SetPort(int port)
{
    Port = port;
}

std::string CV4Logger::GetComment()
{
    return Comment;
}

void CV4Logger::SetComment(const std::string& comment)
{
    Comment = comment;
}

CRangeInfo* CV4Logger::GetRangeInfo(int)
{
    return nullptr;
}

void CV4Logger::SetRangeInfo(int, const CRangeInfo&) { }

void CV4Logger::AssignRangeInfo(int, const CRangeInfo&) { }

void CV4Logger::InsertChannel(int) { }

void CV4Logger::RemoveChannel(int) { }

bool CV4Logger::GetRangeLimits(const std::string&, const std::string&, double&, double&, int&)
{
    return false;
}

int CV4Logger::GetRangeList(const std::string&, std::vector<std::string>&)
{
    return 0;
}

int CV4Logger::GetModeList(int, std::vector<std::string>& modes)
{
    modes.clear();
    return 0;
}

std::string CV4Logger::GetRangeUnit(const std::string&, const std::string&)
{
    return std::string();
}

CRangeInfo* CV4Logger::CreateRangeInfo()
{
    return new CRangeInfo();
}

void CV4Logger::DeleteRangeInfo(CRangeInfo* record)
{
    delete record;
}

bool CV4Logger::CheckChannelSettings(
    CRangeInfo*, int, const std::vector<std::string>&, const std::vector<std::string>&, const std::vector<int>&)
{
    return true;
}

int CV4Logger::GetDoChannelList(std::vector<std::string>&, int)
{
    return 0;
}

bool CV4Logger::SetDoValue(const std::string&, bool)
{
    return true;
}

bool CV4Logger::ExecuteDoOutput()
{
    return true;
}

bool CV4Logger::RefreshDoOutputs()
{
    return true;
}

bool CV4Logger::IsDoChannelValid(int)
{
    return true;
}

bool CV4Logger::SendDoSettings()
{
    return true;
}

bool CV4Logger::SendDoModes()
{
    return true;
}

void CV4Logger::SetDoManual(const std::string&, bool) { }

bool CV4Logger::GetDoManual(const std::string&)
{
    return false;
}

void CV4Logger::RequestAlarmAck()
{
    AlarmAckRequested = 1;
}

void CV4Logger::RequestDoOutput()
{
    DoOutputRequested = 1;
}

void CV4Logger::QueueCommand(const std::string& command)
{
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    CommandList.push_back(command);
}

// The base sends nothing, but consumes the list so that it cannot grow.
bool CV4Logger::ExecuteCommands()
{
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    CommandList.clear();
    return true;
}

void CV4Logger::RequestCommandSend()
{
    CommandSendRequested = 1;
}

int CV4Logger::GetAoChannelList(std::vector<std::string>&, int)
{
    return 0;
}

int CV4Logger::GetPwmChannelList(std::vector<std::string>&, int)
{
    return 0;
}

int CV4Logger::GetAoChannelNumbers(std::vector<std::string>&, int)
{
    return 0;
}

bool CV4Logger::SetAoValue(int, double)
{
    return true;
}

bool CV4Logger::ExecuteAoOutput()
{
    return true;
}

bool CV4Logger::RefreshAoOutputs()
{
    return true;
}

bool CV4Logger::SendAoSettings()
{
    return true;
}

bool CV4Logger::SendAoModes()
{
    return true;
}

void CV4Logger::SetAoPreset(int, double) { }

double CV4Logger::GetAoPreset(int)
{
    return 0.0;
}

void CV4Logger::RequestAoOutput()
{
    AoOutputRequested = 1;
}

bool CV4Logger::SendSettings()
{
    return true;
}

bool CV4Logger::IsScalableMode(const std::string&)
{
    return false;
}

bool CV4Logger::IsKnownMode(const std::string&)
{
    return false;
}

bool CV4Logger::ReadUnitConfiguration()
{
    return false;
}

bool CV4Logger::ShowSegment(int, int)
{
    return false;
}

void CV4Logger::SetChannelDecimals(int, const int*) { }

void CV4Logger::ClearStatus()
{
    ErrorCode = 0;
    ErrorMessage.clear();
}

int CV4Logger::CheckConfiguration()
{
    return ErrorCode;
}

std::string CV4Logger::GetErrorText()
{
    return ErrorMessage;
}

bool CV4Logger::RecountChannels()
{
    return true;
}

void CV4Logger::DoIdleWork() { }

bool CV4Logger::HasBalanceModules()
{
    return false;
}

bool CV4Logger::BalanceStrainChannels(const std::vector<int>&)
{
    return true;
}

bool CV4Logger::BalanceAllStrainChannels(int)
{
    return true;
}

bool CV4Logger::ResetStrainChannels(const std::vector<int>&)
{
    return true;
}

bool CV4Logger::ResetAllStrainChannels(int)
{
    return true;
}

void CV4Logger::GetAlarmKindList(int, std::vector<int>&) { }

std::string CV4Logger::GetAlarmKindText(int kind)
{
    switch (kind) {
    case 0:
        return "OFF";
    case 1:
        return "High";
    case 2:
        return "Low";
    default:
        return std::string();
    }
}

int CV4Logger::GetAlarmLevelCount()
{
    return 4;
}

int CV4Logger::GetUnitOption()
{
    return 0;
}

void CV4Logger::GetValueTypes(std::vector<int>& types, const CRangeInfo*)
{
    types = { 0, 1, 2 };
}

double CV4Logger::GetDisplayMin(int, const CRangeInfo& record)
{
    return record.Scale != 0 ? record.GetScaleMin() : record.GetRangeMin();
}

double CV4Logger::GetDisplayMax(int, const CRangeInfo& record)
{
    return record.Scale != 0 ? record.GetScaleMax() : record.GetRangeMax();
}

int CV4Logger::GetCalcEnable()
{
    return CalcEnable;
}

void CV4Logger::SetCalcEnable(int enable)
{
    CalcEnable = enable;
}

int CV4Logger::GetComEnable()
{
    return ComEnable;
}

void CV4Logger::SetComEnable(int enable)
{
    ComEnable = enable;
}

bool CV4Logger::SendMathSettings()
{
    return true;
}

bool CV4Logger::ReceiveMathSettings()
{
    return true;
}

bool CV4Logger::ServesAllUnits()
{
    return false;
}

void CV4Logger::SetSequenceChannel(int index, int value)
{
    if (index >= 0 && index < kSequenceChannels)
        SequenceChannel[index] = static_cast<short>(value);
}

int CV4Logger::GetPendingCommandCount()
{
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    return static_cast<int>(CommandList.size());
}

void CV4Logger::SetTimeout(int) { }

bool CV4Logger::HasPendingRequests()
{
    return AlarmAckRequested || DoOutputRequested || AoOutputRequested || AlarmSettingsRequested || CommandSendRequested
        || ClockSetRequested;
}

void CV4Logger::ClearRequests()
{
    AlarmAckRequested = 0;
    DoOutputRequested = 0;
    AoOutputRequested = 0;
    AlarmSettingsRequested = 0;
    CommandSendRequested = 0;
    ClockSetRequested = 0;
}

void CV4Logger::QueueCommandList(const std::vector<std::string>&) { }

void CV4Logger::SetLoggerID(const std::string& id)
{
    LoggerID = id;
}

std::string CV4Logger::GetLoggerID()
{
    return LoggerID;
}

std::string CV4Logger::GetChannelTitle(int)
{
    return std::string();
}

void CV4Logger::SetChannelTitle(int, const std::string&) { }

std::string CV4Logger::GetChannelTagNo(int)
{
    return std::string();
}

void CV4Logger::SetChannelTagNo(int, const std::string&) { }
