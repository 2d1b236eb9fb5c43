#pragma once
// The texts of the motor and harmonics settings on a WT meter: what the
// driver's numbers are sent as and how the meter's replies read back. Pure
// functions of texts; no driver state.

#include <string>

namespace WtMotorProtocol {

constexpr int kExternalClock = 12;
constexpr int kNoSync = 13;

// "U1" ... "I6" for 0 to 11 (even voltage, odd current of element index / 2 + 1); empty otherwise.
std::string InputText(int index);
// An input, "EXT" for 12, "NONE" for anything else.
std::string SyncText(int index);
// An input, "I1" outside the inputs.
std::string SyncSpeedSourceText(int index);
// An input, "U1" outside the inputs.
std::string TargetText(int index);
// An input, "EXT" for 12, "U1" for anything else.
std::string PllSourceText(int code);
// "AUTO", "20V", "10V", "5V", "2V", "1V"; anything else "AUTO".
std::string RangeText(int index);
bool IsAutoRange(int index);
std::string SignalTypeText(int type);
// 1 "100Hz", 2 "1kHz", else "OFF".
std::string LineFilterText(int filter);
// 1 "100Hz", else "OFF".
std::string Wt1600LineFilterText(int filter);
// Between double quotes, every "Ω" as 0x1E and every "μ" as 0x1F.
std::string UnitToWire(const std::string& unit);
// A text the meter cannot take between quotes: a double quote, CR or LF.
bool IsUnitSendable(const std::string& unit);

// U or u a voltage, else a current; the second character the element, 1 when not 1 to 6.
int ReadInput(const std::string& reply);
// "EXT" 12, else an input.
int ReadPllSource(const std::string& reply);
// "EXT" 12, "NONE" 13, else an input.
int ReadSync(const std::string& reply);
// 20, 10, 5, 2, 1 volts to 1 ... 5; anything else 0 (AUTO).
int ReadRange(const std::string& reply);
// "ANAL" 0, anything else 1.
int ReadSignalType(const std::string& reply);
// "100Hz" 1, "1kHz" 2, anything else 0.
int ReadLineFilter(const std::string& reply);
// "OFF" 0, anything else 1.
int ReadWt1600LineFilter(const std::string& reply);
// "TOT" 0 (total), anything else 1 (fundamental).
int ReadThdFormula(const std::string& reply);
// 0x1E and 0x1F back to "Ω" and "μ", every double quote removed.
std::string UnitFromWire(const std::string& reply);
// The leading number, as the C conversions read it.
double ReadReal(const std::string& reply);
int ReadInteger(const std::string& reply);
// Exactly two fields split at ","; the values untouched otherwise.
bool ReadPair(const std::string& reply, double& first, double& second);
bool ReadIntegerPair(const std::string& reply, int& first, int& second);

} // namespace WtMotorProtocol
