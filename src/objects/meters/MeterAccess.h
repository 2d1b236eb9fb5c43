#pragma once
// What the meter objects read of the application through the display-object
// host, each with an answer for a program without a host.

#include "win/kernel/WinTypes.h"

#include <array>
#include <string>

class CConditionInfoAll;
class CDisplayObjectHost;
class CDisplayObjectInfo;
class CGraphLayout;

namespace win {
class CComboBox;
} // namespace win

namespace meter_access {

CDisplayObjectHost* Host();
CConditionInfoAll* CurrentCondition();
// The combo box of a setting dialog filled with every channel of the current condition (item data = channel
// index), the channel's item selected, else the first item.
void FillChannelCombo(win::CComboBox& combo, int channel);
// The layout whose page holds the object at its place; null when none does.
CGraphLayout* OwningLayout(const CDisplayObjectInfo& object);
// The page background; white without a host.
COLORREF PageBackColor();
// The alarm of the channel as the page shows it: the measurement program's alarm table, else (the viewer) the
// evaluation of the shown record. TRUE with the alarm colour while the channel is in alarm.
BOOL FindAlarmColor(int channel, COLORREF& colour);
// The same as a state: 0 without an alarm, the alarm level number plus one, or 100 for an alarm that ended
// unacknowledged (never in the viewer); the colour is set while the state is not 0.
int FindAlarmState(int channel, COLORREF& colour);

// The first four levels of a channel's alarm: from the alarm table, else (the viewer) the first level in alarm
// in the shown record.
struct ChannelAlarms {
    static constexpr int kLevels = 4;
    std::array<bool, kLevels> levelOn {};
    // The deciding level's colour, blue for an alarm that ended unacknowledged; 0 without an alarm.
    COLORREF colour = 0;
    // 1 an upper alarm, 2 a lower one, 0 none.
    int side = 0;
    // From the table a failing value counts as every level in alarm; the shown record marks only the level it
    // names.
    bool failingMarksAll = false;
};
ChannelAlarms ReadAlarms(int channel);

// "<channel + 1>:<title>", and "[<tag>]" after it when the object names its channel by a tag; the channel is the
// one the tag finds, else the given one.
std::string TaggedChannelLabel(const std::string& tag, int channel);

struct ChannelReading {
    int status = 0;
    double value = 0;
    int decimals = 0;
};
// The channel in the record the page shows; no data without one.
ChannelReading ReadChannel(int channel);

} // namespace meter_access
