#pragma once
// The fixed tables of the DARWIN family: the range rows of every input kind,
// the AC power-monitor wirings and measured items with their units and limits,
// and the items an AC channel may take by wiring block and position.

#include "acquisition/engine/RangeDefinitionTable.h"

#include <array>
#include <string>

namespace DarwinModels {

struct RangeRow {
    const char* Mode;
    const char* Range;
    int Upper;
    int Lower;
    int Decimals;
    const char* Code;
};

constexpr int kRangeRowCount = 50;
// In the order the unit lists them, the AC rows last.
extern const RangeRow kRangeRows[kRangeRowCount];

// The rows as input type -> range name -> definition, built once.
const RangeDefinitionTable& RangeTable();

constexpr int kAcRangeCount = 4;
extern const std::array<const char*, kAcRangeCount> kAcRanges;

struct AcWiring {
    const char* Code;
    const char* Name;
};
constexpr int kAcWiringCount = 5;
extern const AcWiring kAcWirings[kAcWiringCount];

struct AcItem {
    const char* Code;
    const char* Name;
    const char* Unit;
    int Upper;
    int Lower;
    // By AC range, in the order of kAcRanges.
    std::array<int, kAcRangeCount> Decimals;
};
constexpr int kAcItemCount = 36;
extern const AcItem kAcItems[kAcItemCount];

// Item codes by block (the wirings, then the two voltage variants) and
// channel position 0 to 5 within the module; a list ends at a null code.
constexpr int kAcBlocks = 7;
constexpr int kAcPositions = 6;
constexpr int kAcListLength = 19;
extern const char* const kAcItemLists[kAcBlocks][kAcPositions][kAcListLength];

// Module kinds of a slot.
enum ModuleKind {
    kNoModule = 0,
    kUniversalModule = 1,
    kCurrentModule = 2,
    kAcModule = 3,
    kStrainModule = 4,
    kPulseModule = 5,
    kDigitalInputModule = 6,
    kDiDoModule = 7,
    kAlarmModule = 8,
    kCommunicationModule = 9,
};

// Input channels of a module kind (0 for kinds without inputs).
int ModuleChannels(int kind);
// The index of an item code in kAcItems, of a wiring code in kAcWirings and
// of a range name in kAcRanges, or -1.
int AcItemIndex(const std::string& code);
int AcWiringIndex(const std::string& code);
int AcRangeIndex(const std::string& range);

} // namespace DarwinModels
