#pragma once
// The math channels of an instrument file: for n = 1, 2 ... the constant
// "K%02d" (while there are constants), then "Mode", "Formula", "Flp", "Min",
// "Max" and "Unit" numbered the same. Missing keys read 0 or empty.

#include <string>

class IniFile;
struct CalcChannelRecord;

void SaveCalcTableKeys(IniFile& ini, const std::string& section, const std::string* constants, int constantCount,
    const CalcChannelRecord* records, int recordCount);
void LoadCalcTableKeys(IniFile& ini, const std::string& section, std::string* constants, int constantCount,
    CalcChannelRecord* records, int recordCount);
