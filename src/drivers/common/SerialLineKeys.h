#pragma once
// The serial line keys of an instrument file, "CommType" to "Rs232cParity",
// for a family's state that keeps the line fields under these names.

#include "core/IniFile.h"
#include "win/kernel/WinTypes.h"

#include <string>

template <class Line> void SaveSerialLineKeys(IniFile& ini, const std::string& section, const Line& line)
{
    ini.SetInt(section, "CommType", line.CommType);
    ini.SetInt(section, "Rs232cPotrNo", line.Rs232cPotrNo);
    ini.SetInt(section, "Rs232cBaudRate", line.Rs232cBaudRate);
    ini.SetInt(section, "Rs232cDataLength", line.Rs232cDataLength);
    ini.SetInt(section, "Rs232cStopBits", line.Rs232cStopBits);
    ini.SetInt(section, "Rs232cParity", line.Rs232cParity);
}

// Missing keys give the family's line type and baud rate, the first port,
// 8 data bits, one stop bit and no parity.
template <class Line>
void LoadSerialLineKeys(IniFile& ini, const std::string& section, Line& line, int commType, int baudRate)
{
    line.CommType = ini.GetInt(section, "CommType", commType);
    line.Rs232cPotrNo = ini.GetInt(section, "Rs232cPotrNo", 0);
    line.Rs232cBaudRate = ini.GetInt(section, "Rs232cBaudRate", baudRate);
    line.Rs232cDataLength = static_cast<BYTE>(ini.GetInt(section, "Rs232cDataLength", 8));
    line.Rs232cStopBits = static_cast<BYTE>(ini.GetInt(section, "Rs232cStopBits", 0));
    line.Rs232cParity = static_cast<BYTE>(ini.GetInt(section, "Rs232cParity", 0));
}
