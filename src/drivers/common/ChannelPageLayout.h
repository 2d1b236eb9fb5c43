#pragma once
// Pieces of channel-page templates that every family lays out alike: the
// alarm columns, the send and receive buttons and the page of a computation
// channel.

#include "win/dialogs/DialogTemplate.h"

constexpr int IDC_CHANNEL_CALC_MAX = 2843;
constexpr int IDC_CHANNEL_CALC_MIN = 2844;
constexpr int IDC_CHANNEL_CALC_DECIMALS = 2848;
constexpr int IDC_CHANNEL_CALC_UNIT = 2856;

// Where the alarm group sits and how its columns are spaced (dialog units).
struct AlarmColumnsPlace {
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int LabelWidth = 44;
    int FirstX = 0;
    int Step = 0;
    int ColumnWidth = 0;
    // From the group's top to the type lists, and between rows.
    int FirstRow = 20;
    int RowStep = 16;
    int ListHeight = 60;
    bool Hysteresis = false;
};

// The group "アラーム" with the rows type, value, (hysteresis,) colour and relay.
void AddAlarmColumns(win::DialogTemplate& page, const AlarmColumnsPlace& place);
// The alarm columns with hysteresis under the range rows of an input-channel page.
void AddInputPageAlarmColumns(win::DialogTemplate& page);
// "送信" at x and "受信" at x + step.
void AddSendReceiveButtons(win::DialogTemplate& page, int x, int y, int width, int step);
// The page of a computation channel: span, decimals, unit and the alarm
// columns without hysteresis, columns from firstX every step.
win::DialogTemplate ComputationPageTemplate(UINT id, int cx, int firstX, int step, int columnWidth);
