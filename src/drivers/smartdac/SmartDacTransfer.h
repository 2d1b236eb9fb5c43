#pragma once
// The SMARTDAC+ setting commands of channel settings: the labels, the run
// fields, the line of each pass for one record or run, the math and
// communication lines, and the texts that could change a command. No line and
// no driver state: a table of records tests it.

#include "acquisition/engine/RangeDefinitionTable.h"
#include "drivers/smartdac/CSmartDaqRangeInfo.h"
#include "drivers/smartdac/ComChannelTable.h"
#include "drivers/smartdac/MathChannelTable.h"

#include <string>

namespace SmartDacTransfer {

// What a measurement record's module makes of it.
enum class IoKind { None, AnalogueInput, CurrentInput, DigitalInput, DigitalOutput, Pulse, AnalogueOutput };
IoKind KindOf(const CSmartDaqRangeInfo& record);
// Module types 1 to 4, which have reference junction, burn-out and averaging.
bool IsAnalogue(const CSmartDaqRangeInfo& record);
bool HasAlarms(const CSmartDaqRangeInfo& record);

// "%04d" or "%04d-%04d"; "%03d" or "%03d-%03d".
std::string Label(int first, int last);
std::string ShortLabel(int first, int last);
// Trailing ';' removed and CR LF added, unless the line ends with a line feed.
std::string Finished(const std::string& line);
// The value times 10^decimals, to the nearest integer, halves away from zero.
int Scaled(double value, int decimals);
double Unscaled(int value, int decimals);

// Equal in the run fields of each pass.
bool SameRange(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b);
bool SameRjc(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b);
bool SameBurnOut(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b);
bool SameMoveAve(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b);
bool SameAlarms(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b);
bool SameTag(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b);
bool SameComRange(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b);
bool SameMathEntry(const MathChannelEntry& a, const MathChannelEntry& b);
bool SameComEntry(const ComChannelEntry& a, const ComChannelEntry& b);

// The range parameter: the command text of the record's range, else the range.
std::string RangeParameter(const RangeDefinitionTable& table, const CSmartDaqRangeInfo& record);

// The lines of a measurement record or run, without line end; empty when its
// module adds none.
std::string RangeLine(const std::string& label, const CSmartDaqRangeInfo& record, const std::string& range);
std::string RjcLine(const std::string& label, const CSmartDaqRangeInfo& record);
std::string BurnOutLine(const std::string& label, const CSmartDaqRangeInfo& record);
std::string MoveAveLine(const std::string& label, const CSmartDaqRangeInfo& record);
std::string IoAlarmLine(const std::string& label, const CSmartDaqRangeInfo& record, int entryNo);
std::string MathAlarmLine(const std::string& label, const CSmartDaqRangeInfo& record);
std::string ComAlarmLine(int entry, const CSmartDaqRangeInfo& record);
// command: "STagIO", "STagMath" or "STagCom", by the record's kind of channel.
std::string TagLine(const char* command, const std::string& label, const CSmartDaqRangeInfo& record);

// Math and communication definitions.
std::string MathRangeLine(const std::string& label, const MathChannelEntry& entry);
std::string ComRangeLine(const std::string& label, const ComChannelEntry& entry);
std::string ConstantLine(int number, const std::string& text);

// Texts that cannot change what the unit runs: inside quotes no quote, CR, LF
// or ';'; outside them no comma either.
bool IsQuotable(const std::string& text);
bool IsPlain(const std::string& text);
bool IsSendable(const CSmartDaqRangeInfo& record, bool measuring);
bool IsSendable(const MathChannelEntry& entry);
bool IsSendable(const ComChannelEntry& entry);

} // namespace SmartDacTransfer
