/*
 * Splits a picker's format into fields, then shows, steps and types each field against a
 * SYSTEMTIME. ParseDateTimeFormat gives the list, and the other calls take one field of it
 * together with the time. Stepping or typing a numeric field works out a value and hands it to
 * SetFieldValue, which fits the day into its month and refreshes the weekday. Half-typed digits
 * stay in the caller's TypedDigits between calls, and texts are cp932 bytes.
 */
#include "win/controls/DateTimeFields_p.h"

#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdio>

namespace win {
namespace {

using Kind = DateTimeField::Kind;

// The platform's calendar starts in 1601.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;

// Case matters: M is the month and m the minute, H counts to 23 and h to 12.
Kind KindOfLetter(char letter)
{
    switch (letter) {
    case 'y':
        return Kind::Year;
    case 'M':
        return Kind::Month;
    case 'd':
        return Kind::Day;
    case 'H':
        return Kind::Hour24;
    case 'h':
        return Kind::Hour12;
    case 'm':
        return Kind::Minute;
    case 's':
        return Kind::Second;
    case 't':
        return Kind::AmPm;
    case 'X':
        return Kind::Callback;
    default:
        return Kind::Literal;
    }
}

void AppendLiteral(std::vector<DateTimeField>& fields, const std::string& text)
{
    // Neighbouring literals merge into one field, and an empty one, as from a lone quote at the
    // end, adds nothing.
    if (text.empty())
        return;
    if (!fields.empty() && fields.back().kind == Kind::Literal)
        fields.back().text += text;
    else
        fields.push_back({ Kind::Literal, text });
}

// A quoted text from just after its opening quote; pos ends after the closing one.
std::string QuotedText(const std::string& format, std::size_t& pos)
{
    std::string text;
    // A quote that is never closed takes the rest of the format as its text.
    while (pos < format.size()) {
        const char c = format[pos++];
        if (c != '\'') {
            text += c;
            if (IsLeadByte(static_cast<unsigned char>(c)) && pos < format.size())
                text += format[pos++];
            continue;
        }
        if (pos < format.size() && format[pos] == '\'') {
            text += '\'';
            ++pos;
            continue;
        }
        break;
    }
    return text;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; callers check it or hold a valid time.
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// 0 for Sunday.
int DayOfWeek(int year, int month, int day)
{
    // January and February count as months of the year before, so a leap day falls at that year's
    // end. For 1 January 2000: 1999 + 499 - 19 + 4 + 0 + 1 = 2484, and 2484 % 7 = 6, a Saturday.
    static constexpr int kMonthOffsets[] = { 0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4 };
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + day) % 7;
}

int Wrap(int value, int low, int high)
{
    const int span = high - low + 1;
    // The remainder of a negative number is negative, hence the added span. With 1 to 12, 0 gives
    // (-1 % 12 + 12) % 12 = 11 and so 12, while 13 gives 1.
    return low + ((value - low) % span + span) % span;
}

std::string Number(int value, int places)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", places, value);
    return text;
}

int Places(const DateTimeField& field)
{
    return field.text.size() >= 2 ? 2 : 1;
}

struct FieldRange {
    int low;
    int high;
};

// Only the month, day, hour, minute and second come here; callers deal with years, AM/PM, literals
// and callback fields first. The day's upper end follows the month that the time holds now.
FieldRange RangeOf(const DateTimeField& field, const SYSTEMTIME& time)
{
    switch (field.kind) {
    case Kind::Month:
        return { 1, 12 };
    case Kind::Day:
        return { 1, DaysInMonth(time.wYear, time.wMonth) };
    case Kind::Hour24:
        return { 0, 23 };
    case Kind::Hour12:
        return { 1, 12 };
    default:
        return { 0, 59 };
    }
}

void SetFieldValue(const DateTimeField& field, SYSTEMTIME& time, int value)
{
    switch (field.kind) {
    case Kind::Year:
        time.wYear = WORD(value);
        break;
    case Kind::Month:
        time.wMonth = WORD(value);
        break;
    case Kind::Day:
        time.wDay = WORD(value);
        break;
    case Kind::Hour24:
        time.wHour = WORD(value);
        break;
    case Kind::Hour12:
        // The half of the day stays.
        time.wHour = WORD(value % 12 + (time.wHour >= 12 ? 12 : 0));
        break;
    case Kind::Minute:
        time.wMinute = WORD(value);
        break;
    case Kind::Second:
        time.wSecond = WORD(value);
        break;
    default:
        break;
    }
    // A new month or year can leave the day too high: 31 January set to month 2 becomes the 28th
    // or 29th. This has to come before NormalizeSystemTime, which rejects a day outside its month
    // and would leave the old weekday.
    time.wDay = WORD(std::min<int>(time.wDay, DaysInMonth(time.wYear, time.wMonth)));
    NormalizeSystemTime(time);
}

int FieldValue(const DateTimeField& field, const SYSTEMTIME& time)
{
    switch (field.kind) {
    case Kind::Year:
        return time.wYear;
    case Kind::Month:
        return time.wMonth;
    case Kind::Day:
        return time.wDay;
    case Kind::Hour24:
        return time.wHour;
    case Kind::Hour12:
        // Hours 0 and 12 both show as 12.
        return time.wHour % 12 == 0 ? 12 : time.wHour % 12;
    case Kind::Minute:
        return time.wMinute;
    case Kind::Second:
        return time.wSecond;
    default:
        return 0;
    }
}

BOOL TypeYearDigit(const DateTimeField& field, TypedDigits& typed, int digit, SYSTEMTIME& time)
{
    // Runs of one or two letters take two digits, longer ones four. Until the last digit arrives
    // the time keeps its old year.
    const int places = field.text.size() <= 2 ? 2 : 4;
    typed.value = typed.value * 10 + digit;
    if (++typed.count < places)
        return FALSE;
    // Two digits read in the window 1950 to 2049.
    int year = typed.value;
    if (places == 2)
        year += year < 50 ? 2000 : 1900;
    // Cleared before the range check, so that a refused year such as 1600 also starts over with
    // the next digit.
    typed = TypedDigits();
    if (year < kFirstYear || year > kLastYear)
        return FALSE;
    SetFieldValue(field, time, year);
    return TRUE;
}

} // namespace

std::vector<DateTimeField> ParseDateTimeFormat(const std::string& format)
{
    std::vector<DateTimeField> fields;
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        if (c == '\'') {
            ++pos;
            // Two quotes in a row are one quote.
            AppendLiteral(fields, pos < format.size() && format[pos] == '\'' ? (++pos, "'") : QuotedText(format, pos));
            continue;
        }
        // The second byte of a cp932 character can equal a letter such as d, so both bytes are
        // taken at once and never read as a field.
        if (IsLeadByte(static_cast<unsigned char>(c)) && pos + 1 < format.size()) {
            AppendLiteral(fields, format.substr(pos, 2));
            pos += 2;
            continue;
        }
        const Kind kind = KindOfLetter(c);
        if (kind == Kind::Literal) {
            AppendLiteral(fields, std::string(1, c));
            ++pos;
            continue;
        }
        // A field is a run of one letter: "yyyy/MM" gives Year "yyyy", Literal "/" and Month "MM".
        const std::size_t end = format.find_first_not_of(c, pos);
        const std::size_t length = (end == std::string::npos ? format.size() : end) - pos;
        fields.push_back({ kind, format.substr(pos, length) });
        pos += length;
    }
    return fields;
}

std::string FormatDateTimeField(const DateTimeField& field, const SYSTEMTIME& time)
{
    switch (field.kind) {
    case Kind::Literal:
        return field.text;
    case Kind::Callback:
        return std::string();
    case Kind::Year:
        // For 2024, y shows 4, yy shows 24 and any longer run 2024.
        if (field.text.size() == 1)
            return Number(time.wYear % 10, 1);
        return field.text.size() == 2 ? Number(time.wYear % 100, 2) : Number(time.wYear, 4);
    case Kind::AmPm: {
        const std::string half = time.wHour < 12 ? "AM" : "PM";
        return field.text.size() == 1 ? half.substr(0, 1) : half;
    }
    default:
        return Number(FieldValue(field, time), Places(field));
    }
}

SYSTEMTIME StepDateTimeField(const DateTimeField& field, const SYSTEMTIME& time, int delta)
{
    SYSTEMTIME stepped = time;
    switch (field.kind) {
    case Kind::Literal:
    case Kind::Callback:
        return stepped;
    case Kind::Year:
        // Years stop at either end instead of wrapping.
        SetFieldValue(field, stepped, std::clamp(time.wYear + delta, kFirstYear, kLastYear));
        return stepped;
    case Kind::AmPm:
        // Only an odd delta changes the half: 15 o'clock becomes 27 % 24 = 3. The date stays.
        stepped.wHour = WORD((time.wHour + 12 * (delta % 2 != 0 ? 1 : 0)) % 24);
        return stepped;
    default: {
        const FieldRange range = RangeOf(field, time);
        // A 12-hour field wraps inside its half of the day: 23 o'clock reads as 11, steps to 12
        // and is stored as 12, still PM.
        SetFieldValue(field, stepped, Wrap(FieldValue(field, time) + delta, range.low, range.high));
        return stepped;
    }
    }
}

BOOL TypeDateTimeDigit(const DateTimeField& field, TypedDigits& typed, int digit, SYSTEMTIME& time)
{
    if (field.kind == Kind::Year)
        return TypeYearDigit(field, typed, digit, time);
    if (field.kind == Kind::Literal || field.kind == Kind::Callback || field.kind == Kind::AmPm)
        return FALSE;
    const FieldRange range = RangeOf(field, time);
    int value = typed.value * 10 + digit;
    // A third digit, or one that would pass the range, begins a new number. In a month field, 1
    // then 2 gives 12, but 1 then 3 gives 3, as 13 is no month.
    if (typed.count >= 2 || value > range.high)
        value = digit, typed = TypedDigits();
    typed.value = value;
    ++typed.count;
    // A leading 0 in a month or day field is no value yet but stays in typed, so that 0 then 5
    // gives 5.
    if (value < range.low)
        return FALSE;
    SetFieldValue(field, time, value);
    return TRUE;
}

BOOL NormalizeSystemTime(SYSTEMTIME& time)
{
    // The month is checked before DaysInMonth uses it as an index. When any part is out of range,
    // the time is left as it was.
    const bool date = time.wYear >= kFirstYear && time.wYear <= kLastYear && time.wMonth >= 1 && time.wMonth <= 12
        && time.wDay >= 1 && time.wDay <= DaysInMonth(time.wYear, time.wMonth);
    const bool clock = time.wHour < 24 && time.wMinute < 60 && time.wSecond < 60 && time.wMilliseconds < 1000;
    if (!date || !clock)
        return FALSE;
    time.wDayOfWeek = WORD(DayOfWeek(time.wYear, time.wMonth, time.wDay));
    return TRUE;
}

} // namespace win
