#pragma once
// The fixed tables of the MW100 family: the range rows of every input kind,
// the module models with their codes, channels and shortest intervals, and
// the unit's error texts.

#include "acquisition/engine/RangeDefinitionTable.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Mw100Models {

constexpr int kSlots = 6;
constexpr int kChannelsPerSlot = 10;
constexpr int kInputChannels = kSlots * kChannelsPerSlot;
constexpr int kOutputsPerAoModule = 8;

// Module codes the driver treats specially.
constexpr int kUniversalH04 = static_cast<int>(0xF0000010u);
constexpr int kUniversalM10 = static_cast<int>(0xF0001C10u);
constexpr int kVoltRtd = static_cast<int>(0xB0101F10u);
constexpr int kVtd = static_cast<int>(0xD0001130u);
constexpr int kDigital = 0x10003010;
constexpr int kDigitalLevel = 0x10003210;
constexpr int kStrainNdi = 0x01004010;
constexpr int kStrainB35 = 0x01004110;
constexpr int kStrainB12 = 0x01004210;
constexpr int kPulse = 0x0400B010;
constexpr int kCan = 0x00085110;
constexpr int kCanDouble = 0x00085220;
constexpr int kCanTriple = 0x00085330;
constexpr int kCanContinued = 0x00085000;
constexpr int kDoModule = 0x00402010;
constexpr int kAoModule = 0x0080C010;
constexpr int kPwmModule = 0x0020C810;

struct RangeRow {
    const char* Kind;
    const char* Range;
    const char* CommandText;
    int Upper;
    int Lower;
    int Decimals;
};

// Every row in the table's order; "RRJC" repeats the "TC" rows.
void FillRangeTable(RangeDefinitionTable& table);
// The range names a kind offers on a module of the code, in table order.
void RangeNames(int code, const std::string& kind, std::vector<std::string>& names);

struct ModuleModel {
    const char* Model; // without its hyphens
    int Code;
    int Channels;
    int ShortestInterval; // ms; 0 when the module sets none
    std::vector<const char*> Kinds;
};

// The model of a code; null for a code no model has.
const ModuleModel* FindModule(int code);
// The code of a model text without hyphens; 0 when no model matches.
int FindModuleCode(const std::string& model);

bool IsOutputModule(int code);
// DO, AO and PWM outputs are numbered 1 to 60 and kept from index 0.
inline bool IsOutputNumber(int number)
{
    return number >= 1 && number <= kInputChannels;
}
inline std::size_t OutputIndex(int number)
{
    return static_cast<std::size_t>(number - 1);
}
bool HasInputChannels(int code);
// Input channels of a slot holding the code: unknown non-zero codes count 10.
int SlotChannels(int code);
// Slots after its own that a module of the code covers.
int CoveredSlots(int code);

struct ChannelDefault {
    const char* Mode;
    const char* Range;
    int Upper;
    int Lower;
    int Decimals;
};
const ChannelDefault& DefaultFor(int code);
// Whether a channel of the mode may stay on a module of the code.
bool KeepsMode(int code, const std::string& mode);

// The text of a unit error number; empty for numbers without one.
std::string ErrorText(int number);

} // namespace Mw100Models
