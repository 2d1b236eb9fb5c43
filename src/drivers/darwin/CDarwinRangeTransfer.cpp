// The channel settings to the unit and back: one command line per input
// channel, the math channels' span, unit and alarms, and the unit's setting
// lists read back into the channel records.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceLocks.h"
#include "core/TextUtility.h"
#include "drivers/common/DriverProgress.h"
#include "drivers/common/RangeTableLookup.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinModels.h"
#include "drivers/darwin/DarwinProtocol.h"
#include "drivers/darwin/DarwinReadBack.h"
#include "drivers/darwin/DarwinTransfer.h"
#include "win/kernel/MessageQueue.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kLevelsSent = 4;

// Texts that go inside a channel's command line as they are.
bool IsSendableRecord(const CRangeInfo& record)
{
    if (!DarwinTransfer::IsSendableField(record.Unit))
        return false;
    for (int level = 0; level < kLevelsSent; ++level)
        if (!DarwinTransfer::IsSendableText(record.AlarmRelayNo[level]))
            return false;
    return true;
}

} // namespace

int CDarwin::RecordsInUse() const
{
    return std::clamp(ChannelMax + CalcChannelMax, 0, DarwinContext::kRecords);
}

void CDarwin::EnterSettingMode()
{
    DarwinContext& c = *m_context;
    if (c.SettingModeEntered != 0)
        return;
    SendAcknowledged("EX1\r\n");
    c.SettingModeEntered = 1;
}

// Nothing of the channel goes out: its texts would change what the unit runs.
bool CDarwin::RefuseUnsendable(int number)
{
    ErrorMessage = FormatText("CH%d 送信できない文字があります。", number);
    return false;
}

std::optional<bool> CDarwin::AnswerWithoutUnit() const
{
    if (Enable == 0 || (Connected != 0 && m_context->PortCmdMode != 0))
        return true;
    if (Connected == 0)
        return false;
    return std::nullopt;
}

bool CDarwin::SendRangeInfo(int channel)
{
    if (const std::optional<bool> answer = AnswerWithoutUnit())
        return *answer;
    const bool all = channel < 0;
    const int first = all ? 0 : channel;
    const int end = all ? RecordsInUse() : channel + 1;
    if (!all && channel >= RecordsInUse())
        return false;
    GpibBusGuard guard;
    GuardBus(guard);
    DriverProgress progress(all && win::IsUiThread(), "レンジ情報送信中...");
    progress.SetRange(end - first);
    EnterSettingMode();
    for (int i = first; i < end; ++i) {
        if (!SendChannelRange(i))
            return false;
        progress.Step();
    }
    return true;
}

bool CDarwin::SendChannelRange(int index)
{
    const CDarwinRangeInfo& record = m_context->RangeInfo[static_cast<std::size_t>(index)];
    if (index >= ChannelMax)
        return SendMathChannelRange(index - ChannelMax, record);
    if (!IsSendableRecord(record))
        return RefuseUnsendable(index + 1);
    const std::string line = DarwinTransfer::ChannelLine(record, RangeCommandCode(record));
    if (SendAcknowledged(line))
        return true;
    ErrorMessage = FormatText("CH%d ", index + 1) + TrimChars(line, "\r\n");
    return false;
}

std::string CDarwin::RangeCommandCode(const CRangeInfo& record) const
{
    const RangeDefinition* definition = FindRangeDefinition(DarwinModels::RangeTable(), record.Mode, record.Range);
    if (definition == nullptr || definition->CommandText.empty())
        return record.Range;
    return definition->CommandText;
}

bool CDarwin::SendMathChannelRange(int math, const CDarwinRangeInfo& record)
{
    DarwinContext& c = *m_context;
    const int m = math >= 0 && math < DarwinContext::kMathChannels ? c.CalcChannelNo[math] : -1;
    if (m < 0 || m >= CalcChannelTable::kChannels)
        return true;
    const int number = ChannelMax + math + 1;
    CalcChannelRecord& entry = c.CalcTable.Records[static_cast<std::size_t>(m)];
    if (!DarwinTransfer::IsSendableText(entry.Formula) || !IsSendableRecord(record))
        return RefuseUnsendable(number);
    entry.Flp = record.RangeFlp;
    entry.Min = record.GetRangeMin();
    entry.Max = record.GetRangeMax();
    GpibBusGuard guard;
    GuardBus(guard);
    if (SendCommand(DarwinTransfer::MathOnLine(m + 1, entry)) < 0) {
        ErrorCode = -8;
        ErrorMessage = FormatText("CH%d 送信エラー", number);
        DropLine();
        return false;
    }
    if (!ReadAck()) {
        ErrorCode = -8;
        ErrorMessage = FormatText("CH%d ", number);
        DropLine();
        return false;
    }
    if (!record.Unit.empty())
        SendAcknowledged(DarwinTransfer::MathUnitLine(m + 1, record.Unit));
    if (SendAcknowledged(DarwinTransfer::MathAlarmLine(m + 1, record)))
        return true;
    ErrorCode = -8;
    ErrorMessage = FormatText("CH%d ", number);
    return false;
}

bool CDarwin::StartSettingList(const std::string& command)
{
    if (!SendAcknowledged("TS1\r\n")) {
        ErrorMessage = "TS1";
        return false;
    }
    if (!SendAcknowledged(DarwinProtocol::kTrigger)) {
        ErrorMessage = "escT";
        return false;
    }
    return SendCommand(command) >= 0;
}

bool CDarwin::ReadSettingList(const std::function<void(const std::string&)>& take)
{
    std::vector<char> buffer(DarwinProtocol::kLineBufferSize);
    for (;;) {
        const int length = ReceiveLine(buffer.data(), DarwinProtocol::kLineBufferSize);
        if (length < 0)
            return false;
        const std::string line(buffer.data(), static_cast<std::size_t>(length));
        if (line.rfind("EN", 0) == 0)
            return true;
        take(line);
    }
}

bool CDarwin::ReadBackChannel(int channel)
{
    DarwinContext& c = *m_context;
    if (c.PortCmdMode != 0)
        return true;
    if (channel < 0 || channel >= DarwinContext::kRecords)
        return false;
    CDarwinRangeInfo& record = c.RangeInfo[static_cast<std::size_t>(channel)];
    const bool input = channel < ChannelMax;
    const int math = channel - ChannelMax;
    const int m = !input && math < DarwinContext::kMathChannels ? c.CalcChannelNo[math] : -1;
    // The unit numbers a math channel by its record in the table, as it was sent.
    const std::string command = input
        ? FormatText("LF%03d,%03d\r\n", record.LoggerChannel, record.LoggerChannel)
        : FormatText("LFA%02d,A%02d\r\n", m + 1, m + 1);
    if (!input && m < 0)
        return true;
    GpibBusGuard guard;
    GuardBus(guard);
    if (!StartSettingList(command))
        return false;
    DarwinReadBack::ChannelReply reply;
    const bool read = ReadSettingList(
        [&](const std::string& line) { DarwinReadBack::ApplyChannelLine(line, record, reply); });
    if (!read) {
        ErrorCode = -8;
        ErrorMessage = FormatText("CH%d ", channel + 1) + TrimChars(command, "\r\n");
        return false;
    }
    if (!reply.HasRange)
        return true;
    if (input)
        DarwinReadBack::ApplyInputRange(reply.RangeLine, *this, record);
    else if (m < c.LastMathChannel && m < CalcChannelTable::kChannels)
        DarwinReadBack::ApplyMathRange(reply.RangeLine, record, c.CalcTable.Records[static_cast<std::size_t>(m)]);
    return true;
}

bool CDarwin::ReceiveRangeInfo(int channel)
{
    if (const std::optional<bool> answer = AnswerWithoutUnit())
        return *answer;
    if (channel >= 0)
        return ReadBackRecord(channel);
    const int count = RecordsInUse();
    DriverProgress progress(win::IsUiThread(), "レンジ情報受信中");
    progress.SetRange(count);
    bool all = true;
    for (int i = 0; i < count; ++i) {
        all = ReadBackRecord(i) && all;
        progress.Step();
    }
    return all;
}

// A record whose read failed part-way gets its previous settings back.
bool CDarwin::ReadBackRecord(int channel)
{
    if (channel < 0 || channel >= DarwinContext::kRecords)
        return false;
    CDarwinRangeInfo& record = m_context->RangeInfo[static_cast<std::size_t>(channel)];
    CDarwinRangeInfo previous;
    previous.CopyFrom(record);
    if (ReadBackChannel(channel))
        return true;
    record.CopyFrom(previous);
    return false;
}
