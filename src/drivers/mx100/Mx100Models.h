#pragma once
// The fixed tables of the MX100 family: the range rows of every input mode,
// the module models with their codes, channels and slot widths, and the
// input modes each module offers.

#include "acquisition/engine/RangeDefinitionTable.h"

#include <string>
#include <vector>

namespace Mx100Models {

constexpr int kSlots = 6;
constexpr int kChannelsPerSlot = 10;
constexpr int kChannels = kSlots * kChannelsPerSlot;
constexpr int kOutputsPerAoPwmModule = 8;
constexpr int kOutputsPerDoModule = 10;
constexpr int kRangeRows = 103;

constexpr int kNone = 0;
constexpr int kUniversalM10 = static_cast<int>(0xF0001C10u);
constexpr int kUniversalH04 = static_cast<int>(0xF0000010u);
constexpr int kFourWireRtd = static_cast<int>(0xB0101F10u);
constexpr int kDigital5V = 0x10003010;
constexpr int kDigital24V = 0x10003210;
constexpr int kStrainNdi = 0x01004010;
constexpr int kStrainB35 = 0x01004110;
constexpr int kStrainB12 = 0x01004210;
constexpr int kPulse = 0x0400B010;
constexpr int kVtd = static_cast<int>(0xD0001130u);
constexpr int kCan = 0x00085110;
constexpr int kCanDouble = 0x00085220;
constexpr int kCanTriple = 0x00085330;
constexpr int kCanContinued = 0x00085000;
constexpr int kDoModule = 0x00402010;
constexpr int kAoModule = 0x0080C010;
constexpr int kPwmModule = 0x0020C810;

// Every row in its mode; "RRJC(TC)" repeats the first twelve "TC" rows with
// the code raised by 0x1000.
void FillRangeTable(RangeDefinitionTable& table);

struct ModuleModel {
    const char* Model;
    int Code;
    int Channels; // measuring channels; 0 for an empty slot or an output module
    int Slots;    // slots the module occupies from its own
};

// The model of a code; null for a code no model has.
const ModuleModel* FindModule(int code);
// Every code but the empty slot and the three output modules.
bool IsInputModule(int code);
bool IsOutputModule(int code);
bool IsStrainModule(int code);
bool IsCanModule(int code);
// 4, 6 or 10 for an input module, 0 otherwise.
int ModuleChannelCount(int code);
// Slots the module occupies from its own, 1 for any other code.
int ModuleSlots(int code);
// The input modes of a module in their order, "SKIP" last.
std::vector<std::string> InputModes(int code);

// The range names a mode offers on a module of the code, in the order shown.
std::vector<std::string> RangeNames(int code, const std::string& mode);
// The name of an item-error code of the unit library; "不明" for a code without one.
std::string ItemName(int code);

} // namespace Mx100Models
