#include "drivers/dx_plc/PlcAlarmKeys.h"

#include "acquisition/engine/CRangeInfo.h"
#include "core/IniFile.h"

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF kUnsetColor = 255;

} // namespace

void LoadPlcAlarmKeys(IniFile& ini, const std::string& s, CRangeInfo& r, int levels)
{
    std::fill_n(r.AlarmType, levels, 0);
    std::fill_n(r.AlarmValue, levels, 0);
    std::fill_n(r.AlarmHist, levels, 0);
    std::fill_n(r.AlarmRelayNo, levels, std::string());
    ini.GetIntArray(s, "AlarmType", r.AlarmType, levels);
    ini.GetIntArray(s, "AlarmValue", r.AlarmValue, levels);
    ini.GetIntArray(s, "AlarmHist", r.AlarmHist, levels);
    ini.GetStringArray(s, "AlarmRelayNo", r.AlarmRelayNo, levels);
    std::vector<long> colors(static_cast<std::size_t>(levels), 0);
    ini.GetLongArray(s, "AlarmColor", colors.data(), levels);
    const bool unset = levels < 2 || (colors[0] == 0 && colors[1] == 0);
    for (int level = 0; level < levels; ++level)
        r.AlarmColor[level] = unset ? kUnsetColor : static_cast<COLORREF>(colors[static_cast<std::size_t>(level)]);
}
