#pragma once
// How the output dialogs of the driver families read and show values held
// in thousandths: the leading decimal number of a text, truncated toward zero
// at the third decimal from its digits (no binary rounding: "4.001" is 4001),
// and integers as the leading decimal integer; both 0 when the text starts
// with no number, and held within int.

#include <string>

int LeadingThousandths(const std::string& text);
int LeadingInteger(const std::string& text);
// "%.3f" of the value in thousandths.
std::string ThousandthsText(int value);
// An output's behaviour at power-on or on error: 0 keeps the last value.
const char* OutputModeText(int mode);
