// Requests to the frame: the numbered messages of other programs (start and
// stop, recording, save interval, password, alarms, instrument settings,
// message history) and the text requests of the program's own objects
// (outputs, calculator variables, channel units, messages).

#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CMw100Services.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/CSharedMemoryBlock.h"
#include "app/SAMPLING_START_INFO.h"
#include "calc/CCalc.h"
#include "core/ControllerDevice.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ModelFactories.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "win/frame/CView.h"
#include "win/io/FileSystem.h"
#include "win/system/Clipboard.h"
#include "win/text/Cp932.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

// Other programs fill these fields of the block by their offsets.
static_assert(offsetof(SAMPLING_START_INFO, Type) == 10);
static_assert(offsetof(SAMPLING_START_INFO, Type2StartHour) == 12);
static_assert(offsetof(SAMPLING_START_INFO, Type2StartMinute) == 14);
static_assert(offsetof(SAMPLING_START_INFO, Type2EndHour) == 16);
static_assert(offsetof(SAMPLING_START_INFO, Type2EndMinute) == 18);
static_assert(offsetof(SAMPLING_START_INFO, Type3Width) == 20);
static_assert(offsetof(SAMPLING_START_INFO, Type4Width) == 28);
static_assert(offsetof(SAMPLING_START_INFO, Type4NowStart) == 32);
static_assert(offsetof(SAMPLING_START_INFO, FileSeparateHour) == 36);
static_assert(offsetof(SAMPLING_START_INFO, ConditionName) == 1326);

namespace {

constexpr int kMaxAoValues = 5;
constexpr std::size_t kMinAddressLength = 4;
constexpr std::size_t kMinCommandLength = 7;

// Upper-cases the single-byte letters; double-byte characters stay.
std::string UpperCased(const std::string& text)
{
    std::string upper = text;
    for (std::size_t pos = 0; pos < upper.size();) {
        const std::size_t length = win::CharLength(upper, pos);
        if (length == 1 && upper[pos] >= 'a' && upper[pos] <= 'z')
            upper[pos] = static_cast<char>(upper[pos] - 'a' + 'A');
        pos += length;
    }
    return upper;
}

constexpr long kLowestWordWriteValue = -32768;
constexpr long kHighestWordWriteValue = 65535;

long ToLong(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

unsigned long FloatBits(const std::string& text)
{
    const float value = static_cast<float>(std::strtod(text.c_str(), nullptr));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

unsigned long LongBits(const std::string& text)
{
    return static_cast<std::uint32_t>(ToLong(text));
}

} // namespace

LRESULT CMainFrameExt::DispatchRequest(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    handled = TRUE;
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case kRemoteSaveIntervalMessage:
        return OnRemoteSaveInterval(wParam, lParam);
    case kRemoteRecordStartMessage:
        return OnRemoteRecordStart();
    case kRemoteRecordStopMessage:
        return OnRemoteRecordStop();
    case kStartFromParametersMessage:
        return OnStartFromParameters();
    case kRemoteStopMessage:
        return OnRemoteStop();
    case kSetSaveIntervalMessage:
        return OnSetSaveInterval(lParam);
    case kTakeOperatorPasswordMessage:
        return OnTakeOperatorPassword();
    case kSendConditionMessage:
        return OnSendConditionToInstruments(wParam);
    case kRemoteAlarmResetMessage:
        ResetAlarms();
        return 0;
    case kRemoteBuzzerOffMessage:
        StopBuzzer();
        return 0;
    case kSetCalcVariableMessage:
        return OnSetCalcVariable(wParam, text);
    case kDoWriteMessage:
        return OnDoWriteRequest(wParam, text);
    case kAoOutputDialogMessage:
        return OnAoOutputDialog(wParam, text);
    case kWordWriteMessage:
        return OnWordWriteRequest(wParam, text);
    case kSetChannelUnitMessage:
        return OnSetChannelUnit(wParam, text);
    case kMessageEntryMessage:
        return OnMessageEntry(wParam, text);
    case kHistorySyncMessage:
        return OnHistorySync();
    case kRemoteMessageMessage:
        return OnRemoteMessage();
    default:
        handled = FALSE;
        return 0;
    }
}

BOOL CMainFrameExt::IsRemeasureCounting() const
{
    const CMeasurementHost* host = Host();
    return host != nullptr && const_cast<CMeasurementHost*>(host)->MeasurementRun().RemeasureCount != 0 ? TRUE : FALSE;
}

// The save interval never falls below the scan interval.
void CMainFrameExt::ApplySaveInterval(int interval, INT64 clock)
{
    CConditionInfo& header = *Host()->GetCurrentCondition()->GetCondition();
    header.SaveInterval = interval < header.Interval ? header.Interval : interval;
    if (clock != 0)
        m_saveClock = clock;
}

LRESULT CMainFrameExt::OnRemoteSaveInterval(WPARAM wParam, LPARAM lParam)
{
    CMeasurementHost* host = Host();
    if (host == nullptr || host->GetCurrentCondition() == nullptr)
        return 0;
    const CConditionInfo* header = host->GetCurrentCondition()->GetCondition();
    const int interval = static_cast<int>(lParam);
    if (wParam != 1 || header == nullptr || interval == header->SaveInterval)
        return 0;
    ApplySaveInterval(interval, CAcquisitionClock::Current().NowSeconds() * 1000);
    return 0;
}

LRESULT CMainFrameExt::OnSetSaveInterval(LPARAM interval)
{
    if (!IsMeasuring())
        return 0;
    CMeasurementHost& host = *Host();
    const CConditionInfo& header = *host.GetCurrentCondition()->GetCondition();
    const int wanted = static_cast<int>(interval);
    ApplySaveInterval(wanted, wanted > header.Interval ? static_cast<INT64>(host.DisplayScan().GetTime()) * 1000 : 0);
    return 1;
}

// Recording is the running measurement's; a monitor instance never records.
void CMainFrameExt::ResumeRecording()
{
    CMeasurementHost& host = *Host();
    host.Settings().SamplingStart.MonitorOnly = 0;
    host.MeasurementRun().WrittenRecordCount = 0;
}

void CMainFrameExt::SuspendRecording()
{
    CMeasurementHost& host = *Host();
    CloseDataFile();
    host.Settings().SamplingStart.MonitorOnly = 1;
    host.MeasurementRun().WrittenRecordCount = 0;
}

LRESULT CMainFrameExt::OnRemoteRecordStart()
{
    if (IsMeasuring() && !IsMonitor() && !IsRecording())
        ResumeRecording();
    return 0;
}

LRESULT CMainFrameExt::OnRemoteRecordStop()
{
    if (IsMeasuring() && !IsMonitor() && IsRecording())
        SuspendRecording();
    return 0;
}

LRESULT CMainFrameExt::OnStartFromParameters()
{
    CMeasurementHost* host = Host();
    if (host == nullptr)
        return -1;
    if (IsRemeasureCounting())
        return -5;
    if (IsMeasuring())
        return -2;
    if (!win::OpenClipboard())
        return -4;
    std::string block;
    const BOOL present = win::GetClipboardData(win::RegisterClipboardFormat(kStartParameterFormat), block);
    win::CloseClipboard();
    // A short block is refused whole: nothing is read past its end.
    if (!present || block.size() < sizeof(SAMPLING_START_INFO))
        return -4;
    SAMPLING_START_INFO given;
    std::memcpy(&given, block.data(), sizeof given);
    SAMPLING_START_INFO& info = host->Settings().SamplingStart;
    info.Type = given.Type;
    info.Type2StartHour = given.Type2StartHour;
    info.Type2StartMinute = given.Type2StartMinute;
    info.Type2EndHour = given.Type2EndHour;
    info.Type2EndMinute = given.Type2EndMinute;
    info.Type3Width = given.Type3Width;
    info.Type4Width = given.Type4Width;
    info.Type4NowStart = given.Type4NowStart;
    info.FileSeparateHour = given.FileSeparateHour;
    const std::string name(given.ConditionName, strnlen(given.ConditionName, sizeof given.ConditionName));
    if (!IsPlainFileName(name)
        || !win::FileExists(FormatText("%s/%s.chn", host->GetProgramFolder().c_str(), name.c_str())))
        return -3;
    host->MeasurementRun().UnattendedStart = TRUE;
    host->Settings().ActiveTitle = name;
    m_startedByRequest = 1;
    StartMeasurement();
    m_startedByRequest = 0;
    if (IsMeasuring())
        return 0;
    // The next start by hand asks its questions again, unless a re-measure
    // cycle goes on with this start.
    if (!IsRemeasureCounting())
        host->MeasurementRun().UnattendedStart = FALSE;
    return -1;
}

LRESULT CMainFrameExt::OnRemoteStop()
{
    if (IsRemeasureCounting())
        return -2;
    if (!IsMeasuring())
        return -1;
    EndMeasurement();
    return 0;
}

// The password stays within its field of the block and is never logged.
LRESULT CMainFrameExt::OnTakeOperatorPassword()
{
    CMeasurementHost* host = Host();
    if (host != nullptr && host->SharedMemory().IsMapped())
        host->OperatorLock().SetPassword(host->SharedMemory().GetOperatorPassword());
    return 1;
}

// Configures the instruments of a stored condition without measuring. The
// merged range table of MW100 units comes with that driver's family.
LRESULT CMainFrameExt::OnSendConditionToInstruments(WPARAM index)
{
    CMeasurementHost* host = Host();
    if (host == nullptr || IsMeasuring() || host->GetCurrentCondition() == nullptr)
        return -1;
    std::vector<std::string> names;
    host->GetCurrentCondition()->ListConditions(names);
    if (index >= names.size())
        return -1;
    std::unique_ptr<CConditionInfoAll> condition(CreateConditionSet());
    if (!condition || !condition->Load(names[index], true, nullptr))
        return -1;
    CAllLogger devices;
    for (int kind : condition->GetCondition()->RecorderType)
        devices.AddLogger(host->CreateLogger(kind));
    devices.LoadLoggerFiles(host->GetProgramFolder(), condition->GetName());
    int position = 0;
    for (int i = 0; i < devices.GetCount(); ++i) {
        CV4Logger* driver = devices.GetLogger(i);
        if (driver == nullptr || !driver->Open())
            return -1;
        devices.CopyIntoServingMw100(i, position);
        driver->SendRangeInfo(-1);
        if (driver->GetCalcEnable())
            driver->SendMathSettings();
        driver->SendSettings();
        driver->Close();
        position += driver->GetChannelMax() + driver->GetCalcChannelMax();
    }
    if (CMw100Services* serving = devices.GetServingMw100())
        serving->SendModbusAlarmSettings(-1);
    return 0;
}

LRESULT CMainFrameExt::OnSetCalcVariable(WPARAM value, const char* name)
{
    if (!IsMeasuring() || name == nullptr || !m_calc)
        return 0;
    m_calc->SetVariable(UpperCased(name), static_cast<double>(static_cast<UINT>(value)));
    return 0;
}

LRESULT CMainFrameExt::OnDoWriteRequest(WPARAM index, const char* text)
{
    if (text == nullptr)
        return 0;
    std::vector<std::string> fields;
    if (SplitFields(text, ",", fields) < 1)
        return 0;
    bool on = true;
    if (fields.size() >= 2) {
        std::string state = fields[1];
        for (char& c : state)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        on = state == "on";
    }
    m_engine->QueueDoWrite(static_cast<int>(index), FormatText("%4s", fields[0].c_str()), on);
    return 0;
}

LRESULT CMainFrameExt::OnAoOutputDialog(WPARAM unit, const char* text)
{
    if (text == nullptr)
        return 0;
    std::vector<std::string> fields;
    SplitFields(text, ",", fields);
    std::vector<int> values;
    for (std::size_t i = 0; i < fields.size() && i < kMaxAoValues; ++i)
        values.push_back(static_cast<int>(ToLong(fields[i])));
    RunAoOutputDialog(static_cast<int>(unit), values);
    return 0;
}

LRESULT CMainFrameExt::OnWordWriteRequest(WPARAM wParam, const char* text)
{
    if (text == nullptr)
        return 0;
    std::vector<std::string> fields;
    SplitFields(text, ",", fields);
    if (fields.size() < 2)
        return 0;
    const std::string address = UpperCased(fields[0]);
    if (address.size() < kMinAddressLength)
        return 0;
    const std::string device = ControllerDeviceText(address);
    const std::string& first = fields[1];
    std::string command;
    switch (LOWORD(wParam)) {
    case 0:
        command = FormatText("BW,%s,%s", device.c_str(), first.c_str());
        break;
    case 1:
        command = "WW," + device;
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const long value = ToLong(fields[i]);
            // A value that a word cannot hold is refused, not wrapped into another.
            if (value < kLowestWordWriteValue || value > kHighestWordWriteValue) {
                WriteLog("ワード書き込みを送信しません。16ビットに収まらない値です[%s]\n", text);
                return 0;
            }
            command += FormatText(",%d", static_cast<unsigned short>(value));
        }
        break;
    case 2:
        command = "LW," + device;
        for (std::size_t i = 1; i < fields.size(); ++i)
            command += FormatText(",%08lX", LongBits(fields[i]));
        break;
    case 3:
        command = "FW," + device;
        for (std::size_t i = 1; i < fields.size(); ++i)
            command += FormatText(",%08lX", FloatBits(fields[i]));
        break;
    default:
        return 0;
    }
    if (command.size() >= kMinCommandLength)
        m_engine->QueueCommand(static_cast<int>(HIWORD(wParam)), command);
    return 0;
}

LRESULT CMainFrameExt::OnSetChannelUnit(WPARAM channel, const char* unit)
{
    CMeasurementHost* host = Host();
    CConditionInfoAll* condition = host != nullptr ? host->GetCurrentCondition() : nullptr;
    if (condition == nullptr || unit == nullptr)
        return 0;
    const int count = condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels)
        + condition->GetChannelCount(CConditionInfoAll::kCalculationChannels);
    if (channel < static_cast<WPARAM>(count))
        condition->SetDispUnit(static_cast<int>(channel), unit);
    return 0;
}

// The MX100 family connects its dialog here.
void CMainFrameExt::RunAoOutputDialog(int, const std::vector<int>&) { }
