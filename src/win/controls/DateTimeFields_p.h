#pragma once
// The fields of a date and time picker's format and how each shows and edits
// a time: y, M, d, H, h, m, s and t as the platform's format letters (the
// numeric forms; a longer run than a field has is its longest form), a run of
// X as a callback field that the picker's owner shows and edits, and text in
// single quotes ('' for a quote) or naming no field as literal text.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

namespace win {

struct DateTimeField {
    enum class Kind { Literal, Year, Month, Day, Hour24, Hour12, Minute, Second, AmPm, Callback };
    Kind kind = Kind::Literal;
    // The field's letters ("yyyy", "XX"), or the text of a literal.
    std::string text;

    bool IsEditable() const { return kind != Kind::Literal; }
};

// Digits typed into one field so far.
struct TypedDigits {
    int value = 0;
    int count = 0;
};

std::vector<DateTimeField> ParseDateTimeFormat(const std::string& format);
// The field's text for the time; a callback field's is its owner's to give.
std::string FormatDateTimeField(const DateTimeField& field, const SYSTEMTIME& time);
// The time with the field stepped by delta, wrapping within the field (no
// carry into the next field); the day is kept within its month.
SYSTEMTIME StepDateTimeField(const DateTimeField& field, const SYSTEMTIME& time, int delta);
// One digit typed into the field: TRUE when the digits so far make a value
// of the field, which the time then takes.
BOOL TypeDateTimeDigit(const DateTimeField& field, TypedDigits& typed, int digit, SYSTEMTIME& time);
// A calendar date and a clock time that exist; the day of the week is set.
BOOL NormalizeSystemTime(SYSTEMTIME& time);

} // namespace win
