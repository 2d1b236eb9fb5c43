#pragma once
// The unit's system settings as its settings report gives them.

class CDarwinTs9Info {
public:
    static constexpr int kUnits = 6;
    static constexpr int kInternalSwitches = 60;
    static constexpr int kChannels = 360;

    CDarwinTs9Info() { Clear(); }
    virtual ~CDarwinTs9Info() = default;

    virtual void Clear();

    int RateUpInterval;
    int RateDownInterval;
    double Hysteresis;
    int AlarmHold;
    int IntegrationTime[kUnits];
    int FilterOn;
    int XyValue[kUnits];
    int XnMain;
    int XnStandalone;
    int XnUnit[kUnits];
    int XdInternal[kInternalSwitches];
    int XdChannel[kChannels];
    int XhFlag;
    int DoUnitMain;
    int DoUnitStandalone;
    int DoUnit[kUnits];
    int Burnout[kChannels];
    int XjFlag[kChannels];
    int XjValue[kChannels];
    int ScanInterval;
    int XgOver;
    int XgRateUnit;
    int XgSkip;
    int XgMode;
    int XgRotate;
};
