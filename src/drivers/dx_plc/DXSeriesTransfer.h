#pragma once
// The setting transfers of the DX recorder from texts alone: the model of a
// model reply, the scan interval and alarm output commands, the reply lines
// of the unit, math and channel queries, the range command of a channel and
// the recorder's voltage and filter rules.

#include "drivers/common/CalcChannelRecord.h"

#include <string>
#include <vector>

class CDXSeriesRangeInfo;
class CRangeInfo;

namespace DXSeriesTransfer {

// The model index of a model name (any case) and channel count; -1 for a
// pair the recorders do not have.
int ModelOf(const std::string& name, int channels);
// The "XV" command that sets the scan interval and integration time.
std::string ScanIntervalCommand(int model, const std::string& interval, const std::string& integration);
// The alarm output fields of a larger model from the two "WO?" data lines
// (their prefixes removed, in upper case); false, leaving the text, when
// either line is short.
bool JoinAlarmOutputs(const std::string& alarmLine, const std::string& relayLine, std::string& joined);
// The "WO ALARM" and "WO RLY" commands of the seven fields; false when fewer.
bool AlarmOutputCommands(const std::string& joined, std::string& alarm, std::string& relay);
// The "%02d,%s" text of an "XB?" or "XJ?" line; false for a line without a comma.
bool ChannelSettingText(const std::string& line, std::string& text);
// CR, LF or ";" would end the command or add another.
bool HasUnsafeCharacters(const std::string& text);
// value × 10^decimals truncated toward zero, a value that is whole at those
// decimals but for the binary fraction counted as whole.
int ScaledInteger(double value, int decimals);

enum class MathLine { Ignored, Off, On };
// One line of the "SO?" listing: the math channel's index from the first
// channel number, and its settings when the line is complete.
MathLine ParseMathLine(const std::string& line, int firstChannel, int& index, CalcChannelRecord& record);
// One line of the "SK?" listing: the constant's index and text.
bool ParseConstantLine(const std::string& line, int& index, std::string& text);

// The "SF" text of a filter code, and the code of a text.
std::string FilterText(int filter);
int FilterCode(const std::string& text);
// The DX102, DX104, DX204 and DX208 take the input filter.
bool TakesFilter(int model);
// The smaller family counts voltage ranges with one decimal less.
bool UsesVoltageRule(int model, const std::string& mode);

// The channel's "SR" command without its line end.
std::string RangeCommand(const CDXSeriesRangeInfo& record, const std::string& rangeCommand, bool voltageRule);

// One level of an "SA" reply split at ",": the level (0-based), its kind,
// value and relay. False, for the record to stay, when the line is short or
// its level is outside the record.
struct AlarmReply {
    int Level = 0;
    int Type = 0;
    int Value = 0;
    std::string Relay;
};
bool ParseAlarmReply(
    const std::vector<std::string>& fields, const CRangeInfo& record, bool mathChannel, AlarmReply& reply);

} // namespace DXSeriesTransfer
