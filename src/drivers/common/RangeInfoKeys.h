#pragma once
// The keys of a channel record's base part in an instrument file's
// "ChannelInfo%02d" section, in their order, the first four alarm levels
// alone; every family's own keys follow them.

#include <string>

class CRangeInfo;
class IniFile;

void SaveRangeInfoKeys(IniFile& ini, const std::string& section, const CRangeInfo& record);
// Missing keys read as 0 or empty, LoggerType as the family's kind; a relay
// text that is not four characters long reads as empty.
void LoadRangeInfoKeys(IniFile& ini, const std::string& section, CRangeInfo& record, int loggerType);
