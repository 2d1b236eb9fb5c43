#pragma once
// The alarm keys of a controller channel in an instrument file, as the
// MELSEC and MP-series drivers read them: missing levels read as off, and a
// channel that never set a colour (the first two 0) gets all four 255.

#include <string>

class CRangeInfo;
class IniFile;

void LoadPlcAlarmKeys(IniFile& ini, const std::string& section, CRangeInfo& record, int levels);
