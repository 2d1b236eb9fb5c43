// Connecting to the unit and preparing it for a measurement: the open
// sequence, the close, the math channels the unit has and the check of the
// channels it measures against the configuration.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceLocks.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/darwin/CDarwinTs2Info.h"
#include "drivers/darwin/CDarwinTs5Info.h"
#include "drivers/darwin/DarwinContext.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kGpib = 2;
constexpr int kCommandPortLine = 100;
constexpr int kDecimalsColumn = 12;
constexpr int kStandAloneMath = 30;

int DecimalsAt(const char* line, int length)
{
    if (length <= kDecimalsColumn)
        return 0;
    return line[kDecimalsColumn] - '0';
}

bool EndsList(const char* line, int length)
{
    return length > 1 && line[1] == 'E';
}

} // namespace

bool CDarwin::Open()
{
    ClearStatus();
    if (Enable == 0)
        return true;
    if (Connected != 0) {
        ErrorCode = -3;
        return false;
    }
    if (!OpenLine()) {
        ErrorMessage = kOpenFailedMessage;
        ErrorCode = -4;
        return false;
    }
    DarwinContext& c = *m_context;
    Connected = 1;
    c.SettingModeEntered = 0;
    c.DoRequests.clear();
    c.DoResetPending = 0;
    c.MathChannelCount = 0;
    c.LastMathChannel = 0;
    std::fill(std::begin(c.RelayStates), std::end(c.RelayStates), -1);
    GpibBusGuard guard;
    GuardBus(guard);
    const char* start = "BO1";
    if (c.PortCmdMode != 0) {
        BuildMathChannelMap();
        start = "EB1";
    } else {
        CDarwinTs5Info system;
        if (ReadTs5Info(system) < 0)
            return DropLine();
        c.BasicInterval = system.MinInterval;
        c.DarwinInterval = std::max(c.DarwinInterval, c.BasicInterval);
        BuildMathChannelMap();
    }
    if (!SendAcknowledged(std::string(start) + "\r\n")) {
        ErrorMessage = start;
        return DropLine();
    }
    return true;
}

bool CDarwin::DropLine()
{
    CloseLine();
    Connected = 0;
    return false;
}

// One exchange holds the bus, so a unit still connecting never splits another's.
bool CDarwin::SendAcknowledged(const std::string& command)
{
    GpibBusGuard guard;
    GuardBus(guard);
    if (SendCommand(command) < 0) {
        ErrorCode = -8;
        return false;
    }
    return ReadAck();
}

void CDarwin::Close()
{
    if (Enable == 0 || Connected == 0)
        return;
    GpibBusGuard guard;
    GuardBus(guard);
    SendCommand("UD0\r\n");
    CloseLine();
    Connected = 0;
}

void CDarwin::WakeReader()
{
    if (m_context->CommType == 0)
        m_context->Socket.Shutdown();
}

void CDarwin::SetEnabled(bool enabled)
{
    DarwinContext& c = *m_context;
    if (!enabled && Connected != 0) {
        CloseLine();
        Connected = 0;
        c.ClosedByDisable = 1;
    } else if (enabled && c.ClosedByDisable != 0) {
        ClearStatus();
        c.ClosedByDisable = 0;
    }
    Enable = enabled ? 1 : 0;
}

bool CDarwin::ShowSegment(int, int)
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    SendAcknowledged("LD0\r\n");
    SendAcknowledged("UD0\r\n");
    return true;
}

int CDarwin::SendInit(int)
{
    return 0;
}

bool CDarwin::PrepareMeasurement()
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    DarwinContext& c = *m_context;
    {
        std::lock_guard<std::recursive_mutex> requests(RequestLock);
        std::fill(std::begin(c.ChannelAlarmFlags), std::end(c.ChannelAlarmFlags), 0);
    }
    if (c.MathChannelCount > 0)
        SendAcknowledged("EX0\r\n");
    return true;
}

int CDarwin::BuildMathChannelMap()
{
    if (Connected == 0)
        return -1;
    DarwinContext& c = *m_context;
    GpibBusGuard guard;
    GuardBus(guard);
    std::fill(std::begin(ChannelFlags), std::end(ChannelFlags), 0);
    std::fill(std::begin(c.CalcChannelNo), std::end(c.CalcChannelNo), -1);
    c.MathChannelCount = 0;
    c.LastMathChannel = 0;
    if (CalcEnable == 0)
        return 0;
    if (c.PortCmdMode != 0)
        return BuildMathMapOnCommandPort();
    CDarwinTs2Info list;
    if (ReadTs2Info(list, CalcEnable) == 0) {
        for (const CDarwinTs2ChInfo& math : list.MathChannels) {
            if (!math.HasStatusN() || c.MathChannelCount >= DarwinContext::kMathChannels)
                continue;
            ChannelFlags[c.MathChannelCount] = static_cast<signed char>(math.DecimalPlaces);
            c.CalcChannelNo[c.MathChannelCount] = math.GetChannelNumber() - 1;
            ++c.MathChannelCount;
            c.LastMathChannel = math.GetChannelNumber();
        }
    }
    return c.MathChannelCount;
}

int CDarwin::BuildMathMapOnCommandPort()
{
    DarwinContext& c = *m_context;
    const int channels = c.UnitType != 0 ? DarwinContext::kMathChannels : kStandAloneMath;
    if (SendCommand(FormatText("ELA01,A%02d\r\n", channels)) < 0)
        return -1;
    char line[kCommandPortLine];
    for (int j = 0;; ++j) {
        const int length = ReceiveLine(line, kCommandPortLine);
        if (length < 0)
            return -1;
        if (line[0] == 'E' && line[1] == '1')
            return 0;
        const int record = ChannelMax + c.MathChannelCount;
        if (line[0] == ' ' && j < DarwinContext::kMathChannels && c.CalcTable.Records[j].Mode != 0
            && c.MathChannelCount < DarwinContext::kMathChannels && record < DarwinContext::kRecords) {
            ChannelFlags[c.MathChannelCount] = static_cast<signed char>(DecimalsAt(line, length));
            c.CalcChannelNo[c.MathChannelCount] = j;
            c.RangeInfo[static_cast<std::size_t>(record)].Mode = "MATH";
            c.RangeInfo[static_cast<std::size_t>(record)].Range = "----";
            ++c.MathChannelCount;
            c.LastMathChannel = j + 1;
        }
        if (EndsList(line, length))
            return c.MathChannelCount;
    }
}

int CDarwin::CheckChannels(int* decimals)
{
    DarwinContext& c = *m_context;
    const int configured = RecordsInUse();
    if (Enable == 0) {
        int k = 0;
        for (int i = 0; i < configured; ++i) {
            if (c.RangeInfo[static_cast<std::size_t>(i)].Mode == "SKIP")
                continue;
            decimals[k] = 0;
            c.ChannelDecimals[k++] = 0;
        }
        return k;
    }
    if (Connected == 0)
        return -1;
    GpibBusGuard guard;
    GuardBus(guard);
    int measured = 0;
    if (c.PortCmdMode != 0) {
        measured = CollectDecimalsOnCommandPort();
        if (measured < 0)
            return -1;
    } else {
        CDarwinTs2Info list;
        const int read = ReadTs2Info(list, CalcEnable);
        if (read < 0)
            return read;
        auto take = [&](const CDarwinTs2ChInfo& channel) {
            if (measured < configured)
                c.ChannelDecimals[measured] = channel.DecimalPlaces;
            ++measured;
        };
        for (const CDarwinTs2ChInfo& input : list.InputChannels)
            if (input.HasStatusN() || input.HasStatusD())
                take(input);
        for (const CDarwinTs2ChInfo& math : list.MathChannels)
            if (math.HasStatusN())
                take(math);
    }
    std::copy_n(c.ChannelDecimals, std::min(measured, configured), decimals);
    int skipped = 0;
    for (int i = 0; i < std::min(ChannelMax, DarwinContext::kRecords); ++i)
        skipped += c.RangeInfo[static_cast<std::size_t>(i)].Mode == "SKIP" ? 1 : 0;
    if (measured == ChannelMax + CalcChannelMax - skipped)
        return measured;
    WriteLog("DARWIN チャネル数不一致 測定[%d] 設定[%d]\n", measured, ChannelMax + CalcChannelMax - skipped);
    return -2;
}

// Every line counts; the decimals stored stop at what the caller's list holds.
int CDarwin::CollectDecimalsOnCommandPort()
{
    DarwinContext& c = *m_context;
    const int configured = RecordsInUse();
    const std::string command = c.MathChannelCount <= 0
        ? FormatText("EL%03d,%03d\r\n", c.RangeInfo[0].LoggerChannel,
              c.RangeInfo[static_cast<std::size_t>(std::clamp(ChannelMax - 1, 0, DarwinContext::kRecords - 1))]
                  .LoggerChannel)
        : FormatText("EL%03d,A%02d\r\n", c.RangeInfo[0].LoggerChannel, c.LastMathChannel);
    if (SendCommand(command) < 0)
        return -1;
    std::fill(std::begin(c.ChannelDecimals), std::end(c.ChannelDecimals), 0);
    char line[kCommandPortLine];
    int measured = 0;
    for (int l = 0;; ++l) {
        const int length = ReceiveLine(line, kCommandPortLine);
        if (length < 0)
            return -1;
        const bool input = l < ChannelMax && l < DarwinContext::kRecords
            && c.RangeInfo[static_cast<std::size_t>(l)].Mode != "SKIP";
        const int math = l - ChannelMax;
        const bool mathInUse = math >= 0 && CalcEnable != 0 && math < c.LastMathChannel
            && math < DarwinContext::kMathChannels && c.CalcTable.Records[static_cast<std::size_t>(math)].Mode != 0;
        if (input || mathInUse) {
            if (measured < configured)
                c.ChannelDecimals[measured] = DecimalsAt(line, length);
            ++measured;
        }
        if (EndsList(line, length))
            return measured;
    }
}

DarwinProtocol::ScanLayout CDarwin::Layout() const
{
    DarwinProtocol::ScanLayout layout;
    layout.InputChannels = std::clamp(ChannelMax, 0, DarwinContext::kRecords);
    const int maths = std::clamp(CalcChannelMax, 0, DarwinContext::kMathChannels);
    layout.MathRecords.assign(m_context->CalcChannelNo, m_context->CalcChannelNo + maths);
    return layout;
}
