/*
 * Turns each display scan into alarm states per channel and level, and their changes into log
 * lines, relay requests, a sound and a latch. Evaluate walks the channels; ComeOn and GoOff record
 * each change and mark it pending, and WriteAlarmLog then formats and clears what is pending.
 * Sound and latch follow once per scan, the latch naming the first onset found. AcknowledgeAll
 * resets the states that the query methods read. The host supplies the condition and the level
 * order, whose entries are range-checked before they index an array.
 */
#include "model/CAlarmInfo.h"

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfoHost.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "win/io/File.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>

namespace {

// Channels asked for ahead of the one evaluated.
constexpr int kPrefetchAhead = 8;

// Kinds whose on or off state is read from the scan's bits instead of being compared with a limit
// here. The test relies on the enum keeping these six values, 3 to 8, together.
bool IsInstrumentKind(int kind)
{
    return kind >= kAlarmDeltaUpper && kind <= kAlarmDelayLower;
}

std::string LocalTimeText(INT64 seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

// A comma inside a text would shift every later field of the line.
std::string WithoutFieldSeparators(std::string text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == ',')
            result += "，";
        else
            result += c;
    }
    return result;
}

// Only an ordinary status shows the number, with the channel's own decimals. Over, under and any
// other unlisted status share the asterisks.
std::string ValueText(const CDispChannelInfo& channel, int status, double value)
{
    switch (status) {
    case kStatusOrdinary:
        return FormatText("%.*f", channel.GetDecimals(), value);
    case kStatusSkipped:
        return "SKIP";
    case kStatusError:
        return "XXXXXX";
    default:
        return "******";
    }
}

} // namespace

CAlarmInfo::CAlarmInfo(CAlarmInfoHost& host)
    : m_host(host)
{
}

// The text written to the log for a kind. A level switched off while on reads "OFF" like one that
// is off, and an unknown kind gives an empty text.
std::string CAlarmInfo::GetAlarmKindText(int kind) const
{
    switch (kind) {
    case kAlarmOff:
    case kAlarmSwitchedOff:
        return "OFF";
    case kAlarmUpper:
        return "上限";
    case kAlarmLower:
        return "下限";
    case kAlarmDeltaUpper:
        return "差上限";
    case kAlarmDeltaLower:
        return "差下限";
    case kAlarmRateRise:
        return "変化率上昇限";
    case kAlarmRateFall:
        return "変化率下降限";
    case kAlarmDelayUpper:
        return "ディレイ上限";
    case kAlarmDelayLower:
        return "ディレイ下限";
    case kAlarmUpperUpper:
        return "上上限";
    case kAlarmLowerLower:
        return "下下限";
    default:
        return std::string();
    }
}

const CDispChannelInfo* CAlarmInfo::ChannelInfo(int channel) const
{
    const CConditionInfoAll* condition = m_host.GetCurrentCondition();
    return condition ? condition->GetChannel(channel) : nullptr;
}

void CAlarmInfo::Evaluate(CGetBuffer& scan)
{
    CConditionInfoAll* condition = m_host.GetCurrentCondition();
    if (!condition)
        return;
    // m_channels has a fixed size, so channels past kMaxChannels are not evaluated.
    const int count = std::min(condition->GetChannelCount(0), kMaxChannels);
    Change change;
    bool anyChange = false;
    // The settings of the channels ahead, each looked up once.
    std::array<const CDispChannelInfo*, kPrefetchAhead> ahead {};
    for (int channel = 0; channel < std::min(count, kPrefetchAhead); ++channel)
        ahead[channel] = Prefetch(channel, *condition);
    for (int channel = 0; channel < count; ++channel) {
        // The array is a ring: channel 3 reads slot 3, which is then refilled for channel 11. The
        // read must come before the refill, or the settings of the wrong channel would be used.
        const CDispChannelInfo* info = ahead[channel % kPrefetchAhead];
        if (channel + kPrefetchAhead < count)
            ahead[channel % kPrefetchAhead] = Prefetch(channel + kPrefetchAhead, *condition);
        if (!info)
            continue;
        // A fresh record per channel lets the first channel with an onset be kept whole, while
        // later channels still add to anyChange.
        Change channelChange;
        EvaluateChannel(channel, *info, scan, channelChange);
        anyChange = anyChange || channelChange.any;
        if (channelChange.onset && !change.onset)
            change = channelChange;
    }
    // Releases are logged too, so this depends on any change; sound and latch need an onset.
    if (anyChange)
        WriteAlarmLog();
    if (change.onset) {
        StartAlarmSound();
        m_host.RaiseAlarmLatch(change.channel, change.level);
    }
}

// Each channel's settings and state lie apart in memory, one page each for a
// large condition: asking for them ahead keeps the evaluation from waiting.
const CDispChannelInfo* CAlarmInfo::Prefetch(int channel, const CConditionInfoAll& condition) const
{
    const CDispChannelInfo* info = condition.GetChannel(channel);
    if (info)
        __builtin_prefetch(info->AlarmKind.data());
    __builtin_prefetch(m_channels[channel].Active.data());
    return info;
}

// A channel with every level off and none in alarm has nothing to evaluate;
// most channels of a large condition are such, so their values stay unread.
bool CAlarmInfo::IsIdle(int channel, const CDispChannelInfo& info) const
{
    // The Active test matters for a level switched off while in alarm: its kind is already off,
    // yet it still has to be released.
    const CHANNEL_ALARM_STATE& state = m_channels[channel];
    for (int level = 0; level < kLevels; ++level)
        if (info.AlarmKind[level] != kAlarmOff || state.Active[level])
            return false;
    return true;
}

// Evaluates the levels in the host's order, which also decides which of several onsets in one
// channel is reported. A skipped channel keeps its states as they are, neither coming on nor going
// off.
void CAlarmInfo::EvaluateChannel(int channel, const CDispChannelInfo& info, CGetBuffer& scan, Change& change)
{
    if (IsIdle(channel, info))
        return;
    const int status = scan.GetChannelStatus(channel);
    if (status == kStatusSkipped)
        return;
    const double value = scan.GetChannelValue(channel);
    for (int level : m_host.GetAlarmLevelOrder()) {
        if (level < 0 || level >= kLevels)
            continue;
        const int kind = info.AlarmKind[level];
        if (kind == kAlarmOff) {
            // A level switched off while on is released at once, without regard to value or
            // hysteresis.
            if (m_channels[channel].Active[level])
                GoOff(channel, level, kAlarmSwitchedOff, value, status, scan, change);
        } else if (IsUpperLimit(kind) || IsLowerLimit(kind)) {
            EvaluateLimit(channel, info, level, kind, value, status, scan, change);
        } else if (IsInstrumentKind(kind)) {
            EvaluateInstrumentLevel(channel, level, kind, value, status, scan, change);
        }
    }
}

// Switches a level on at its limit and off only beyond the hysteresis. With an upper limit of 100
// and hysteresis 5 it comes on at 100, stays on at 95 and goes off below 95; a lower limit of 10
// with hysteresis 2 comes on at 10 and goes off above 12. While the level is on, the highest or
// lowest value is tracked.
void CAlarmInfo::EvaluateLimit(int channel, const CDispChannelInfo& info, int level, int kind, double value, int status,
    const CGetBuffer& scan, Change& change)
{
    CHANNEL_ALARM_STATE& state = m_channels[channel];
    const double limit = info.AlarmValue[level];
    const double hysteresis = info.AlarmHist[level];
    const bool upper = IsUpperLimit(kind);
    // An over-range status trips an upper limit and an under-range status a lower one, whatever
    // number comes with it.
    const bool exceeded = upper ? (status == kStatusOrdinary && value >= limit) || status == kStatusOver
                                : (status == kStatusOrdinary && value <= limit) || status == kStatusUnder;
    std::int32_t& extremeStatus = upper ? state.HighStatus[level] : state.LowStatus[level];
    double& extreme = upper ? state.Peak[level] : state.Trough[level];
    if (exceeded) {
        // The extreme restarts at each onset, so a peak from an earlier alarm does not carry over.
        if (!state.Active[level]) {
            ComeOn(channel, info, level, kind, value, status, scan, change);
            extremeStatus = status;
            extreme = value;
        }
        // Once a reading outside the range has been taken as the extreme, it stays: no ordinary
        // number may replace it until the next onset.
        if (extremeStatus == kStatusOrdinary) {
            if (status != kStatusOrdinary) {
                extremeStatus = status;
                extreme = value;
            } else {
                extreme = upper ? std::max(extreme, value) : std::min(extreme, value);
            }
        }
        return;
    }
    const bool released = upper ? value < limit - hysteresis : value > limit + hysteresis;
    if (state.Active[level] && released)
        GoOff(channel, level, kind, value, status, scan, change);
}

// Follows an on/off bit delivered with the scan; limit and hysteresis play no part, so a change of
// the bit is a change of the alarm.
void CAlarmInfo::EvaluateInstrumentLevel(
    int channel, int level, int kind, double value, int status, CGetBuffer& scan, Change& change)
{
    CHANNEL_ALARM_STATE& state = m_channels[channel];
    const BYTE* statusByte = scan.GetChannelStatusByte(channel);
    // The status byte holds one bit per level: 0b00000100 means level 2 is on. Without a byte, the
    // scan's flag for the level is asked instead.
    const bool on = statusByte ? (*statusByte >> level) & 1 : scan.GetChannelFlag(channel, level) != 0;
    if (on && !state.Active[level]) {
        const CDispChannelInfo* info = ChannelInfo(channel);
        // Without settings there is no relay to request, so the level stays off and is tried again
        // on the next scan.
        if (!info)
            return;
        ComeOn(channel, *info, level, kind, value, status, scan, change);
        // Both extremes take the onset value, and this method does not move them afterwards.
        state.HighStatus[level] = state.LowStatus[level] = status;
        state.Peak[level] = state.Trough[level] = value;
    } else if (!on && state.Active[level]) {
        GoOff(channel, level, kind, value, status, scan, change);
    }
}

// Records an onset: the state, its scan time and value, a pending log entry and the relay request.
// Callers check that the level is not yet active, so one alarm requests its relay once.
void CAlarmInfo::ComeOn(int channel, const CDispChannelInfo& info, int level, int kind, double value, int status,
    const CGetBuffer& scan, Change& change)
{
    CHANNEL_ALARM_STATE& state = m_channels[channel];
    // The kind doubles as the pending flag. That works because 0 means off and never reaches this
    // point, and every kind fits a byte.
    state.PendingOnset[level] = static_cast<BYTE>(kind);
    int milliseconds = 0;
    state.Time[level] = scan.GetTime(&milliseconds);
    state.Milliseconds[level] = static_cast<std::int16_t>(milliseconds);
    state.Status[level] = status;
    state.Value[level] = value;
    state.Active[level] = 1;
    // GoOff leaves this set, so an alarm that has gone by itself still shows as unacknowledged
    // until AcknowledgeAll.
    state.Unacknowledged = 1;
    change.any = true;
    // Only the channel's first onset is kept for the latch; later levels still get their own
    // state, log line and relay.
    if (!change.onset) {
        change.onset = true;
        change.channel = channel;
        change.level = level;
    }
    RequestRelay(info.AlarmRelayNo[level]);
}

// Records a release, replacing the onset's time, status and value with those of the release. It
// neither requests a relay nor clears Unacknowledged.
void CAlarmInfo::GoOff(
    int channel, int level, int releaseKind, double value, int status, const CGetBuffer& scan, Change& change)
{
    CHANNEL_ALARM_STATE& state = m_channels[channel];
    state.PendingRelease[level] = static_cast<BYTE>(releaseKind);
    int milliseconds = 0;
    state.Time[level] = scan.GetTime(&milliseconds);
    state.Milliseconds[level] = static_cast<std::int16_t>(milliseconds);
    state.Status[level] = status;
    state.Value[level] = value;
    state.Active[level] = 0;
    change.any = true;
}

// Splits a relay text into instrument and output: "01R03" asks instrument 1 for "R03", while a
// text under four bytes, such as "R03", goes whole to instrument 0. An instrument number outside
// the host's count is ignored.
void CAlarmInfo::RequestRelay(const std::string& relay)
{
    // The word for "none" is itself longer than four bytes, so it must be caught before the text
    // is split.
    if (relay.empty() || relay == "なし")
        return;
    if (relay.size() < 4) {
        m_host.RequestDigitalOutput(0, relay, 1);
        return;
    }
    // Two characters that are not a number read as 0, hence instrument 0.
    const int instrument = std::atoi(relay.substr(0, 2).c_str());
    if (instrument >= 0 && instrument < m_host.GetInstrumentCount())
        m_host.RequestDigitalOutput(instrument, relay.substr(2), 1);
}

std::string CAlarmInfo::MakeLogPath(const std::string& dataFile, int number)
{
    const std::size_t slash = dataFile.find_last_of('/');
    const std::size_t dot = dataFile.find_last_of('.');
    // A dot counts only after the last slash: "/data.d/run" has no extension, and
    // "/data.d/run.dat" with number 7 gives "/data.d/runALM-007.csv".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? dataFile.substr(0, dot) : dataFile;
    return FormatText("%sALM-%03d.csv", stem.c_str(), number);
}

std::string CAlarmInfo::FormatLogLine(const CDispChannelInfo& channel, int level, int kind, bool onset, int time,
    int milliseconds, int status, double value) const
{
    return FormatAlarmLogLine(channel, level, GetAlarmKindText(kind), onset, time, milliseconds, status, value);
}

// Sequence number and level are stored from 0 and written from 1. A release line carries a fixed
// word in the value field, so the value is used for onsets only.
std::string CAlarmInfo::FormatAlarmLogLine(const CDispChannelInfo& channel, int level, const std::string& kindText,
    bool onset, INT64 time, int milliseconds, int status, double value)
{
    const std::string valueText = onset ? ValueText(channel, status, value) : std::string("解除");
    return FormatText("%s.%03d,%d,%s,%s,%d,%s,%s,%s\r\n", LocalTimeText(time).c_str(), milliseconds,
        channel.SequenceChannelNo + 1, WithoutFieldSeparators(channel.Title).c_str(),
        WithoutFieldSeparators(channel.TagNo).c_str(), level + 1, kindText.c_str(), valueText.c_str(),
        WithoutFieldSeparators(channel.DispUnit).c_str());
}

void CAlarmInfo::WriteAlarmLog()
{
    std::string lines;
    const bool writing = !m_host.IsMonitorMode() && !m_host.GetDataFilePath().empty();
    // Taken even when nothing is to be written: the pending kinds must be cleared, or changes from
    // monitor mode would turn up in a later log.
    TakePendingLines(writing ? &lines : nullptr);
    if (lines.empty())
        return;
    win::File file;
    // The pending kinds are already cleared by now, so lines that fail here are not tried again on
    // the next scan.
    if (!OpenLog(file)) {
        WriteLog("警報ログを書き込めません: %s\n", file.Path().c_str());
        return;
    }
    if (!file.Write(lines))
        WriteLog("警報ログを書き込めません: %s\n", file.Path().c_str());
}

bool CAlarmInfo::OpenLog(win::File& file)
{
    const std::string dataFile = m_host.GetDataFilePath();
    // Reads the file number at each call, so the second call below opens the next file. An
    // existing log is continued at its end.
    const auto open = [&] {
        return file.OpenWithRetries(MakeLogPath(dataFile, m_host.GetAlarmFileNumber()), win::FileAccess::Write,
                   win::FileShare::DenyWrite, win::FileCreation::OpenAlways)
            && file.SeekToEnd();
    };
    if (!open())
        return false;
    // Checked before writing, so a file of exactly 524288 bytes still takes the new lines and may
    // end up past the limit.
    if (file.Size() <= kMaxLogBytes)
        return true;
    file.Close();
    m_host.SetAlarmFileNumber(m_host.GetAlarmFileNumber() + 1);
    return open();
}

// Collects the lines of every pending change into lines (none when null) and
// clears the pending kinds; the states themselves stay.
void CAlarmInfo::TakePendingLines(std::string* lines)
{
    const CConditionInfoAll* condition = m_host.GetCurrentCondition();
    // Without a condition there are no texts to write, and the pending kinds of all channels are
    // cleared.
    const int count = condition ? std::min(condition->GetChannelCount(0), kMaxChannels) : kMaxChannels;
    for (int channel = 0; channel < count; ++channel) {
        CHANNEL_ALARM_STATE& state = m_channels[channel];
        const CDispChannelInfo* info = lines && condition ? LogTextsOf(*condition, channel) : nullptr;
        for (int level : m_host.GetAlarmLevelOrder()) {
            if (level < 0 || level >= kLevels)
                continue;
            // Onset before release, so a level with both pending is logged in the order they
            // happened.
            if (state.PendingOnset[level] && info)
                *lines += FormatLogLine(*info, level, state.PendingOnset[level], true, state.Time[level],
                    state.Milliseconds[level], state.Status[level], state.Value[level]);
            if (state.PendingRelease[level] && info)
                *lines += FormatLogLine(*info, level, state.PendingRelease[level], false, state.Time[level],
                    state.Milliseconds[level], state.Status[level], state.Value[level]);
            state.PendingOnset[level] = 0;
            state.PendingRelease[level] = 0;
        }
    }
}

// The texts come by way of the sequence number; a set whose sequence map was
// never built answers with the channel at the position itself.
const CDispChannelInfo* CAlarmInfo::LogTextsOf(const CConditionInfoAll& condition, int channel)
{
    const int sequence = condition.GetSequenceNo(channel);
    const CDispChannelInfo* info = condition.GetChannel(condition.GetIndexOfSequenceNo(sequence));
    // Confirms that the channel found really carries the sequence number; a map that was never
    // built can lead to another channel.
    if (info && info->SequenceChannelNo == sequence)
        return info;
    return condition.GetChannel(channel);
}

// Drops the on states along with unwritten changes, so no release line follows for them. A level
// whose condition still holds comes on again at the next scan, as a new onset with log line, relay
// request and sound.
void CAlarmInfo::AcknowledgeAll()
{
    for (CHANNEL_ALARM_STATE& state : m_channels) {
        state.Active.fill(0);
        state.PendingOnset.fill(0);
        state.PendingRelease.fill(0);
        state.Unacknowledged = 0;
    }
    m_host.RequestAlarmAcknowledge();
    StopAlarmSound();
    m_host.ClearAlarmLatch();
}

// Picks the colour of one active level. The first in the host's order starts as chosen; a later
// upper limit replaces it if its recorded value is higher, any other kind if its value is lower.
// The values are those stored at onset, not the present readings.
COLORREF CAlarmInfo::GetAlarmColor(int channel, bool unacknowledgedColour) const
{
    if (!IsValidChannel(channel))
        return 0;
    const CHANNEL_ALARM_STATE& state = m_channels[channel];
    const CDispChannelInfo* info = ChannelInfo(channel);
    int chosen = -1;
    for (int level : m_host.GetAlarmLevelOrder()) {
        if (level < 0 || level >= kLevels || !state.Active[level])
            continue;
        if (chosen < 0) {
            chosen = level;
            continue;
        }
        const bool upper = info && IsUpperLimit(info->AlarmKind[level]);
        if (upper ? state.Value[level] > state.Value[chosen] : state.Value[level] < state.Value[chosen])
            chosen = level;
    }
    if (chosen >= 0)
        return info ? info->AlarmColor[chosen] : 0;
    // With no level on, blue marks an alarm that has gone but was not acknowledged, if the caller
    // asks for it.
    return unacknowledgedColour && state.Unacknowledged ? RGB(0, 0, 255) : 0;
}

int CAlarmInfo::FirstLevelOn(int channel) const
{
    for (int level : m_host.GetAlarmLevelOrder()) {
        if (level >= 0 && level < kLevels && m_channels[channel].Active[level])
            return level;
    }
    return -1;
}

// Gives two kinds of answer: 1 or 0 for a valid level, but for a level out of range, such as -1,
// the number from 1 of the first level on. FirstLevelOn's -1 then becomes 0.
int CAlarmInfo::IsAlarmOn(int channel, int level) const
{
    if (!IsValidChannel(channel))
        return 0;
    if (level >= 0 && level < kLevels)
        return m_channels[channel].Active[level] ? 1 : 0;
    return FirstLevelOn(channel) + 1;
}

// The first level on, counted from 1, or 0 for none. Channel -1 searches the whole condition and
// stops at the first channel in alarm, where unacknowledged alarms that have gone are not
// considered.
int CAlarmInfo::GetAlarmLevel(int channel, bool ignoreUnacknowledged) const
{
    if (channel == -1) {
        const CConditionInfoAll* condition = m_host.GetCurrentCondition();
        const int count = condition ? std::min(condition->GetChannelCount(0), kMaxChannels) : kMaxChannels;
        for (int each = 0; each < count; ++each) {
            const int level = FirstLevelOn(each);
            if (level >= 0)
                return level + 1;
        }
        return 0;
    }
    if (!IsValidChannel(channel))
        return 0;
    const int level = FirstLevelOn(channel);
    if (level >= 0)
        return level + 1;
    // No level is on here, so kAlarmSwitchedOff, 100, stands for an alarm still to be
    // acknowledged; it cannot be confused with levels 1 to 8.
    return m_channels[channel].Unacknowledged && !ignoreUnacknowledged ? kAlarmSwitchedOff : 0;
}

int CAlarmInfo::FindFirstAlarmChannel() const
{
    for (int channel = 0; channel < kMaxChannels; ++channel) {
        const CHANNEL_ALARM_STATE& state = m_channels[channel];
        // Only levels 0 to 3 count in this search; an alarm on levels 4 to 7 alone does not make
        // the channel a match.
        if (std::any_of(state.Active.begin(), state.Active.begin() + 4, [](BYTE on) { return on != 0; }))
            return channel;
    }
    return -1;
}

int CAlarmInfo::GetAlarmSide(int channel) const
{
    const CDispChannelInfo* info = IsValidChannel(channel) ? ChannelInfo(channel) : nullptr;
    if (!info)
        return 0;
    for (int level : m_host.GetAlarmLevelOrder()) {
        if (level < 0 || level >= kLevels || !m_channels[channel].Active[level])
            continue;
        // An active level whose kind has since been set to off has no side, so the search goes on
        // to the next one.
        if (const int side = AlarmSideOf(info->AlarmKind[level]))
            return side;
    }
    return 0;
}

int CAlarmInfo::IsUnacknowledged(int channel) const
{
    return IsValidChannel(channel) && m_channels[channel].Unacknowledged ? 1 : 0;
}

// Best set while no beep timer runs: StopAlarmSound kills the timer on the window that is set at
// that moment.
void CAlarmInfo::SetWindow(win::CWnd* window)
{
    m_window = window;
}

// Starts the sound once; onsets during a sounding alarm change nothing. The repeat timer needs the
// answer 2 from PlayAlarmSound, a window and a successful SetTimer, and m_timerId stays 0
// otherwise, which tells StopAlarmSound there is no timer to kill.
void CAlarmInfo::StartAlarmSound()
{
    if (m_host.IsAlarmBeepOff() || m_sounding)
        return;
    if (m_host.PlayAlarmSound() == 2 && m_window && m_host.SetTimer(m_window, kBeepTimerId, kBeepPeriod))
        m_timerId = kBeepTimerId;
    m_sounding = 1;
}

void CAlarmInfo::StopAlarmSound()
{
    if (!m_sounding)
        return;
    if (m_host.HasAlarmSoundFile())
        m_host.StopSoundFile();
    // The sound setting may have changed while sounding: a running beep timer always goes.
    if (m_timerId) {
        m_host.KillTimer(m_window, m_timerId);
        m_timerId = 0;
    }
    m_sounding = 0;
}

// A tick that arrives after the sound was stopped is ignored.
void CAlarmInfo::OnBeepTimer()
{
    if (m_sounding)
        m_host.PlayAlarmSound();
}
