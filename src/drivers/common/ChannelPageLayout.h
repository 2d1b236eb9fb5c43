#pragma once
// Pieces of channel-page templates that every family lays out alike: the
// alarm columns, the send and receive buttons, the page of an input channel
// and the page of a computation channel.

#include "win/dialogs/DialogTemplate.h"

constexpr int IDC_CHANNEL_CALC_MAX = 2843;
constexpr int IDC_CHANNEL_CALC_MIN = 2844;
constexpr int IDC_CHANNEL_CALC_DECIMALS = 2848;
constexpr int IDC_CHANNEL_CALC_UNIT = 2856;

constexpr int IDC_INPUT_MODE = 2841;
constexpr int IDC_INPUT_RANGE = 2842;
constexpr int IDC_INPUT_RANGE_MAX = 2843;
constexpr int IDC_INPUT_RANGE_MIN = 2844;
constexpr int IDC_INPUT_SCALE = 2845;
constexpr int IDC_INPUT_SCALE_MAX = 2846;
constexpr int IDC_INPUT_SCALE_MIN = 2847;
constexpr int IDC_INPUT_DECIMALS = 2848;
constexpr int IDC_INPUT_UNIT = 2849;
constexpr int IDC_INPUT_DELTA = 2857;
constexpr int IDC_INPUT_DELTA_CHANNEL = 2858;
constexpr int IDC_INPUT_FILTER = 2859;
constexpr int IDC_INPUT_BURNOUT = 2860;
constexpr int IDC_INPUT_RJC_TYPE = 2861;
constexpr int IDC_INPUT_RJC_VALUE = 2862;
constexpr int IDC_INPUT_RRJC_CHANNEL = 2863;
constexpr int IDC_INPUT_CHAT_FILTER = 2897;
constexpr int IDC_INPUT_BALANCE = 2898;
constexpr int IDC_INPUT_BALANCE_RESET = 2899;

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
// "送信" at x and "受信" at x + step.
void AddSendReceiveButtons(win::DialogTemplate& page, int x, int y, int width, int step);
// The page of an input channel: range rows, input rows, the alarm columns
// with hysteresis, the strain buttons (their texts differ between families)
// and send and receive.
win::DialogTemplate InputPageTemplate(UINT id, int cx, const char* balance, const char* balanceReset);
// The page of a computation channel: span, decimals, unit and the alarm
// columns without hysteresis, columns from firstX every step.
win::DialogTemplate ComputationPageTemplate(UINT id, int cx, int firstX, int step, int columnWidth);
