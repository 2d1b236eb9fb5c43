#pragma once
// Text, number and time utilities shared by every subsystem.

#include "win/kernel/WinTypes.h"

#include <cstdarg>
#include <ctime>
#include <string>
#include <vector>

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args);

int SplitFields(
    const std::string& text, const std::string& separator, std::vector<std::string>& fields, BOOL clear = TRUE);
int SplitQuotedFields(
    const std::string& text, const std::string& separator, std::vector<std::string>& fields, BOOL clear = TRUE);
void ReplaceIdentifier(std::string& text, const std::string& name, const std::string& replacement);
BOOL IsNumericText(const std::string& text);
void ConvertToHalfWidth(std::string& text);
std::string TrimChars(const std::string& text, const std::string& set);
double ScaleByteSize(UINT64 bytes, std::string* unit = nullptr);
INT64 RoundToDigits(double value, int digits);
INT64 MakeTime64(int year, int month, int day, int hour, int minute, int second, int daylightSaving = -1);
// The calendar parts of a time in the local time zone.
std::tm LocalTimeOf(INT64 time);
// The same parts as the platform's broken-down time (milliseconds 0).
SYSTEMTIME LocalSystemTimeOf(INT64 time);
std::string GetSystemErrorText(DWORD code);
std::string GetErrnoText(int error);
