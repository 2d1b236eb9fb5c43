#pragma once
// The fixed tables of the DX recorders: the input ranges with their command
// texts, the models with their channel and math channel counts, the ranges
// each family offers per input mode, and the recorder's error texts.

#include "acquisition/engine/RangeDefinitionTable.h"

#include <string>
#include <vector>

namespace DXSeriesModels {

struct RangeRow {
    const char* Mode;
    const char* Range;
    const char* Command;
    int Lower;
    int Upper;
    int Decimals;
};

constexpr int kRangeRowCount = 53;
// In the order the recorder lists them.
extern const RangeRow kRangeRows[kRangeRowCount];

// The rows as input mode -> range name -> definition, built once.
const RangeDefinitionTable& RangeTable();

struct Model {
    const char* Name;
    int Channels;
    int MathChannels;
};

constexpr int kModelCount = 20;
// Indexes from this one on are the DX1000/DX2000 family.
constexpr int kFirstLargeModel = 9;
extern const Model kModels[kModelCount];

bool IsLargeModel(int model);

struct ScanInterval {
    const char* Text;
    int Milliseconds;
};
// The recorder scan intervals a model offers, in the order they are listed.
std::vector<ScanInterval> ScanIntervals(int model);

// The range names a model offers for an input mode, in the recorder's order;
// empty for any other mode.
std::vector<std::string> RangeNames(int model, const std::string& mode);

constexpr int kErrorTextCount = 292;
// The recorder's message for an error code; empty for a code without one.
std::string ErrorText(int code);

} // namespace DXSeriesModels
