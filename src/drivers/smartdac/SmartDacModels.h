#pragma once
// The fixed tables of the SMARTDAC+ family: the range rows of every input
// kind, the module types with their channels, allowed kinds and defaults,
// the module texts of the system configuration and the channel capacities of
// each model.

#include <string>
#include <vector>

namespace SmartDacModels {

struct RangeRow {
    const char* Kind;
    const char* Range;
    int Upper;
    int Lower;
    int Decimals;
    const char* CommandText;
};

// What a channel gets when its kind does not suit its module.
struct ChannelDefault {
    const char* Mode;
    const char* Range;
    int Upper;
    int Lower;
    int Decimals;
    const char* Unit;
    int AOType;
};

constexpr int kRangeRowCount = 69;
extern const RangeRow kRangeRows[kRangeRowCount];

// Module positions: 10 slots of the main unit, 6 of each of 6 expansion units.
constexpr int kModulePositions = 46;
constexpr int kMainUnitSlots = 10;
constexpr int kExpansionUnits = 6;
constexpr int kExpansionSlots = 6;
// The position of a unit's slot, or -1 when there is no such slot.
int ModulePosition(int unit, int slot);

// Channels a module of the code contributes (0 for codes without channels).
int ModuleChannels(int code);
// Code 7 allows by the channel within the module (number mod 100).
void AllowedKinds(int code, int channelNumber, std::vector<std::string>& kinds);
// Null for codes without channels.
const ChannelDefault* DefaultFor(int code, int channelNumber);
// The scan interval a module needs at least; 0 when it needs none.
int MinimumInterval(int code);

// The code of a module text of "FSysConf"; -1 for a module not known.
int MatchModuleText(const std::string& text);

int MathCapacity(const std::string& model, const std::string& suffix, bool mathOption);
int ComCapacity(const std::string& model, const std::string& suffix, bool comOption);

// The range names offered for a kind on a module of the code.
void RangeNames(int code, const std::string& kind, std::vector<std::string>& names);
std::string UnitText(const std::string& kind, const std::string& range);

} // namespace SmartDacModels
