#pragma once
// MW100 query answers read into the driver's records, from bytes alone: one
// reply line at a time, lines of other forms or numbers out of range left
// without effect.

#include "drivers/mw100/CMw100AoPwmInfo.h"
#include "drivers/mw100/CMw100DoInfo.h"
#include "drivers/mw100/CMw100MathSettings.h"
#include "drivers/mw100/CMw100ModbusSettings.h"
#include "drivers/mw100/CMw100RangeInfo.h"
#include "drivers/mw100/Mw100Transfer.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <string>

namespace Mw100ReadBack {

constexpr std::size_t kOutputs = 60;
using DoRecords = std::array<CMw100DoInfo, kOutputs>;
using AoPwmRecords = std::array<CMw100AoPwmInfo, kOutputs>;
using CommandRecords = std::array<ModbusCommandRecord, CMw100ModbusSettings::kCommands>;
using ServerRecords = std::array<ModbusServerRecord, CMw100ModbusSettings::kServers>;

// An "XD?" line: the output's record reset to the type read, then its fields.
void ApplyDoSettingLine(const std::string& line, DoRecords& records);
// A "VF0" line of one DO module: the states of its ten relays.
void ApplyRelayStateLine(const std::string& line, std::array<BYTE, kOutputs>& states);
// An "AO?" line: the output's record reset to the kind read, then its fields.
void ApplyAoSettingLine(const std::string& line, AoPwmRecords& records);
// An "AP?" line: the power-on and error modes.
void ApplyAoModeLine(const std::string& line, AoPwmRecords& records);
// An "FO0" line of one output: its present value.
void ApplyPresentValueLine(const std::string& line, std::array<double, kOutputs>& values);

// An "SO?" line of one of the first channels.
void ApplyMathChannelLine(const std::string& line, int channels, CMw100MathSettings& settings);
// An "SK?" line of one constant.
void ApplyConstantLine(const std::string& line, CMw100MathSettings& settings);

// The "WA" line of "WA?" (five fields) and the "WD" line of "WD?" (three).
void ApplyMasterTimingLine(const std::string& line, CMw100ModbusSettings& settings);
void ApplyClientTimingLine(const std::string& line, CMw100ModbusSettings& settings);
// A "WB?" or "WF?" line of one command.
void ApplyModbusCommandLine(const std::string& line, CommandRecords& commands);
// A "WE?" line of one server.
void ApplyServerLine(const std::string& line, ServerRecords& servers);
// A "WC?" line: whether its function is switched on.
bool IsFunctionOn(const std::string& line);

// An "SA?" or "SAA?" line of one level: its kind (up to the highest kind
// code the query knows), value and relay as the relay rule allows.
void ApplyAlarmLine(const std::string& line, int highestKind, const Mw100Transfer::RelayRule& rule,
    CMw100RangeInfo& record);
// A "VA?" line: the hysteresis of its level at the record's decimals.
void ApplyHysteresisLine(const std::string& line, CMw100RangeInfo& record);
// The "SF?", "XB?", "XJ?" and "PF?" answers.
void ApplyFilterLine(const std::string& line, CMw100RangeInfo& record);
void ApplyBurnoutLine(const std::string& line, CMw100RangeInfo& record);
void ApplyJunctionLine(const std::string& line, CMw100RangeInfo& record);
void ApplyChatteringLine(const std::string& line, CMw100RangeInfo& record);

} // namespace Mw100ReadBack
