#pragma once
// The keys of a channel record's common part in an instrument file, from
// "LoggerType" to "AlarmColor", for the first alarm levels a family stores.
// On loading, a relay text not exactly four characters long reads empty
// unless the family's form keeps any relay text.

#include <string>

class CRangeInfo;
class IniFile;

// What a family's files hold beside the common keys.
struct RangeInfoKeyForm {
    // "ModuleType" between "LoggerChannel" and "Kind".
    bool ModuleType = true;
    // On loading, a relay text not four characters long reads empty.
    bool FourCharacterRelays = true;
};

void SaveRangeInfoKeys(
    IniFile& ini, const std::string& section, const CRangeInfo& record, int levels, const RangeInfoKeyForm& form = {});
// The keys from "RangeMin" on, for a family whose record names its input otherwise.
void SaveRangeLimitKeys(IniFile& ini, const std::string& section, const CRangeInfo& record, int levels);
// A missing "LoggerType" gives the family's kind.
void LoadRangeInfoKeys(IniFile& ini, const std::string& section, CRangeInfo& record, int levels, int kind,
    const RangeInfoKeyForm& form = {});
