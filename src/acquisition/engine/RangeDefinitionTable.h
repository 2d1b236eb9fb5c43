#pragma once
// The ranges a driver family offers, by input kind and range name; each
// driver fills its own table when it is made. Keys are exact texts.

#include <map>
#include <string>

struct RangeDefinition {
    int Number = 0;
    int Upper = 0;
    int Lower = 0;
    int Decimals = 0;
    std::string Text;
    std::string CommandText;
};

using RangeDefinitionTable = std::map<std::string, std::map<std::string, RangeDefinition>>;
