#pragma once
// The setting texts of a DX recorder as the unit settings dialog shows and
// stores them: the alarm settings field by field, the burn-out and
// reference-junction cells of a channel, and the cells as typed made one of
// their choices.

#include <array>
#include <string>

namespace DXSeriesDialogTexts {

constexpr int kAlarmFields = 8;
using AlarmFields = std::array<std::string, kAlarmFields>;

// A field of the alarm settings text as its list shows it ("非励磁", "保持" ...).
std::string ShownAlarmField(const std::string& field);
// The eight fields as the lists show them, joined as the recorder takes them.
std::string AlarmSettingText(const AlarmFields& shown);

struct ChannelCells {
    std::string Burnout = "OFF";
    std::string Junction = "INTERNAL";
    std::string Value;
};
// The cells of a channel's "XB" and "XJ" texts ("%02d,UP", "%02d,EXTERNAL,1.5").
ChannelCells CellsOf(const std::string& burnoutText, const std::string& junctionText);
// The texts of channel n (from 1); an internal junction stores no value.
std::string BurnoutText(int channel, const ChannelCells& cells);
std::string JunctionText(int channel, const ChannelCells& cells);

// A typed burn-out cell as "OFF", "UP" or "DOWN"; a junction cell as "INTERNAL" or "EXTERNAL".
std::string NormalBurnout(const std::string& typed);
std::string NormalJunction(const std::string& typed);

} // namespace DXSeriesDialogTexts
