/*
 * Turns each command line into the reply bytes of a simulated recorder. Answer matches the line
 * and hands it to a handler, which replies with an accepted or refused line, a text block or a
 * binary block. The handlers share the configuration, the map of channel settings and the FIFO,
 * which starts at its first use. Measured data is not stored: the FIFO gives record numbers and
 * times, and Entry computes each value from the record number and the channel's place in the list.
 * Stored alarm settings are read back when a record's alarm bytes are built.
 */
#include "sim/smartdac/SmartDacSimUnit.h"

#include "core/TextUtility.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace zmosim {

namespace {

const char* const kAccepted = "E0\r\n";
const char* const kRefused = "E1,1:0\r\n";

bool BeginsWith(const std::string& line, const char* head)
{
    return line.rfind(head, 0) == 0;
}

bool IsDigits(const std::string& text)
{
    // Six digits keep std::atoi in range, and also the product with 1000 in SetInterval: 999999 s
    // is 999999000 ms, which fits a 32-bit int.
    return !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string::npos;
}

// A whole decimal number, optionally negative; false for anything else.
bool ReadNumber(const std::string& text, long long& value)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::atoll(text.c_str());
    return true;
}

// The unit's 10-byte text column: UTF-8, cut at a character, padded.
std::string TextColumn(const std::string& cp932)
{
    std::string utf8 = win::Cp932ToUtf8(cp932);
    std::size_t end = 0;
    // The lead byte gives each character's length, and a character that would pass byte 10 is left
    // out whole. Four characters of three bytes take 12, so three are kept and one space fills the
    // column.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[pos]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (pos + length > 10)
            break;
        pos += length;
        end = pos;
    }
    utf8.resize(end);
    return utf8 + std::string(10 - end, ' ');
}

void PutBigEndian(std::string& out, unsigned long long value, int bytes)
{
    for (int n = bytes - 1; n >= 0; --n)
        out.push_back(static_cast<char>((value >> (8 * n)) & 0xFF));
}

long long FloorDivide(long long value, long long divisor)
{
    // C++ division rounds toward zero, so a negative remainder needs one step down: -1500 by 1000
    // gives -1 with remainder -500, hence -2. This holds for positive divisors only.
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

// "YYYY/MM/DD hh:mm:ss" as seconds since 1970 counted as UTC.
bool ReadCalendar(const std::string& text, long long& seconds)
{
    static const std::string kForm = "0000/00/00 00:00:00";
    if (text.size() != kForm.size())
        return false;
    for (std::size_t n = 0; n < kForm.size(); ++n) {
        const bool digit = text[n] >= '0' && text[n] <= '9';
        if (kForm[n] == '0' ? !digit : text[n] != kForm[n])
            return false;
    }
    std::tm parts {};
    std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &parts.tm_hour,
        &parts.tm_min, &parts.tm_sec);
    if (parts.tm_year < 2000 || parts.tm_year > 2099)
        return false;
    const std::tm given = parts;
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm takes the fields as UTC, so the process's time zone plays no part, and it normalises
    // them in place: 2023/02/30 becomes March 2, which no longer matches the given month.
    const std::time_t time = timegm(&parts);
    // A day or time past its end comes back moved on.
    if (parts.tm_mon != given.tm_mon - 1 || parts.tm_mday != given.tm_mday || parts.tm_hour != given.tm_hour
        || parts.tm_min != given.tm_min || parts.tm_sec != given.tm_sec)
        return false;
    seconds = static_cast<long long>(time);
    return true;
}

struct AlarmKind {
    const char* Text;
    int Code;
    bool High;
};

// The kinds the unit judges on a channel's own value; the difference and
// rate kinds need a reference and a history it does not simulate.
const AlarmKind kAlarmKinds[] = { { "H", 1, true }, { "L", 2, false }, { "TH", 7, true }, { "TL", 8, false } };

// A math ("A001") or communication ("C001") channel.
bool IsComputedChannel(const std::string& number)
{
    return !number.empty() && (number[0] == 'A' || number[0] == 'C');
}

// The command under which a listed channel's alarm levels are kept, and its number there.
std::string AlarmCommandOf(const std::string& number, int& key)
{
    const bool computed = IsComputedChannel(number);
    // "A001" gives SAlarmMath with key 1 and "0101" gives SAlarmIO with key 101. StoreSetting
    // files settings under the same name and number; if the two disagreed, AlarmByte would find
    // nothing.
    key = std::atoi(number.c_str() + (computed ? 1 : 0));
    if (!computed)
        return "SAlarmIO";
    return number[0] == 'A' ? "SAlarmMath" : "SAlarmCom";
}

// "OMath,0" starts, "OMath,1" stops; likewise "ORec".
std::string Switch(const std::string& line, bool& running)
{
    const char state = line.back();
    // Reading the second-last character needs a line of at least two, which the prefix tests in
    // Answer ensure. "OMath,10" is refused because a digit stands where the comma should be. A
    // refused line leaves the flag as it was.
    if (line[line.size() - 2] != ',' || (state != '0' && state != '1'))
        return kRefused;
    running = state == '0';
    return kAccepted;
}

} // namespace

std::string SmartDacSimUnit::Greeting() const
{
    return m_config.LoginPrompt == 0 ? kAccepted : FormatText("E1,%d\r\n", m_config.LoginPrompt);
}

std::string SmartDacSimUnit::Block(const std::vector<std::string>& lines) const
{
    std::string block = "EA\r\n";
    for (const std::string& line : lines)
        block += line + "\r\n";
    return block + "EN\r\n";
}

std::string SmartDacSimUnit::SystemConfiguration() const
{
    std::vector<std::string> lines;
    for (int unit = 0; unit <= 6; ++unit) {
        // Module positions form one flat array: unit 0 has the first 10 slots, units 1 to 6 have 6
        // each. Unit 2 thus covers 10 + 6 = 16 to 21.
        const int first = unit == 0 ? 0 : 10 + (unit - 1) * 6;
        const int slots = unit == 0 ? 10 : 6;
        bool present = false;
        for (int slot = 0; slot < slots; ++slot)
            present = present || !m_config.Modules[first + slot].empty();
        if (!present)
            continue;
        lines.push_back(FormatText("Unit:%02d", unit));
        for (int slot = 0; slot < slots; ++slot) {
            const std::string& text = m_config.Modules[first + slot];
            if (!text.empty())
                lines.push_back(FormatText("%02d:Module slot %02d   ", slot, slot) + text);
        }
    }
    return Block(lines);
}

std::string SmartDacSimUnit::ChannelList() const
{
    std::vector<std::string> lines;
    for (const SmartDacSimChannel& channel : m_config.Channels)
        lines.push_back(FormatText("%c %-4.4s ", channel.Status, channel.Number.c_str()) + TextColumn(channel.Text)
            + FormatText(" %d", channel.Decimals));
    return Block(lines);
}

std::string SmartDacSimUnit::LoginAnswer(const std::string& line) const
{
    const SmartDacSimConfig& c = m_config;
    // Prompt 401 expects user name and password, other prompts also the user ID between them. The
    // whole line is compared, so quotes and spacing count. A mismatch repeats the greeting, which
    // for prompt 0 is the accepted reply.
    const std::string expected = c.LoginPrompt == 401
        ? FormatText("CLogin,'%s','%s'", c.UserName.c_str(), c.Password.c_str())
        : FormatText("CLogin,'%s','%s','%s'", c.UserName.c_str(), c.UserId.c_str(), c.Password.c_str());
    return line == expected ? kAccepted : Greeting();
}

// The modules found take their positions and list their channels; the
// computed channels stay.
std::string SmartDacSimUnit::Reconfigure()
{
    const std::vector<std::string>& found = m_config.FittedModules;
    if (found.empty())
        return kAccepted;
    // The new layout is built apart and only its modules and channels are copied back, so the
    // login data, the clock and the stored settings stay. Positions past the end of the found list
    // are fitted with empty text. A channel's place in the list can change here, and with it the
    // value ValueOf computes.
    SmartDacSimConfig fitted;
    for (int i = 0; i < SmartDacSimConfig::kModulePositions; ++i)
        fitted.Fit(i, i < static_cast<int>(found.size()) ? found[i] : "", 0);
    for (const SmartDacSimChannel& channel : m_config.Channels) {
        if (IsComputedChannel(channel.Number))
            fitted.Channels.push_back(channel);
    }
    std::copy(std::begin(fitted.Modules), std::end(fitted.Modules), std::begin(m_config.Modules));
    m_config.Channels = std::move(fitted.Channels);
    return kAccepted;
}

long long SmartDacSimUnit::Now()
{
    if (m_config.Clock)
        return m_config.Clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Records start at the source's first reading (or the configured epoch),
// with the clock in the unit's zone.
SmartDacSimFifo& SmartDacSimUnit::Fifo()
{
    // The epoch, interval and zone are read from the configuration once, at first use. Later
    // changes to those fields don't reach a started FIFO; a new interval has to go through
    // ChangeInterval.
    if (m_fifo.IsStarted())
        return m_fifo;
    const long long now = Now();
    long long zoneSeconds = 0;
    if (m_config.ZoneSeconds) {
        zoneSeconds = *m_config.ZoneSeconds;
    } else {
        const std::time_t seconds = static_cast<std::time_t>(FloorDivide(now, 1000));
        std::tm local {};
        localtime_r(&seconds, &local);
        zoneSeconds = local.tm_gmtoff;
    }
    // A negative epoch means start now. The interval is raised to at least 1 ms because the FIFO
    // divides by it.
    m_fifo.Start(m_config.EpochMs >= 0 ? m_config.EpochMs : now, std::max(m_config.IntervalMs, 1), zoneSeconds * 1000);
    return m_fifo;
}

long long SmartDacSimUnit::Newest()
{
    return Fifo().Newest(Now());
}

std::string SmartDacSimUnit::SetClock(const std::string& line)
{
    long long seconds = 0;
    if (!ReadCalendar(line.substr(std::string("OSetTime,").size()), seconds))
        return kRefused;
    const long long now = Now();
    // The offset makes the unit's clock read the given time at now: setting 1700000000 s at a
    // source time of 1699999990400 ms gives 9600 ms.
    Fifo().SetClock(now, seconds * 1000 - now);
    return kAccepted;
}

// "SScan,1,<n>ms" or "SScan,1,<n>s".
std::string SmartDacSimUnit::SetInterval(const std::string& line)
{
    const std::string value = line.substr(std::string("SScan,1,").size());
    // "500ms" gives 500 and "2s" gives 2000. The ms ending is tested first because it also ends in
    // s. For an empty value the length below wraps to npos, which substr accepts, and the check
    // after it refuses the line.
    const bool milliseconds = value.size() > 2 && value.compare(value.size() - 2, 2, "ms") == 0;
    const std::string digits = value.substr(0, value.size() - (milliseconds ? 2 : 1));
    if ((!milliseconds && (value.empty() || value.back() != 's')) || !IsDigits(digits))
        return kRefused;
    const int interval = std::atoi(digits.c_str()) * (milliseconds ? 1 : 1000);
    if (interval <= 0)
        return kRefused;
    Fifo().ChangeInterval(Now(), interval);
    m_config.IntervalMs = interval;
    return kAccepted;
}

std::string SmartDacSimUnit::Binary(const std::string& payload) const
{
    std::string reply = "EB\r\n";
    // The length counts the payload alone, not the 8 zero bytes that follow. The 24-byte payload
    // of Positions gives 00 00 00 18.
    PutBigEndian(reply, payload.size(), 4);
    reply.append(8, '\0');
    return reply + payload;
}

std::string SmartDacSimUnit::Positions()
{
    const long long newest = Newest();
    std::string payload(8, '\0');
    // The oldest record held is worked out, not stored: with capacity 100 and newest 250 it is
    // 151, and it stays 0 until the FIFO has filled. Before record 0 newest is -1, which goes out
    // as eight FF bytes.
    PutBigEndian(payload, static_cast<unsigned long long>(std::max(0LL, newest - m_config.FifoCapacity + 1)), 8);
    PutBigEndian(payload, static_cast<unsigned long long>(newest), 8);
    return Binary(payload);
}

bool SmartDacSimUnit::EntryRange(
    const std::string& first, const std::string& last, int& firstEntry, int& lastEntry) const
{
    const auto& channels = m_config.Channels;
    auto place = [&](const std::string& number) {
        const auto found = std::find_if(
            channels.begin(), channels.end(), [&](const SmartDacSimChannel& c) { return c.Number == number; });
        return found == channels.end() ? -1 : static_cast<int>(found - channels.begin());
    };
    firstEntry = place(first);
    lastEntry = place(last);
    // The pair has to be in list order, whatever the numbers say. A missing last channel fails
    // too, since its -1 is below any valid first place.
    return firstEntry >= 0 && lastEntry >= firstEntry;
}

unsigned char SmartDacSimUnit::AlarmByte(const SmartDacSimChannel& channel, int level, std::int32_t value) const
{
    int number = 0;
    const std::string command = AlarmCommandOf(channel.Number, number);
    const auto setting = m_settings.find({ command, number, level });
    if (setting == m_settings.end())
        return 0;
    // The stored value starts with the level, so "1,On,H,5000" splits into level, switch, kind and
    // limit. A value of 5001 then gives 0x40 | 1 = 0x41, while 5000 itself raises nothing.
    std::vector<std::string> fields;
    if (SplitFields(setting->second, ",", fields) < 4 || fields[1] != "On")
        return 0;
    const auto kind = std::find_if(
        std::begin(kAlarmKinds), std::end(kAlarmKinds), [&](const AlarmKind& k) { return fields[2] == k.Text; });
    if (kind == std::end(kAlarmKinds))
        return 0;
    const int limit = std::atoi(fields[3].c_str());
    const bool raised = kind->High ? value > limit : value < limit;
    return raised ? static_cast<unsigned char>(0x40 | kind->Code) : 0;
}

std::string SmartDacSimUnit::Entry(long long record, int channel) const
{
    const SmartDacSimChannel& c = m_config.Channels[channel];
    const std::int32_t value = ValueOf(record, channel);
    // An entry is 12 bytes: kind, status, 2 for the place in the list, 4 alarm levels and 4 for
    // the value. Records announces that size, so both have to change together.
    std::string bytes;
    bytes.push_back(static_cast<char>(c.DataKind));
    bytes.push_back(static_cast<char>(c.EntryStatus));
    PutBigEndian(bytes, static_cast<unsigned long long>(channel), 2);
    for (int level = 1; level <= 4; ++level)
        bytes.push_back(static_cast<char>(AlarmByte(c, level, value)));
    PutBigEndian(bytes, static_cast<std::uint32_t>(value), 4);
    return bytes;
}

std::string SmartDacSimUnit::Record(long long record, int firstEntry, int lastEntry)
{
    const long long stamp = Fifo().StampOf(record);
    // The stamp already holds the unit's clock offset, so it is split as UTC; a local conversion
    // would add a zone twice. Flooring keeps the millisecond part within 0 to 999 before 1970 too:
    // -1500 becomes second -2 plus 500 ms.
    const std::time_t seconds = static_cast<std::time_t>(FloorDivide(stamp, 1000));
    std::tm clock {};
    gmtime_r(&seconds, &clock);
    std::string bytes;
    // tm_year counts from 1900, so 2024 is 124 and goes out as 24. These six bytes, 2 for
    // milliseconds and 8 zeros make up the 16-byte head that Records counts.
    for (int part : { clock.tm_year - 100, clock.tm_mon + 1, clock.tm_mday, clock.tm_hour, clock.tm_min, clock.tm_sec })
        bytes.push_back(static_cast<char>(part));
    PutBigEndian(bytes, static_cast<unsigned long long>(stamp - seconds * 1000LL), 2);
    bytes.append(8, '\0');
    for (int channel = firstEntry; channel <= lastEntry; ++channel)
        bytes += Entry(record, channel);
    return bytes;
}

std::string SmartDacSimUnit::Records(const std::string& first, const std::string& last, long long from, long long to)
{
    int firstEntry = 0;
    int lastEntry = 0;
    if (!EntryRange(first, last, firstEntry, lastEntry))
        return kRefused;
    // A 16-byte head plus 12 per channel: two channels give 40. The callers ask for at most 9999
    // records, so the count fits its 2 bytes. When to is below from, the count is 0 and the
    // payload is just these 4 bytes, not a refusal.
    const int size = 16 + 12 * (lastEntry - firstEntry + 1);
    const long long count = std::max(0LL, to - from + 1);
    std::string payload;
    PutBigEndian(payload, static_cast<unsigned long long>(count), 2);
    PutBigEndian(payload, static_cast<unsigned long long>(size), 2);
    for (long long record = from; record <= to; ++record)
        payload += Record(record, firstEntry, lastEntry);
    return Binary(payload);
}

// "FFifoCur,0,1,<first>,<last>,<from>,<to or -1>,<most>": the records held
// from that position on.
std::string SmartDacSimUnit::FifoRecords(const std::vector<std::string>& fields)
{
    long long from = 0;
    long long to = 0;
    long long most = 0;
    if (fields.size() != 8 || !ReadNumber(fields[5], from) || !ReadNumber(fields[6], to) || !ReadNumber(fields[7], most)
        || most <= 0)
        return kRefused;
    const long long newest = Newest();
    // The range is moved up to the oldest record held, then cut at the newest and at the number
    // asked for. With newest 250, capacity 100, from 0, to -1 and most 20, records 151 to 170 are
    // sent.
    from = std::max(from, newest - m_config.FifoCapacity + 1);
    to = to < 0 ? newest : std::min(to, newest);
    return Records(fields[3], fields[4], from, std::min(to, from + std::min(most, 9999LL) - 1));
}

// "FData,1,<first>,<last>": the newest record.
std::string SmartDacSimUnit::CurrentRecord(const std::vector<std::string>& fields)
{
    if (fields.size() != 4)
        return kRefused;
    const long long newest = Newest();
    // Before record 0 the range runs from 0 to -1, which Records answers with a count of 0.
    return Records(fields[2], fields[3], std::max(newest, 0LL), newest);
}

// "BL<first>, <last>, INIT|EXEC": one result line per channel, then the line
// whose second character 'E' ends the reply.
std::string SmartDacSimUnit::BalanceAnswer(const std::string& line) const
{
    int first = 0;
    int last = 0;
    char mode[8] = {};
    // %7s leaves room in mode for the ending zero. The mode has to be present, but its text is not
    // compared.
    if (std::sscanf(line.c_str(), "BL%d, %d, %7s", &first, &last, mode) != 3 || last < first || last - first > 1000)
        return kRefused;
    std::string reply;
    for (int n = first; n <= last; ++n) {
        // Numbers ending in 00 are passed over: 99 to 102 gives lines for 0099, 0101 and 0102.
        if (n % 100 == 0)
            continue;
        const std::string number = FormatText("%04d", n);
        const bool failed = std::find(m_config.BalanceFailures.begin(), m_config.BalanceFailures.end(), number)
            != m_config.BalanceFailures.end();
        reply += number + (failed ? " NG\r\n" : " OK\r\n");
    }
    return reply + "EE\r\n";
}

namespace {

// Only these names are stored and queried. HasLevels, IsComputed and DefaultSetting also choose by
// name, so a name added here may need a place there.
const char* const kChannelSettings[] = { "SRangeAI", "SRangeAICurrent", "SRangeDI", "SRangeDO", "SRangePulse",
    "SRangeAO", "SPresetAO", "SRjc", "SBurnOut", "SMoveAve", "SAlarmIO", "SAlmHysIO", "SAlarmMath", "SAlarmCom",
    "STagIO", "STagMath", "STagCom", "SRangeMath", "SRangeCom", "SKConst" };

struct MeasuringRange {
    const char* Name;
    const char* Setting;
};

// What a listed channel measures before any setting was made.
const MeasuringRange kMeasuringRanges[] = { { "SRangeAI", "Volt,2V,Off,-20000,20000,0" },
    { "SRangeAICurrent", "Current,0-20mA,Off,0,20000,0" }, { "SRangeDI", "DI,-,Off" },
    { "SRangePulse", "PulseInput,LevelRange,Off,Off,0,200000" }, { "SRangeAO", "ManualAO,AO_4-20mA,4000,20000,4000" },
    { "SRangeDO", "Alarm,0,1,'',De_energize,And,Nonhold,Off" } };

bool HasLevels(const std::string& name)
{
    return name == "SAlarmIO" || name == "SAlmHysIO" || name == "SAlarmMath" || name == "SAlarmCom";
}

bool IsComputed(const std::string& name)
{
    return name.find("Math") != std::string::npos || name.find("Com") != std::string::npos;
}

// "0101" or "0101-0110" as numbers; false for anything else.
bool ChannelRun(const std::string& label, int& first, int& last)
{
    const std::size_t dash = label.find('-');
    const std::string a = label.substr(0, dash);
    const std::string b = dash == std::string::npos ? a : label.substr(dash + 1);
    // IsDigits refuses an empty side and a second dash, so "0101-" fails. The width limit below
    // bounds how many entries StoreSetting writes for one command.
    if (!IsDigits(a) || !IsDigits(b))
        return false;
    first = std::atoi(a.c_str());
    last = std::atoi(b.c_str());
    return first <= last && last - first <= 10000;
}

} // namespace

bool SmartDacSimUnit::IsChannelSetting(const std::string& name)
{
    return std::find(std::begin(kChannelSettings), std::end(kChannelSettings), name) != std::end(kChannelSettings);
}

const SmartDacSimChannel* SmartDacSimUnit::Measured(const std::string& number) const
{
    const auto& channels = m_config.Channels;
    // Status S counts as not measuring, even for a listed channel. The pointer refers into the
    // configuration's channel list, so it holds only until that list changes, as in Reconfigure.
    const auto found = std::find_if(channels.begin(), channels.end(),
        [&](const SmartDacSimChannel& c) { return c.Number == number && c.Status != 'S'; });
    return found == channels.end() ? nullptr : &*found;
}

// What the unit reports for a setting never made.
std::string SmartDacSimUnit::DefaultSetting(const std::string& name, int number, int level) const
{
    // This has to come before the HasLevels test, which is also true for SAlmHysIO and would
    // answer Off.
    if (name == "SAlmHysIO")
        return FormatText("%d,0", level);
    if (HasLevels(name))
        return FormatText("%d,Off", level);
    if (name == "SRjc")
        return "Internal";
    if (name == "SPresetAO")
        return "Preset,Preset,Preset";
    if (name.rfind("STag", 0) == 0)
        return "'',''";
    if (name == "SBurnOut" || name == "SMoveAve")
        return "Off";
    if (name == "SRangeMath" || name == "SRangeCom") {
        const bool math = name == "SRangeMath";
        const SmartDacSimChannel* channel = Measured(FormatText(math ? "A%03d" : "C%03d", number));
        if (channel == nullptr)
            return "Off";
        // The span is 100 in units of the last decimal place: with 2 decimals it is 100 * 10 * 10
        // = 10000, to be read as 100.00.
        int span = 100;
        for (int d = 0; d < channel->Decimals; ++d)
            span *= 10;
        return FormatText(math ? "On,Normal,'',%d,0,%d,''" : "On,%d,0,%d,''", channel->Decimals, span);
    }
    const auto range = std::find_if(std::begin(kMeasuringRanges), std::end(kMeasuringRanges),
        [&](const MeasuringRange& r) { return name == r.Name; });
    if (range != std::end(kMeasuringRanges) && Measured(FormatText("%04d", number)))
        return range->Setting;
    return "Skip";
}

bool SmartDacSimUnit::StoreSetting(const std::string& command)
{
    const std::size_t nameEnd = command.find(',');
    const std::size_t labelEnd = nameEnd == std::string::npos ? nameEnd : command.find(',', nameEnd + 1);
    if (labelEnd == std::string::npos)
        return false;
    const std::string name = command.substr(0, nameEnd);
    int first = 0;
    int last = 0;
    if (!IsChannelSetting(name) || !ChannelRun(command.substr(nameEnd + 1, labelEnd - nameEnd - 1), first, last))
        return false;
    // For "SAlarmIO,0101-0103,1,On,H,5000" the value is "1,On,H,5000". The level stays in it as
    // well as in the key, because AlarmByte counts fields from there and SettingLine sends the
    // value back as it came. The checks come before the loop, so a refused command stores nothing.
    const std::string value = command.substr(labelEnd + 1);
    const int level = HasLevels(name) ? std::atoi(value.c_str()) : 0;
    if (HasLevels(name) && (level < 1 || level > 4))
        return false;
    for (int number = first; number <= last; ++number)
        m_settings[{ name, number, level }] = value;
    return true;
}

std::string SmartDacSimUnit::SettingLine(const std::string& name, int number, int level) const
{
    const auto found = m_settings.find({ name, number, level });
    const std::string value = found != m_settings.end() ? found->second : DefaultSetting(name, number, level);
    // SKConst numbers print unpadded, computed channels with three digits and others with four: 1,
    // 001 or 0001.
    const char* format = name == "SKConst" ? "%s,%d," : IsComputed(name) ? "%s,%03d," : "%s,%04d,";
    return FormatText(format, name.c_str(), number) + value;
}

std::string SmartDacSimUnit::QuerySetting(const std::string& line) const
{
    const std::string body = line.substr(0, line.size() - 1);
    const std::size_t comma = body.find(',');
    const std::string name = body.substr(0, comma);
    std::vector<std::string> lines;
    if (comma == std::string::npos) {
        // The whole table: every entry set so far.
        for (const auto& [key, value] : m_settings) {
            if (std::get<0>(key) == name)
                lines.push_back(SettingLine(name, std::get<1>(key), 0));
        }
        return Block(lines);
    }
    const std::string number = body.substr(comma + 1);
    if (!IsDigits(number))
        return kRefused;
    const int channel = std::atoi(number.c_str());
    if (!HasLevels(name))
        return Block({ SettingLine(name, channel, 0) });
    // An alarm query answers all four levels, with defaults filled in for those not set.
    for (int level = 1; level <= 4; ++level)
        lines.push_back(SettingLine(name, channel, level));
    return Block(lines);
}

std::string SmartDacSimUnit::ChannelSetting(const std::string& line)
{
    if (line.back() == '?')
        return QuerySetting(line);
    // Commands that belong together share one line and one answer.
    std::size_t begin = 0;
    // The bound includes the line's end, so a trailing semicolon yields one more, empty command,
    // which StoreSetting refuses. Commands ahead of a refused one stay stored.
    while (begin <= line.size()) {
        const std::size_t end = std::min(line.find(';', begin), line.size());
        if (!StoreSetting(line.substr(begin, end - begin)))
            return kRefused;
        begin = end + 1;
    }
    return kAccepted;
}

std::string SmartDacSimUnit::Answer(const std::string& line)
{
    if (line.empty() || line == "CLogout")
        return kAccepted;
    if (BeginsWith(line, "CLogin,"))
        return LoginAnswer(line);
    if (line == "_INF")
        return Block({ m_config.ProductLine });
    if (line == "_COD")
        return Block({ m_config.SpecLine });
    if (line == "_OPT")
        return Block(m_config.OptionLines);
    if (line == "FSysConf")
        return SystemConfiguration();
    if (line == "FChInfo")
        return ChannelList();
    if (line == "FSysConf,1")
        return Reconfigure();
    if (line == "OInit,MEMORY") {
        // Only the count changes; the FIFO and its record numbers go on as before.
        ++m_memoryClears;
        return kAccepted;
    }
    if (BeginsWith(line, "BL"))
        return BalanceAnswer(line);
    // Computing adds 4 and recording 2, so both together read 6.0.0.0.
    if (line == "FStat,0")
        return Block({ FormatText("%d.0.0.0", (m_config.Computing ? 4 : 0) | (m_config.Recording ? 2 : 0)) });
    if (line == "OMath?")
        return Block({ m_config.Computing ? "OMath,0" : "OMath,1" });
    if (line == "ORec?")
        return Block({ m_config.Recording ? "ORec,0" : "ORec,1" });
    if (line == "SScan,1?")
        return Block({ m_config.IntervalMs >= 1000 ? FormatText("SScan,1,%ds", m_config.IntervalMs / 1000)
                                                   : FormatText("SScan,1,%dms", m_config.IntervalMs) });
    if (line == "FFifoCur,1,1")
        return Positions();
    // The nearer of comma and question mark ends the name, so "SRangeAI,0101?" and "SRangeAI?"
    // both give SRangeAI. Without either, both searches return npos and the whole line is the
    // name.
    const std::string name = line.substr(0, std::min(line.find(','), line.find('?')));
    if (IsChannelSetting(name))
        return ChannelSetting(line);
    std::vector<std::string> fields;
    SplitFields(line, ",", fields);
    if (BeginsWith(line, "FFifoCur,0,1,"))
        return FifoRecords(fields);
    if (BeginsWith(line, "FData,1,"))
        return CurrentRecord(fields);
    if (BeginsWith(line, "OMath,"))
        return Switch(line, m_config.Computing);
    if (BeginsWith(line, "ORec,"))
        return Switch(line, m_config.Recording);
    if (BeginsWith(line, "SScan,1,"))
        return SetInterval(line);
    if (BeginsWith(line, "OSetTime,"))
        return SetClock(line);
    // These commands are accepted by their head alone. Nothing is stored, so later replies don't
    // change.
    static const char* const kOutputs[] = { "OTransChAO,", "OAlarmAck,", "OCmdRelay,", "OTransAllAO,", "OCmdAO," };
    for (const char* head : kOutputs) {
        if (BeginsWith(line, head))
            return kAccepted;
    }
    return kRefused;
}

} // namespace zmosim
