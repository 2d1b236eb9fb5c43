// Preparing a measurement on the unit: the scan interval, computation and
// recording, retransmission outputs, the status word, the channel check and
// the clock.

#include "drivers/smartdac/CSmartDaq.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/SmartDacProtocol.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr DWORD kRetryStepMs = 1000;
constexpr DWORD kRetryLimitMs = 20000;
constexpr int kSettingTimeout = 20;
constexpr int kRunningTimeout = 2;
constexpr int kIntervalKept = 258;
constexpr int kClockKept = 281;

DWORD Elapsed(DWORD begin)
{
    return CAcquisitionClock::Current().TickMilliseconds() - begin;
}

} // namespace

bool CSmartDaq::SendAndAcknowledge(const std::string& command, int* code)
{
    if (Send(command) < 0) {
        if (code != nullptr)
            *code = -1;
        return false;
    }
    return ReadAck(code, nullptr);
}

bool CSmartDaq::ReadStatus(BYTE status[4])
{
    std::vector<std::string> lines;
    if (!SendCommand("FStat,0", lines)) {
        ErrorMessage = "FStat,0 " + ErrorMessage;
        return false;
    }
    if (lines.empty()) {
        ErrorCode = -8;
        ErrorMessage = "FStat,0 Param zero.";
        return false;
    }
    if (!SmartDacProtocol::ParseStatusLine(lines.front(), status)) {
        ErrorCode = -8;
        ErrorMessage = "FStat,0 Param error.";
        return false;
    }
    return true;
}

// Asks once a second until the unit reports the stop, for at most 20 s.
bool CSmartDaq::WaitUntilStopped(const char* query)
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    const DWORD begin = clock.TickMilliseconds();
    for (;;) {
        std::vector<std::string> lines;
        if (!SendCommand(query, lines))
            return false;
        if (!lines.empty() && SmartDacProtocol::HasSecondField(lines.front(), "1"))
            return true;
        if (Elapsed(begin) >= kRetryLimitMs)
            return false;
        clock.Sleep(kRetryStepMs);
    }
}

bool CSmartDaq::SetMathRecordMode(BYTE* status)
{
    if (IsSimulation())
        return true;
    BYTE word[4] = {};
    if (!ReadStatus(word))
        return false;
    if (status != nullptr)
        std::copy(std::begin(word), std::end(word), status);
    if ((word[0] & SmartDacProtocol::kComputing) != 0
        && (!SendAndAcknowledge("OMath,1\r\n") || !WaitUntilStopped("OMath?")))
        return false;
    if ((word[0] & SmartDacProtocol::kRecording) != 0
        && (!SendAndAcknowledge("ORec,1\r\n") || !WaitUntilStopped("ORec?")))
        return false;
    return true;
}

// Sends the interval setting until the unit takes it; a refusal other than
// "kept" stops computation and recording first (noted in stopped).
bool CSmartDaq::SetScanInterval(const std::string& setting, BYTE stopped[4], bool& didStop)
{
    SetTimeout(kSettingTimeout);
    int code = 0;
    bool accepted = SendAndAcknowledge(SmartDacProtocol::WithLineEnd(setting), &code) || code == kIntervalKept;
    if (!accepted) {
        if (!SetMathRecordMode(stopped)) {
            SetTimeout(kRunningTimeout);
            return false;
        }
        didStop = true;
        CAcquisitionClock& clock = CAcquisitionClock::Current();
        const DWORD begin = clock.TickMilliseconds();
        while (!accepted && Elapsed(begin) < kRetryLimitMs) {
            clock.Sleep(kRetryStepMs);
            code = 0;
            accepted = SendAndAcknowledge(SmartDacProtocol::WithLineEnd(setting), &code) || code == kIntervalKept;
        }
    }
    SetTimeout(kRunningTimeout);
    return accepted;
}

bool CSmartDaq::PrepareMeasurement()
{
    using namespace SmartDacProtocol;
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    if (IsSimulation())
        return true;
    std::fill(std::begin(m_context->AlarmChanged), std::end(m_context->AlarmChanged), 0);
    BYTE status[4] = {};
    if (!ReadStatus(status))
        return false;
    std::vector<std::string> lines;
    if (!SendCommand("SScan,1?", lines)) {
        ErrorCode = -1;
        ErrorMessage = "SScan,1? Get error";
        return false;
    }
    const std::string setting = ScanIntervalSetting(Interval);
    if (lines.empty() || lines.front() != setting) {
        BYTE stopped[4] = {};
        bool didStop = false;
        if (!SetScanInterval(setting, stopped, didStop))
            return false;
        // What the interval change stopped runs again.
        if (didStop && (stopped[0] & kComputing) != 0)
            SendAndAcknowledge("OMath,0\r\n");
        if (didStop && (stopped[0] & kRecording) != 0)
            SendAndAcknowledge("ORec,0\r\n");
    }
    if (m_context->CalcChannelCount > 0) {
        if ((status[0] & kComputing) == 0)
            SendAndAcknowledge("OMath,0\r\n");
        if ((status[0] & kRecording) == 0)
            SendAndAcknowledge("ORec,0\r\n");
    }
    std::string transmissions = "OTransChAO,";
    for (int n = 0; n < std::min(ChannelMax, SmartDacContext::kRecords); ++n) {
        if (m_context->RangeInfo[n].Mode == "Trans")
            transmissions += FormatText("%04d-On:", m_context->RangeInfo[n].LoggerChannel);
    }
    if (transmissions.size() > 11) {
        transmissions.pop_back();
        SendAndAcknowledge(WithLineEnd(transmissions));
    }
    return true;
}

int CSmartDaq::CheckChannels(int* decimals)
{
    const int total = ScanChannels();
    auto store = [&](const std::vector<int>& values) {
        if (decimals == nullptr)
            return;
        // The engine's array has room for this driver's channels only.
        const std::size_t room = static_cast<std::size_t>(std::max(total, 0));
        std::copy_n(values.begin(), std::min(values.size(), room), decimals);
    };
    if (Enable == 0) {
        std::vector<int> values;
        for (int n = 0; n < std::min(total, SmartDacContext::kRecords); ++n) {
            if (m_context->RangeInfo[n].Mode != "Skip")
                values.push_back(0);
        }
        store(values);
        return static_cast<int>(values.size());
    }
    if (Connected == 0)
        return -1;
    CSmartDaqChannelInfo list;
    const int read = ReadChannelList(list);
    if (read < 0)
        return read;
    std::vector<int> values;
    for (const CSmartDaqChInfo& channel : list.MeasureChannels) {
        if (channel.IsStatusN() || channel.IsStatusD())
            values.push_back(channel.Value);
    }
    if (CalcEnable != 0) {
        for (const CSmartDaqChInfo& channel : list.MathChannels) {
            if (channel.IsStatusN())
                values.push_back(channel.Value);
        }
    }
    if (ComEnable != 0) {
        for (const CSmartDaqChInfo& channel : list.ComChannels) {
            if (channel.IsStatusN())
                values.push_back(channel.Value);
        }
    }
    store(values);
    int skipped = 0;
    for (int n = 0; n < std::min(ChannelMax, SmartDacContext::kRecords); ++n)
        skipped += m_context->RangeInfo[n].Mode == "Skip" ? 1 : 0;
    const int count = static_cast<int>(values.size());
    if (count == total - skipped)
        return count;
    WriteLog("チャネル数不一致 測定チャネル[%d] 演算チャネル[%d]\n", count, m_context->CalcChannelCount);
    return -2;
}

void CSmartDaq::SetClock(int time, int)
{
    if (Enable == 0 || Connected == 0)
        return;
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    const DWORD begin = clock.TickMilliseconds();
    for (;;) {
        const INT64 now = time != 0 ? time : clock.NowSeconds();
        int code = 0;
        if (SendAndAcknowledge(SmartDacProtocol::ClockCommand(LocalTimeOf(now)), &code) || code == kIntervalKept
            || code == kClockKept)
            return;
        if (Elapsed(begin) >= kRetryLimitMs)
            return;
        clock.Sleep(kRetryStepMs);
    }
}
