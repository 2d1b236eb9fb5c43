#pragma once
// The SMARTDAC+ replies to the query forms of the channel setting commands,
// mapped field by field onto a channel record and the math and communication
// tables. No line and no driver state: a table of reply lines tests it.

#include "acquisition/engine/RangeDefinitionTable.h"
#include "drivers/smartdac/CSmartDaqRangeInfo.h"
#include "drivers/smartdac/ComChannelTable.h"
#include "drivers/smartdac/MathChannelTable.h"

#include <string>
#include <vector>

namespace SmartDacReadBack {

using Fields = std::vector<std::string>;

// A reply line split at commas, quoted fields kept whole with their quotes.
Fields Split(const std::string& line);
// The quote characters removed from both ends.
std::string Unquoted(const std::string& field);
// The range name whose command text the unit reported; the text itself when none.
std::string FindRangeName(const RangeDefinitionTable& table, const std::string& mode, const std::string& text);

// The range reply of a measurement record's module kind.
void ApplyRangeReply(const Fields& fields, const RangeDefinitionTable& table, CSmartDaqRangeInfo& record);
void ApplyPresetReply(const Fields& fields, CSmartDaqRangeInfo& record);
void ApplyRjcReply(const Fields& fields, CSmartDaqRangeInfo& record);
void ApplyBurnOutReply(const Fields& fields, CSmartDaqRangeInfo& record);
void ApplyMoveAveReply(const Fields& fields, CSmartDaqRangeInfo& record);
void ApplyTagReply(const Fields& fields, CSmartDaqRangeInfo& record);
// One level's line; communication channels know only H, L, TH and TL.
void ApplyAlarmLine(const Fields& fields, CSmartDaqRangeInfo& record, bool communication);
void ApplyHysteresisLine(const Fields& fields, CSmartDaqRangeInfo& record);
// A math or communication channel's range reply into its record and entry.
void ApplyMathRecordReply(const Fields& fields, CSmartDaqRangeInfo& record, MathChannelEntry& entry);
void ApplyComRecordReply(const Fields& fields, CSmartDaqRangeInfo& record, ComChannelEntry& entry);

// The lines of the whole-table queries; lines of channels the table does not
// offer change nothing.
void ApplyMathSetting(const std::string& line, MathChannelTable& table);
void ApplyConstant(const std::string& line, MathChannelTable& table);
void ApplyComSetting(const std::string& line, ComChannelTable& table);

} // namespace SmartDacReadBack
