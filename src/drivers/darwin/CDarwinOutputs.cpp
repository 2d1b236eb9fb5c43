// The output side of a measurement: the alarm settings of single channels,
// the alarm acknowledge, the relay outputs and their remembered states,
// queued command texts and the unit's clock, with the tables the alarm
// dialogs ask for.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceLocks.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinModels.h"
#include "drivers/darwin/DarwinTransfer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

using namespace DarwinProtocol;

namespace {

// Levels of a changed channel that are turned into commands, counted from level 0.
constexpr int kAlarmLevelsSent = 4;
constexpr int kRelayTextMaximum = DoOutputRequest::kChannelSize - 1;
constexpr int kStandAloneModules = 6;
constexpr double kRateSteps = 30000.0;

using RequestGuard = std::lock_guard<std::recursive_mutex>;

// A scaled channel takes the decimals of its scale, any other those of its range.
int RateDecimals(const CRangeInfo& record)
{
    return record.Scale != 0 ? record.ScalePoint : record.RangeFlp;
}

bool HoldsLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

// Only stores the alarm and marks the channel; the command is built later by ChangedAlarmLines.
// Both hold RequestLock, so a level is not taken while its kind, value and hysteresis are half
// written. An unknown channel or a level out of range is ignored.
void CDarwin::SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis)
{
    CRangeInfo* record = GetRangeInfo(channel);
    if (record == nullptr || level < 0 || level >= CRangeInfo::kAlarmLevels)
        return;
    const RequestGuard requests(RequestLock);
    record->AlarmType[level] = kind;
    record->SetAlarmValue(level, value);
    record->SetAlarmHysteresis(level, hysteresis);
    m_context->ChannelAlarmFlags[channel] = 1;
}

// One level's command, or "" for a math channel the unit does not have.
std::string CDarwin::AlarmLine(int channel, int level) const
{
    const DarwinContext& c = *m_context;
    const CDarwinRangeInfo& record = c.RangeInfo[static_cast<std::size_t>(channel)];
    std::string target;
    // Records below ChannelMax are inputs, those from there on are math channels in the order of
    // CalcChannelNo. With ChannelMax 20, channel 22 is the third math channel in use; if
    // CalcChannelNo[2] is 4, the target is SAA05.
    if (channel < ChannelMax) {
        target = FormatText("SA%03d", record.LoggerChannel);
    } else {
        const int math = channel - ChannelMax;
        const int number = math < DarwinContext::kMathChannels ? c.CalcChannelNo[math] : -1;
        if (number < 0)
            return std::string();
        target = FormatText("SAA%02d", number + 1);
    }
    const int kind = record.AlarmType[level];
    // A skipped channel gets its alarm switched off whatever kind is stored, and the stored value
    // and relay are left out of the command.
    if (kind == 0 || record.Mode == "SKIP")
        return FormatText("%s, %d, %s, 1, 1\r\n", target.c_str(), level + 1, "OFF");
    return FormatText("%s, %d, %s, %d, %s\r\n", target.c_str(), level + 1, AlarmCode(kind), record.AlarmValue[level],
        DarwinTransfer::RelayField(record.AlarmRelayNo[level]).c_str());
}

// The lines of every changed channel; its mark is cleared with them taken.
std::vector<std::string> CDarwin::ChangedAlarmLines()
{
    DarwinContext& c = *m_context;
    const RequestGuard requests(RequestLock);
    std::vector<std::string> lines;
    const int channels = RecordsInUse();
    for (int channel = 0; channel < channels; ++channel) {
        if (c.ChannelAlarmFlags[channel] == 0)
            continue;
        for (int level = 0; level < kAlarmLevelsSent; ++level) {
            std::string line = AlarmLine(channel, level);
            if (!line.empty())
                lines.push_back(std::move(line));
        }
        // Cleared while the lines are only collected, so a line refused later is not sent again
        // until the channel's alarm is set anew.
        c.ChannelAlarmFlags[channel] = 0;
    }
    return lines;
}

void CDarwin::SendAlarmSettings()
{
    // Leaves before the marks are taken, so changes made while the unit is away wait for a later
    // call.
    if (Enable == 0 || Connected == 0)
        return;
    GpibBusGuard guard;
    GuardBus(guard);
    for (const std::string& line : ChangedAlarmLines())
        SendAcknowledged(line);
}

void CDarwin::SendChangedAlarms()
{
    for (const std::string& line : ChangedAlarmLines())
        std::printf("%s", line.c_str());
}

bool CDarwin::AlarmAck()
{
    if (const std::optional<bool> answer = AnswerWithoutUnit())
        return *answer;
    // RequestLock is recursive: SetDoValue and ExecuteDoOutput below lock it again on this thread
    // while it is held here.
    const RequestGuard requests(RequestLock);
    GpibBusGuard guard;
    GuardBus(guard);
    SendAcknowledged("AR0\r\n");
    // An empty channel name asks for the reset of all relays, which ExecuteDoOutput then carries
    // out before this method returns.
    SetDoValue(std::string(), false);
    RequestDoOutput();
    ExecuteDoOutput();
    return true;
}

// The position in the table is the alarm kind as stored in the records; a kind outside 0 to 6
// gives an empty text.
std::string CDarwin::GetAlarmKindText(int kind)
{
    static const char* const texts[] = { "OFF", "High", "Low", "dH", "dL", "rH", "rL" };
    return kind >= 0 && kind < 7 ? texts[kind] : "";
}

void CDarwin::GetValueTypes(std::vector<int>& types, const CRangeInfo* record)
{
    // The numbers are the kinds of GetAlarmKindText. The difference kinds 3 and 4 are offered only
    // for a record with DeltaFlag set, so a null record gets the other five.
    types = { 0, 1, 2 };
    if (record != nullptr && record->DeltaFlag != 0)
        types.insert(types.end(), { 3, 4 });
    types.insert(types.end(), { 5, 6 });
}

// A difference from the reference channel: a VOLT reference's own span,
// else as far as its span reaches either way.
bool CDarwin::DifferenceBounds(const CRangeInfo& record, double& lower, double& upper)
{
    // DeltaChannel counts from 1, the records from 0. Without a reference record the callers fall
    // back to the limits of the base class.
    const CRangeInfo* reference = GetRangeInfo(record.DeltaChannel - 1);
    if (reference == nullptr)
        return false;
    int decimals = reference->RangeFlp;
    GetRangeLimits(reference->Mode, reference->Range, lower, upper, decimals);
    if (reference->Mode != "VOLT") {
        // A reference reaching from -200 to 600 has a span of 800, so the difference may lie
        // between -800 and 800.
        const double span = upper - lower;
        lower = -span;
        upper = span;
    }
    return true;
}

double CDarwin::GetDisplayMin(int kind, const CRangeInfo& record)
{
    double lower = 0.0;
    double upper = 0.0;
    if ((kind == 3 || kind == 4) && DifferenceBounds(record, lower, upper))
        return lower;
    // The smallest rate is one step of the last decimal: 0.1 with one decimal, 1 with none.
    if (kind == 5 || kind == 6)
        return std::pow(10.0, -RateDecimals(record));
    return CV4Logger::GetDisplayMin(kind, record);
}

double CDarwin::GetDisplayMax(int kind, const CRangeInfo& record)
{
    double lower = 0.0;
    double upper = 0.0;
    if ((kind == 3 || kind == 4) && DifferenceBounds(record, lower, upper))
        return upper;
    if (kind == 5 || kind == 6) {
        // The largest rate is 30000 steps of the last decimal, 3000 with one decimal. Without a
        // scale it is also held to the width of the range: from -200 to 600 with one decimal, 800
        // is the smaller and is returned.
        const double steps = kRateSteps * std::pow(10.0, -RateDecimals(record));
        if (record.Scale != 0)
            return steps;
        return std::min(record.GetRangeMax() - record.GetRangeMin(), steps);
    }
    return CV4Logger::GetDisplayMax(kind, record);
}

// Appends to the list without clearing it, so the count returned includes what the caller had in
// it.
int CDarwin::GetModeList(int moduleKind, std::vector<std::string>& modes)
{
    if (moduleKind == DarwinModels::kDigitalInputModule)
        modes.insert(modes.end(), { "DI", "SKIP" });
    else
        modes.insert(modes.end(), { "VOLT", "TC", "RTD", "DI", "mA", "STRAIN", "PULSE", "SKIP" });
    return static_cast<int>(modes.size());
}

// Only queues the wish; ExecuteDoOutput sends it. A disabled unit accepts and forgets it, an
// enabled one without a line refuses.
bool CDarwin::SetDoValue(const std::string& channel, bool on)
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    DarwinContext& c = *m_context;
    const RequestGuard requests(RequestLock);
    if (channel.empty()) {
        c.DoResetPending = 1;
        return true;
    }
    const std::string trimmed = TrimChars(channel, " ");
    if (static_cast<int>(trimmed.size()) > kRelayTextMaximum) {
        WriteLog("DARWIN リレー出力のチャネル名が長すぎます [%s]\n", trimmed.c_str());
        return false;
    }
    // Requests stay in the order of the calls, so of two for the same relay the later one decides
    // its final state.
    c.DoRequests.emplace_back(trimmed, on ? 1 : 0);
    return true;
}

bool CDarwin::IsRelayModule(int module) const
{
    // A slot outside the table counts as kind 0 instead of being read, so callers may pass a
    // parsed slot unchecked.
    const int kind = module >= 0 && module < DarwinContext::kSlots ? m_context->ModuleType[module] : 0;
    return kind == DarwinModels::kDiDoModule || kind == DarwinModels::kAlarmModule;
}

std::vector<std::string> CDarwin::RelayResetLines() const
{
    std::vector<std::string> lines;
    const bool expandable = m_context->UnitType != 0;
    const int modules = expandable ? DarwinContext::kSlots : kStandAloneModules;
    for (int module = 0; module < modules; ++module) {
        if (!IsRelayModule(module))
            continue;
        // Stand-alone slot 2 gives VD021. On an expandable unit slot 2 gives VDI21, and slot 14
        // gives VD121, as 14 - 6 = 8 lies in group 1 at place 2.
        if (!expandable)
            lines.push_back(FormatText("VD0%d1,SET,0000\r\n", module));
        else if (module < kStandAloneModules)
            lines.push_back(FormatText("VDI%d1,SET,0000\r\n", module));
        else
            lines.push_back(FormatText("VD%d%d1,SET,0000\r\n", (module - 6) / 6, (module - 6) % 6));
    }
    return lines;
}

bool CDarwin::ExecuteDoOutput()
{
    if (Enable == 0)
        return true;
    if (Connected == 0)
        return false;
    DarwinContext& c = *m_context;
    // Requests stay queued in the port command mode.
    if (c.PortCmdMode != 0)
        return true;
    const RequestGuard requests(RequestLock);
    GpibBusGuard guard;
    GuardBus(guard);
    // A pending reset goes first and alone: requests already queued wait for the next call and are
    // then applied on top of it.
    if (c.DoResetPending != 0) {
        for (const std::string& line : RelayResetLines())
            SendAcknowledged(line);
        // -1 equals neither on nor off, so the next request for any relay is sent whatever its
        // state was before the reset.
        std::fill(std::begin(c.RelayStates), std::end(c.RelayStates), -1);
        c.DoResetPending = 0;
        return true;
    }
    for (const DoOutputRequest& request : c.DoRequests) {
        RelayAddress address;
        // A text that is no relay address, or one whose slot holds no relay module, is passed over
        // and then leaves the queue with the others.
        if (!ParseRelayText(request.GetChannel(), c.UnitType != 0, address) || !IsRelayModule(address.Module))
            continue;
        const int state = request.Value != 0 ? 1 : 0;
        // Only a change is sent; repeating the remembered state costs no command.
        if (c.RelayStates[address.Key] == state)
            continue;
        SendAcknowledged(FormatText("VD%c%d1,%s,%04hX\r\n", address.Unit, address.Slot, state != 0 ? "ON" : "OFF",
            static_cast<unsigned short>(address.Mask)));
        c.RelayStates[address.Key] = state;
    }
    c.DoRequests.clear();
    return true;
}

// Changes the remembered state without a command. A later request for that same state is then
// skipped by ExecuteDoOutput.
void CDarwin::SetRelayState(const std::string& channel, int on)
{
    RelayAddress address;
    if (ParseRelayText(channel, m_context->UnitType != 0, address))
        m_context->RelayStates[address.Key] = on != 0 ? 1 : 0;
}

int CDarwin::GetRelayState(const std::string& channel)
{
    RelayAddress address;
    // Can also be -1 after a reset, until the relay's state is set again; a text that is no relay
    // address gives 0.
    return ParseRelayText(channel, m_context->UnitType != 0, address) ? m_context->RelayStates[address.Key] : 0;
}

int CDarwin::GetDoChannelList(std::vector<std::string>& names, int)
{
    const DarwinContext& c = *m_context;
    if (c.PortCmdMode != 0)
        return 0;
    const bool expandable = c.UnitType != 0;
    const int modules = expandable ? DarwinContext::kSlots : kStandAloneModules;
    for (int module = 0; module < modules; ++module) {
        if (!IsRelayModule(module))
            continue;
        // The names must follow the module kind: two relays for a DI/DO module, ten for an alarm
        // module.
        const int relays = c.ModuleType[module] == DarwinModels::kDiDoModule ? 2 : 10;
        for (int relay = 1; relay <= relays; ++relay) {
            if (!expandable)
                names.push_back(FormatText("%03d", module * 10 + relay));
            else if (module < kStandAloneModules)
                names.push_back(FormatText("I%02d", module * 10 + relay));
            else
                names.push_back(FormatText("%d%02d", module / 6 - 1, (module % 6) * 10 + relay));
        }
    }
    return static_cast<int>(names.size());
}

// On an open line the texts are queued for ExecuteCommands. Otherwise the line is opened just for
// them, they are sent at once up to the first refusal, and the line is dropped again.
void CDarwin::QueueCommandList(const std::vector<std::string>& commands)
{
    DarwinContext& c = *m_context;
    c.FailedCommand = 0;
    if (Connected != 0) {
        {
            const RequestGuard requests(RequestLock);
            CommandList.insert(CommandList.end(), commands.begin(), commands.end());
        }
        RequestCommandSend();
        return;
    }
    if (!Open()) {
        WriteLog("SetSendCommand open error [%s]\n", IPAddress.c_str());
        return;
    }
    SendCommandTexts(commands, true);
    DropLine();
}

bool CDarwin::ExecuteCommands()
{
    const RequestGuard requests(RequestLock);
    const std::vector<std::string> texts = std::move(CommandList);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    // The texts have left the queue before sending, so refused ones are not tried again.
    CommandList.clear();
    return SendCommandTexts(texts, false);
}

bool CDarwin::SendCommandTexts(const std::vector<std::string>& texts, bool stopAtRefusal)
{
    DarwinContext& c = *m_context;
    bool allAccepted = true;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::string& text = texts[index];
        // Texts of up to two characters are skipped and do not count as failures.
        if (text.size() <= 2)
            continue;
        // Each text is one command: a line break would smuggle in another.
        if (HoldsLineBreak(text)) {
            WriteLog("DARWIN コマンドに改行が含まれているため送信しません [%s]\n",
                TrimChars(text, "\r\n").c_str());
            // Counts from 1, as 0 means no failure. Without stopAtRefusal a later failure
            // overwrites an earlier one.
            c.FailedCommand = static_cast<int>(index) + 1;
            allAccepted = false;
            continue;
        }
        // The order matters: an SR text is answered by ResendQueuedRange and must not also go out
        // as it stands.
        if (ResendQueuedRange(text) || SendAcknowledged(text + "\r\n"))
            continue;
        c.FailedCommand = static_cast<int>(index) + 1;
        allAccepted = false;
        if (stopAtRefusal) {
            WriteLog("SetSendCommand open error [%s]\n", IPAddress.c_str());
            return false;
        }
    }
    return allAccepted;
}

// "SR" n names a channel from 1 to ChannelMax; another number re-sends nothing.
bool CDarwin::ResendQueuedRange(const std::string& text)
{
    if (text.compare(0, 2, "SR") != 0)
        return false;
    // SR012 re-sends record 11. Without digits atoi gives 0, which lies outside the channels.
    const int channel = std::atoi(text.c_str() + 2);
    if (channel >= 1 && channel <= ChannelMax)
        SendRangeInfo(channel - 1);
    // True claims the text as handled, even when its number names no channel.
    return true;
}

void CDarwin::SetClock(int time, int)
{
    if (Enable == 0 || Connected == 0 || m_context->PortCmdMode != 0)
        return;
    // A time of 0 stands for the present time of the acquisition clock.
    const INT64 seconds = time != 0 ? time : CAcquisitionClock::Current().NowSeconds();
    const std::tm local = LocalTimeOf(seconds);
    // tm_year counts from 1900 and tm_mon from 0: for the year 2024, 124 % 100 gives 24, and March
    // is sent as 03.
    SendAcknowledged(FormatText("SD%02d/%02d/%02d,%02d:%02d:%02d\r\n", local.tm_year % 100, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec));
}

// Sends nothing itself; it fails only for an enabled unit without a line.
bool CDarwin::SendSettings()
{
    return Enable == 0 || Connected != 0;
}
