#pragma once
// MW100 setting command lines built from the driver's records, from bytes
// alone: DO, AO and PWM outputs, computation channels and constants, and the
// Modbus master, client and server tables. The lines go without their line end.

#include "drivers/common/CalcChannelRecord.h"
#include "drivers/mw100/CMw100AoPwmInfo.h"
#include "drivers/mw100/CMw100DoInfo.h"
#include "drivers/mw100/CMw100MathSettings.h"
#include "drivers/mw100/CMw100ModbusSettings.h"
#include "drivers/mw100/CMw100RangeInfo.h"

#include <functional>
#include <string>

namespace Mw100Transfer {

// "XD%03d" and the fields of the record's type.
std::string DoSettingCommand(int number, const CMw100DoInfo& record);
// "AO%03d,AO,…", "AO%03d,PWM,…" or "AO%03d,SKIP" by the module, then the
// power-on and error modes as ";AP%03d,…".
std::string AoPwmSettingCommand(int number, const CMw100AoPwmInfo& record, bool pwmModule);

// The nearest whole count of a value at its decimals, limited to 32 bits.
int ScaledCount(double value, int decimals);
std::string ConstantCommand(int number, const std::string& text);
// "SOA%03d,OFF" or "SOA%03d,ON,…" with the unit as the unit takes it.
std::string MathChannelCommand(int channel, const CalcChannelRecord& record);

std::string MasterTimingCommand(const CMw100ModbusSettings& settings);
std::string ClientTimingCommand(const CMw100ModbusSettings& settings);
// "WB%03d,…" or "WF%03d,…" by the prefix given.
std::string ModbusCommandLine(const char* prefix, int number, const ModbusCommandRecord& record);
std::string ServerCommand(int number, const ModbusServerRecord& server);

// A text that would end the command line or chain another command.
bool IsUnsafeField(const std::string& text);
// A unit goes bare between the commas of the SR and SOA commands.
bool IsUnsafeUnit(const std::string& text);
// The name of the first text of the first channels that would go out unsafe;
// empty when none would.
std::string FindUnsafeMathField(const CMw100MathSettings& settings, int channels);
std::string FindUnsafeModbusField(const CMw100ModbusSettings& settings);

// Whom an alarm relay may drive: relays of this unit that are not COM
// outputs, and none while the unit serves Modbus.
struct RelayRule {
    int EntryNo = 0;
    bool ServerMode = false;
    std::function<bool(int)> IsComDo;
};
// The alarm kind texts by code, "OFF" for codes outside 0 to 8.
const char* AlarmKindText(int kind);
// The DO number text a relay goes out as, or "OFF".
std::string RelayTarget(const std::string& relayNo, const RelayRule& rule);
// "SR%03d,…" with the alarm, hysteresis, filter, burnout, junction and
// chattering pieces of an input channel, joined by ";"; rangeText is what
// the command names the range.
std::string InputChannelLine(const CMw100RangeInfo& record, const std::string& rangeText, bool digitalModule,
    const RelayRule& rule);
// The four alarm levels of a channel ("SA" or "SAA"), joined by ";"; every
// level "OFF" when allOff.
std::string AlarmLine(const char* command, int unitChannel, const CMw100RangeInfo& record, bool allOff,
    const RelayRule& rule);
// "SAA%03d,…" of the four levels of a computation channel, joined by ";".
std::string CalcAlarmLine(int unitChannel, const CMw100RangeInfo& record, const RelayRule& rule);
// "VA%03d,…" of the four levels, joined by ";".
std::string HysteresisLine(const CMw100RangeInfo& record);
// Filter codes 1 to 7 as the unit's texts, "0" for others.
const char* FilterText(int filter);

} // namespace Mw100Transfer
