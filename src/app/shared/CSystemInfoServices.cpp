/*
 * Turns a system information item, given by type and format number, into display text.
 * BuildSystemInfoTables fills the two item tables first; FormatSystemInfo then picks the startup
 * or the measurement items and hands over to one formatter per kind. The values come from
 * SystemInfoInputs, so formatting changes no member. FALSE means the type is not handled. A format
 * number out of range mostly gives TRUE and leaves the caller's text as it was.
 */
#include "app/shared/CSystemInfoServices.h"

#include "app/shared/SystemInfoInputs.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

namespace {

// The position in such a list is the format number callers pass, and a null pointer ends the list.
// Time names must also occur in kTimePatterns, or FormatTime finds no pattern for them.
constexpr const char* kStartupTimeFormats[] = { "YY年MM月DD日 hh時mm分ss秒", "YY/MM/DD hh:mm:ss", "hh時mm分ss秒",
    "hh:mm:ss", "hh:mm", "DD/MM/YY hh:mm:ss", "DD/MM/YY hh:mm", "MM/DD/YY hh:mm:ss", "MM/DD/YY hh:mm", nullptr };
// Same order as kUnits in FormatFreeSpace, where the position also sets the number of divisions.
constexpr const char* kDiskFormats[] = { "GB", "MB", "KB", nullptr };
constexpr const char* kFileNameFormats[] = { "ファイル名のみ", "フルパスファイル名", nullptr };
constexpr const char* kStartTimeFormats[]
    = { "YY年MM月DD日 hh時mm分ss秒", "YY/MM/DD hh:mm:ss", "YY年MM月DD日", "YY/MM/DD", "hh時mm分ss秒", "hh:mm:ss",
          "hh時mm分", "hh:mm", "DD/MM/YY hh:mm:ss", "DD/MM/YY hh:mm", "MM/DD/YY hh:mm:ss", "MM/DD/YY hh:mm", nullptr };
// Names with ".000" have no pattern of their own: FormatTime removes the mark and looks up the
// rest, so the plain name must be in kTimePatterns.
constexpr const char* kNowFormats[]
    = { "YY年MM月DD日 hh時mm分ss秒", "YY/MM/DD hh:mm:ss", "YY年MM月DD日 hh時mm分ss.000秒", "YY/MM/DD hh:mm:ss.000",
          "YY年MM月DD日", "YY/MM/DD", "hh時mm分ss秒", "hh:mm:ss", "hh時mm分ss.000秒", "hh:mm:ss.000", "hh時mm分",
          "hh:mm", "DD/MM/YY hh:mm:ss", "DD/MM/YY hh:mm", "MM/DD/YY hh:mm:ss", "MM/DD/YY hh:mm", nullptr };
// Position by position these belong to the zero texts and the switch in FormatElapsed; a change
// here has to be made there too.
constexpr const char* kElapsedFormats[]
    = { "hh時mm分ss秒", "hh:mm:ss", "hh時mm分ss.000秒", "hh:mm:ss.000", "hh時mm分", "hh:mm", nullptr };
constexpr const char* kFileStartFormats[]
    = { "YY年MM月DD日 hh時mm分ss秒", "YY/MM/DD hh:mm:ss", "YY年MM月DD日", "YY/MM/DD", "hh時mm分ss秒", "hh:mm:ss",
          "hh:mm", "DD/MM/YY hh:mm:ss", "DD/MM/YY hh:mm", "MM/DD/YY hh:mm:ss", "MM/DD/YY hh:mm", nullptr };
// The last two formats show the whole duration as a single count of minutes or seconds. The order
// must match the placeholders below and the switch in FormatRecordingElapsed.
constexpr const char* kRecordingElapsedFormats[]
    = { "hh時mm分ss秒", "hh:mm:ss", "hh時mm分ss.000秒", "hh:mm:ss.000", "経過分", "経過秒", nullptr };

// Index by index, the placeholders of the recording start while monitor-only.
constexpr const char* kFileStartPlaceholders[] = { "----年--月--日  --時--分--秒", "----/--/-- --:--:--",
    "----年--月--日", "----/--/--", "--時--分--秒", "--:--:--", "----/--/-- --:--:--", "----/--/-- --:--",
    "----/--/-- --:--:--", "----/--/-- --:--:--", "----/--/-- --:--" };
constexpr const char* kRecordingElapsedPlaceholders[]
    = { "-----時間--分--秒", "-----:--:--", "-----時間--分--.---秒", "-----:--:--.---", "-----", "-----" };

// Pairs a format name as listed above with the strftime pattern that produces it.
struct TimePattern {
    const char* name;
    const char* pattern;
};
// Used in two ways: FormatTime searches by name, FormatTimeStyle takes the position as its style
// number. Moving or inserting a row therefore changes the styles; style 3, for example, is the
// date as "%Y/%m/%d". "YY" in a name yields a four-digit year.
constexpr TimePattern kTimePatterns[] = {
    { "YY年MM月DD日 hh時mm分ss秒", "%Y年%m月%d日  %H時%M分%S秒" },
    { "YY/MM/DD hh:mm:ss", "%Y/%m/%d %H:%M:%S" },
    { "YY年MM月DD日", "%Y年%m月%d日" },
    { "YY/MM/DD", "%Y/%m/%d" },
    { "hh時mm分ss秒", "%H時%M分%S秒" },
    { "hh:mm:ss", "%H:%M:%S" },
    { "hh時mm分", "%H時%M分" },
    { "hh:mm", "%H:%M" },
    { "DD/MM/YY hh:mm:ss", "%d/%m/%Y %H:%M:%S" },
    { "DD/MM/YY hh:mm", "%d/%m/%Y %H:%M" },
    { "MM/DD/YY hh:mm:ss", "%m/%d/%Y %H:%M:%S" },
    { "MM/DD/YY hh:mm", "%m/%d/%Y %H:%M" },
};
constexpr char kSecondsMark[] = "秒";
constexpr char kMillisecondsMark[] = ".000";

// The name has to match exactly, blanks included; an unknown name gives null.
const char* PatternOf(const std::string& name)
{
    for (const TimePattern& entry : kTimePatterns)
        if (name == entry.name)
            return entry.pattern;
    return nullptr;
}

std::string FormatLocalTime(const std::string& pattern, INT64 seconds)
{
    const std::tm local = LocalTimeOf(seconds);
    char text[128] = {};
    std::strftime(text, sizeof text, pattern.c_str(), &local);
    return text;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Rounds down for negative values too, given a positive divisor. With divisor 1000, -1500 gives
// -((1500 + 999) / 1000) = -2, where plain division would give -1. The remainder -1500 + 2000 =
// 500 is then a valid millisecond part.
INT64 FloorDiv(INT64 value, INT64 divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

void CSystemInfoServices::BuildSystemInfoTables(UINT optionBits, bool instrumentItems)
{
    // Both tables are assigned anew, so the method can be called again when the options change.
    // Pointers obtained from FindItem before that are no longer valid.
    m_startupItems = {
        { 4, "現在日時", kStartupTimeFormats },
        { 8, "ディスク残量", kDiskFormats },
        { 17, "バージョン情報", nullptr },
    };
    m_measurementItems = {
        { 1, "備考", nullptr },
        { 2, "ファイル名", kFileNameFormats },
        { 3, "計測開始日時", kStartTimeFormats },
        { 4, "現在日時", kNowFormats },
        { 5, "経過時間", kElapsedFormats },
        { 6, "試験名称", nullptr },
        { 7, "保存ﾎﾟｲﾝﾄ数", nullptr },
        { 8, "ディスク残量", kDiskFormats },
        { 9, "計測間隔", nullptr },
        { 12, "保存間隔", nullptr },
        { 13, "記録開始時間", kFileStartFormats },
        { 14, "記録経過時間", kRecordingElapsedFormats },
    };
    // Added on demand, which makes these two follow type 14 in the table. Lookups go by type, so
    // the position matters just for the order of the list.
    if (instrumentItems) {
        m_measurementItems.emplace_back(10, "通信情報", nullptr);
        m_measurementItems.emplace_back(11, "記録状態", nullptr);
    }
    // FormatMeasurementItem later checks for this entry, so the option bit also decides whether a
    // refrigerant is shown.
    if (optionBits & kRefrigerantOption)
        m_measurementItems.emplace_back(15, "使用冷媒", nullptr);
    // Appended after the optional items so that it stays last in the list.
    m_measurementItems.emplace_back(17, "バージョン情報", nullptr);
}

// Types 1 to 10 are their own index; others, such as 11 or 17, fall back to 0.
int CSystemInfoServices::GetSystemInfoTypeIndex(int type)
{
    return type >= 1 && type <= 10 ? type : 0;
}

// Uses the row number of kTimePatterns directly and needs no item table. A style out of range
// leaves the text alone.
BOOL CSystemInfoServices::FormatTimeStyle(int style, INT64 seconds, std::string& text)
{
    if (style < 0 || style >= static_cast<int>(std::size(kTimePatterns)))
        return FALSE;
    text = FormatLocalTime(kTimePatterns[style].pattern, seconds);
    return TRUE;
}

// The result points into the vector and is good until the table is built again; null means the
// type is not in this table.
const SYSINFO_ITEM* CSystemInfoServices::FindItem(const std::vector<SYSINFO_ITEM>& items, int type) const
{
    for (const SYSINFO_ITEM& item : items)
        if (item.Type == type)
            return &item;
    return nullptr;
}

// Null covers both an unknown type and a format number outside its list. The negative test comes
// before the cast, which would turn -1 into a huge index.
const std::string* CSystemInfoServices::FormatName(const std::vector<SYSINFO_ITEM>& items, int type, int format) const
{
    const SYSINFO_ITEM* item = FindItem(items, type);
    if (item == nullptr || format < 0 || static_cast<std::size_t>(format) >= item->Formats.size())
        return nullptr;
    return &item->Formats[static_cast<std::size_t>(format)];
}

// A ".000" format is its plain pattern with the milliseconds before the
// final seconds mark; they show only at scan intervals below a second.
BOOL CSystemInfoServices::FormatTime(int type, int format, INT64 milliseconds, const SystemInfoInputs& inputs,
    const std::vector<SYSINFO_ITEM>& items, std::string& text) const
{
    const std::string* name = FormatName(items, type, format);
    // An unknown format still counts as handled: the caller gets TRUE and its text unchanged.
    if (name == nullptr)
        return TRUE;
    std::string plain = *name;
    const std::size_t mark = plain.find(kMillisecondsMark);
    const bool withMilliseconds = mark != std::string::npos;
    // "hh:mm:ss.000" has the mark at position 8 and becomes "hh:mm:ss", which is a name in
    // kTimePatterns.
    if (withMilliseconds)
        plain.erase(mark, std::strlen(kMillisecondsMark));
    const char* pattern = PatternOf(plain);
    if (pattern == nullptr)
        return TRUE;
    // Rounded down so that the millisecond part taken below lies between 0 and 999 even for times
    // before 1970.
    const INT64 seconds = FloorDiv(milliseconds, 1000);
    if (!withMilliseconds) {
        text = FormatLocalTime(pattern, seconds);
        return TRUE;
    }
    std::string shortened = pattern;
    // A pattern ending in the seconds character has it cut off, so the fraction can go between
    // digits and character. It is put back at the end even when there is no fraction.
    const bool japanese = EndsWith(shortened, kSecondsMark);
    if (japanese)
        shortened.erase(shortened.size() - std::strlen(kSecondsMark));
    // For 61234 ms the seconds are 61 and the rest is 234, so an interval of 100 adds ".234" while
    // one of 1000 adds nothing.
    const std::string fraction
        = inputs.Interval < 1000 ? FormatText(".%03d", static_cast<int>(milliseconds - seconds * 1000)) : std::string();
    text = FormatLocalTime(shortened, seconds) + fraction + (japanese ? kSecondsMark : "");
    return TRUE;
}

BOOL CSystemInfoServices::FormatSystemInfo(
    int type, int format, std::string& text, const SystemInfoInputs& inputs) const
{
    // Both conditions are needed: a startup page shown during a measurement uses the measurement
    // items below. Other types are refused here with the text untouched.
    if (!inputs.Measuring && inputs.StartupPage) {
        switch (type) {
        case 4:
            return FormatTime(type, format, inputs.NowMs, inputs, m_startupItems, text);
        case 8:
            FormatFreeSpace(format, inputs, text);
            return TRUE;
        case 17:
            text = inputs.VersionText;
            return TRUE;
        default:
            return FALSE;
        }
    }
    return FormatMeasurementItem(type, format, text, inputs);
}

BOOL CSystemInfoServices::FormatMeasurementItem(
    int type, int format, std::string& text, const SystemInfoInputs& inputs) const
{
    const bool recording = inputs.Measuring && !inputs.MonitorOnly;
    switch (type) {
    case 1:
        // An empty comment leaves the text the caller passed in.
        if (!inputs.Comment.empty())
            text = inputs.Comment;
        return TRUE;
    case 2:
        FormatFileName(format, inputs, text);
        return TRUE;
    case 3:
        // Start times are held in seconds and FormatTime takes milliseconds, hence the factor.
        return FormatTime(type, format, inputs.StartTime * 1000, inputs, m_measurementItems, text);
    case 4:
        // During a measurement the time shown is that of the scan, not of the clock, so it agrees
        // with the values on display.
        return FormatTime(
            type, format, inputs.Measuring ? inputs.ScanMs : inputs.NowMs, inputs, m_measurementItems, text);
    case 5:
        FormatElapsed(format, inputs, text);
        return TRUE;
    case 6:
        // Without a title the item's own name is shown in its place.
        text = inputs.ActiveTitle.empty() ? std::string("試験名称") : inputs.ActiveTitle;
        return TRUE;
    case 7:
        // Right-aligned in eight places, so a growing count does not shift the text until it
        // passes eight digits.
        text = FormatText("%8d", static_cast<int>(inputs.WrittenRecords));
        return TRUE;
    case 8:
        FormatFreeSpace(format, inputs, text);
        return TRUE;
    case 9:
        // The interval is in milliseconds and %g drops trailing zeros: 500 gives "0.5" and 2000
        // gives "2".
        text = FormatText("%g", inputs.Interval / 1000.0);
        return TRUE;
    case 10:
        FormatInstruments(inputs, text);
        return TRUE;
    case 11:
        text = recording ? "記録中" : "停止中";
        return TRUE;
    case 12:
        text = FormatText("%g", inputs.SaveInterval / 1000.0);
        return TRUE;
    case 13:
        // A monitor-only instance has no recording start to show and takes a placeholder instead;
        // a format out of range leaves the text.
        if (!inputs.MonitorOnly)
            return FormatTime(type, format, inputs.FileStartTime * 1000, inputs, m_measurementItems, text);
        if (format >= 0 && static_cast<std::size_t>(format) < std::size(kFileStartPlaceholders))
            text = kFileStartPlaceholders[format];
        return TRUE;
    case 14:
        FormatRecordingElapsed(format, inputs, text);
        return TRUE;
    case 15:
        // The table holds type 15 just when the refrigerant option was set as it was built;
        // otherwise the text stays as it is.
        if (!inputs.Refrigerant.empty() && FindItem(m_measurementItems, 15) != nullptr)
            text = inputs.Refrigerant;
        return TRUE;
    case 17:
        text = inputs.VersionText;
        return TRUE;
    default:
        return FALSE;
    }
}

void CSystemInfoServices::FormatFileName(int format, const SystemInfoInputs& inputs, std::string& text)
{
    // With no recording of its own there is no file name, and an old one is cleared rather than
    // left standing.
    if (!inputs.Measuring || inputs.MonitorOnly) {
        text.clear();
        return;
    }
    const std::string& path = inputs.DataFilePath;
    if (format == 1)
        text = path;
    else if (format == 0)
        text = path.substr(path.rfind('/') + 1);
}

void CSystemInfoServices::FormatElapsed(int format, const SystemInfoInputs& inputs, std::string& text)
{
    static const char* const kZeroTexts[] = { "%5d時間%2d分%2d秒", "%5d:%02d:%02d", "%5d時間%2d分%2d.000秒",
        "%5d:%02d:%02d.000", "%5d時間%2d分", "%5d:%02d" };
    // Past this test format is 0 to 5, which is why the default branch of the switch below stands
    // for format 5.
    if (format < 0 || format >= static_cast<int>(std::size(kZeroTexts)))
        return;
    if (!inputs.Measuring) {
        // Four zeros serve all six texts; the shorter ones ignore the surplus arguments. Format 1
        // gives "    0:00:00".
        text = FormatText(kZeroTexts[format], 0, 0, 0, 0);
        return;
    }
    const INT64 difference = inputs.ScanMs - inputs.StartTime * 1000;
    const long long magnitude = std::llabs(difference);
    // The sign is split off and put in front of the hours as text, since a number 0 could not
    // carry it. A difference of -90000 ms gives hours "-0", minutes 1 and seconds 30, shown in
    // format 1 as "   -0:01:30".
    const std::string hours = FormatText("%s%lld", difference < 0 ? "-" : "", magnitude / 3600000);
    const long long minutes = magnitude / 60000 % 60;
    const long long seconds = magnitude / 1000 % 60;
    const long long milliseconds = magnitude % 1000;
    switch (format) {
    case 0:
        text = FormatText("%5s時間%2lld分%2lld秒", hours.c_str(), minutes, seconds);
        break;
    case 1:
        text = FormatText("%5s:%02lld:%02lld", hours.c_str(), minutes, seconds);
        break;
    case 2:
        text = FormatText("%5s時%02lld分%02lld.%03lld秒", hours.c_str(), minutes, seconds, milliseconds);
        break;
    case 3:
        text = FormatText("%5s:%02lld:%02lld.%03lld", hours.c_str(), minutes, seconds, milliseconds);
        break;
    case 4:
        text = FormatText("%5s時間%2lld分", hours.c_str(), minutes);
        break;
    default:
        text = FormatText("%5s:%02lld", hours.c_str(), minutes);
        break;
    }
}

void CSystemInfoServices::FormatRecordingElapsed(int format, const SystemInfoInputs& inputs, std::string& text)
{
    // The test covers both the placeholder list and the switch, so the default branch below is
    // format 5.
    if (format < 0 || format >= static_cast<int>(std::size(kRecordingElapsedPlaceholders)))
        return;
    if (inputs.MonitorOnly) {
        text = kRecordingElapsedPlaceholders[format];
        return;
    }
    // A scan earlier than the file start counts as 0, so no sign is needed here, unlike in
    // FormatElapsed.
    const long long elapsed = std::max<INT64>(inputs.ScanMs - inputs.FileStartTime * 1000, 0);
    const long long hours = elapsed / 3600000;
    // Each unit is the total cut down by the next larger one: 3725250 ms gives 1 hour, 2 minutes,
    // 5 seconds and 250 milliseconds.
    const long long minutes = elapsed / 60000 % 60;
    const long long seconds = elapsed / 1000 % 60;
    const int milliseconds = static_cast<int>(elapsed % 1000);
    switch (format) {
    case 0:
        text = FormatText("%5lld時間%2lld分%2lld秒", hours, minutes, seconds);
        break;
    case 1:
        text = FormatText("%5lld:%02lld:%02lld", hours, minutes, seconds);
        break;
    case 2:
        text = FormatText("%5lld時%02lld分%02lld.%03d秒", hours, minutes, seconds, milliseconds);
        break;
    case 3:
        text = FormatText("%5lld:%02lld:%02lld.%03d", hours, minutes, seconds, milliseconds);
        break;
    case 4:
        // The total and not the minutes field: 3725250 ms shows "62" here, and "3725" in the
        // seconds format below.
        text = FormatText("%lld", elapsed / 60000);
        break;
    default:
        text = FormatText("%lld", elapsed / 1000);
        break;
    }
}

void CSystemInfoServices::FormatFreeSpace(int format, const SystemInfoInputs& inputs, std::string& text)
{
    static const char* const kUnits[] = { "%.2f GB", "%.2f MB", "%.2f KB" };
    if (format < 0 || format >= static_cast<int>(std::size(kUnits)))
        return;
    // Floating point keeps the part below one unit for the two decimals.
    double value = static_cast<double>(inputs.FreeBytes);
    // Format 0 divides three times, 1 twice and 2 once. 1610612736 bytes thus show as "1.50 GB",
    // "1536.00 MB" or "1572864.00 KB".
    for (int step = format; step < 3; ++step)
        value /= 1024;
    text = FormatText(kUnits[format], value);
}

void CSystemInfoServices::FormatInstruments(const SystemInfoInputs& inputs, std::string& text)
{
    // One wording is chosen for all lines; LostRecorded selects the one that names a communication
    // error.
    const char* line = inputs.LostRecorded ? "%d台目の測定器は、通信エラーにより、切り離されています。\r\n"
                                           : "%d台目の測定器は、切り離されています。\r\n";
    std::string lines;
    for (int number : inputs.DisconnectedInstruments)
        lines += FormatText(line, number);
    // Each line ends with CR LF, so the last line break is taken off again to avoid an empty line
    // at the end.
    while (!lines.empty() && (lines.back() == '\r' || lines.back() == '\n'))
        lines.pop_back();
    // Assigned even when no instrument is disconnected, which empties a message shown before.
    text = lines;
}
