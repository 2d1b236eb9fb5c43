/*
 * Writes math channels to numbered keys of one section and reads them back by the same names, so
 * both loops must stay in step.
 */
#include "drivers/common/CalcTableKeys.h"

#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "drivers/common/CalcChannelRecord.h"

namespace {

// Pads to two digits: 7 gives "Mode07", while 100 gives "Mode100".
std::string Numbered(const char* key, int n)
{
    return FormatText("%s%02d", key, n);
}

} // namespace

void SaveCalcTableKeys(IniFile& ini, const std::string& section, const std::string* constants, int constantCount,
    const CalcChannelRecord* records, int recordCount)
{
    for (int n = 1; n <= recordCount; ++n) {
        // Constants are handled inside the record loop, so those beyond recordCount are not saved.
        // With a count of 0 the constants pointer is never touched.
        if (n <= constantCount)
            ini.SetString(section, Numbered("K", n), constants[n - 1]);
        const CalcChannelRecord& r = records[n - 1];
        ini.SetInt(section, Numbered("Mode", n), r.Mode);
        ini.SetString(section, Numbered("Formula", n), r.Formula);
        ini.SetInt(section, Numbered("Flp", n), r.Flp);
        ini.SetDouble(section, Numbered("Min", n), r.Min);
        ini.SetDouble(section, Numbered("Max", n), r.Max);
        ini.SetString(section, Numbered("Unit", n), r.Unit);
    }
}

// The caller's arrays must already hold the given counts; entries are overwritten in place.
void LoadCalcTableKeys(IniFile& ini, const std::string& section, std::string* constants, int constantCount,
    CalcChannelRecord* records, int recordCount)
{
    for (int n = 1; n <= recordCount; ++n) {
        if (n <= constantCount)
            constants[n - 1] = ini.GetString(section, Numbered("K", n));
        CalcChannelRecord& r = records[n - 1];
        r.Mode = ini.GetInt(section, Numbered("Mode", n), 0);
        r.Formula = ini.GetString(section, Numbered("Formula", n));
        // A missing key gives 0 here, not the 2 a new record starts with; the same goes for Max
        // and its 100.
        r.Flp = ini.GetInt(section, Numbered("Flp", n), 0);
        r.Min = ini.GetDouble(section, Numbered("Min", n), 0.0);
        r.Max = ini.GetDouble(section, Numbered("Max", n), 0.0);
        r.Unit = ini.GetString(section, Numbered("Unit", n));
    }
}
