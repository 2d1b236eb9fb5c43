#pragma once
// What the unit settings dialog's command and alarm page shows of a unit: the
// command DO, the alarm intervals, the burnout of each listed input channel,
// the scan interval, the filter and the integration times.

struct DarwinUnitSettings {
    static constexpr int kChannels = 360;
    static constexpr int kUnits = 6;

    // 0 none, 1 the main unit, 2 + i sub-unit i.
    int DoCode = 0;
    int DoValue = 0;
    int RateUpInterval = 0;
    int RateDownInterval = 0;
    double Hysteresis = 0.0;
    int AlarmHold = 0;
    // By the driver's input channel, looked up by its unit channel number.
    int Burnout[kChannels] = {};
    int ScanInterval = 0;
    int FilterOn = 0;
    int IntegrationTime[kUnits] = {};
};
