#pragma once
// The Modbus tables and the computation channels of an MW100 unit filled from
// the other MW100 units of the condition's device list (instrument 0 is the
// unit itself), each read by its channel numbers over Modbus.

class CAllLogger;
class CMw100MathSettings;
class CMw100ModbusSettings;

namespace Mw100ModbusAssignment {

// Every command and server emptied, then a READ command per unit for its
// inputs and one for its computation channels, in the master list, the client
// list or both as the settings have them on, with the units as servers.
void AssignCommands(CMw100ModbusSettings& settings, const CAllLogger& devices);
// Channels first ... 299 switched off, then one switched on per channel of
// the units, skipped channels left out; the index after the last assigned.
int AssignCalcChannels(CMw100MathSettings& math, int first, const CAllLogger& devices);

} // namespace Mw100ModbusAssignment
