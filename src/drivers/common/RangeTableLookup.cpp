#include "drivers/common/RangeTableLookup.h"

const RangeDefinition* FindRangeDefinition(
    const RangeDefinitionTable& table, const std::string& mode, const std::string& range)
{
    const auto ranges = table.find(mode);
    if (ranges == table.end())
        return nullptr;
    const auto definition = ranges->second.find(range);
    return definition == ranges->second.end() ? nullptr : &definition->second;
}

std::string RangeNameOfCommand(const RangeDefinitionTable& table, const std::string& mode, const std::string& command)
{
    const auto ranges = table.find(mode);
    if (ranges == table.end())
        return command;
    for (const auto& [name, definition] : ranges->second) {
        if (definition.CommandText == command)
            return name;
    }
    return command;
}
