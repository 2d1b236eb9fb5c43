#pragma once
// The setting commands that carry a channel's or a math channel's settings to
// the unit: texts built from the records, with no line and no thread.

#include <string>

class CRangeInfo;
class CDarwinRangeInfo;
struct CalcChannelRecord;

namespace DarwinTransfer {

// An alarm's relay as the unit names it: its last three characters, "OFF" for none.
std::string RelayField(const std::string& relay);

// The one line of an input channel's range, alarms, unit and averaging,
// CR LF ended; code is the range's command code (the range name without one).
std::string ChannelLine(const CDarwinRangeInfo& record, const std::string& code);

// A math channel (number 1-60) switched on with its formula and span, or off.
std::string MathOnLine(int number, const CalcChannelRecord& math);
std::string MathOffLine(int number);
std::string MathUnitLine(int number, const std::string& unit);
// The four alarm levels of a math channel on one line.
std::string MathAlarmLine(int number, const CRangeInfo& record);
std::string ConstantLine(int number, const std::string& constant);

// A real at its decimals as the unit's integer, halves away from zero.
int ToUnitInteger(double value, int decimals);

// A text that cannot change what a command line says: no line end and no
// command separator, and for a field the unit's reply splits at commas, no comma.
bool IsSendableText(const std::string& text);
bool IsSendableField(const std::string& text);

} // namespace DarwinTransfer
