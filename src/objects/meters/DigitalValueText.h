#pragma once
// The value field of the digital read-outs: a status text for a value that
// is not ordinary, else the value with the channel's decimals or in exponent
// form with a capital E, the exponent's sign and at least two digits; the
// mantissa keeps at most as many digits as a channel may have decimals.
// The single value puts a blank before a number, the list and the bar graph
// none; their status texts differ in their blanks and lengths.

#include <string>

// status: the value's status class (0 ordinary, 3 skipped, 4 error, 5 no data, others over range).
std::string DigitalValueText(int status, double value, int decimals, bool exponent, int mantissaDigits);
// The same for a cell of the value list.
std::string DigitalListValueText(int status, double value, int decimals, bool exponent, int mantissaDigits);
// The digital value of the single bar graph, always with the channel's decimals.
std::string BarGraphValueText(int status, double value, int decimals);
