#pragma once
// Look-ups in a family's range table shared by the drivers.

#include "acquisition/engine/RangeDefinitionTable.h"

#include <string>

// The entry of a mode's range; null when the table has none.
const RangeDefinition* FindRangeDefinition(
    const RangeDefinitionTable& table, const std::string& mode, const std::string& range);
// The name of the mode's first range, in table order, whose command text is
// the command; the command itself when none is.
std::string RangeNameOfCommand(const RangeDefinitionTable& table, const std::string& mode, const std::string& command);
