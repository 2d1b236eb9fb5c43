#pragma once
// The rules every family's channel-list row check applies to the typed cells.

#include <string>
#include <vector>

namespace RowCheckRules {

bool SameText(const std::string& a, const std::string& b);
// The C library's reading: the leading number, 0 without one.
double CellNumber(const std::string& text);
// The record holds the value as a 32-bit integer at the decimals.
bool FitsAtDecimals(double value, int decimals);
// A unit travels inside single quotes of a ';'-joined command line.
bool IsSafeUnit(const std::string& text);
// The characters after the first '.', -1 without one.
int DigitsAfterPoint(const std::string& text);
// Decimals for scale bounds typed without a point, by their larger magnitude.
int DecimalsByMagnitude(double low, double high);
// A relay of the measurement's units; names shorter than 3 characters are
// numbered with the unit's entry first ("%02d%s"). A family that names its
// relays in one case only compares them exactly.
bool IsOfferedRelay(
    const std::vector<std::string>& relays, int entryNo, const std::string& text, bool exactCase = false);

} // namespace RowCheckRules
