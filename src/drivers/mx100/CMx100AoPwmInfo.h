#pragma once
// The settings of one MX100 analogue or pulse-width output channel. Scale
// and preset values are thousandths of the output's unit.

class CMx100AoPwmInfo {
public:
    static constexpr int kNone = 0;
    static constexpr int kAoTransmit = 0x20;
    static constexpr int kAoManual = 0x21;
    static constexpr int kPwmTransmit = 0x60;
    static constexpr int kPwmManual = 0x61;

    CMx100AoPwmInfo() { Init(kAoManual); }
    virtual ~CMx100AoPwmInfo() = default;
    CMx100AoPwmInfo(const CMx100AoPwmInfo&) = default;
    CMx100AoPwmInfo& operator=(const CMx100AoPwmInfo&) = default;

    // The type with its defaults; an unknown type becomes none with the analogue scale.
    virtual void Init(int type);
    // The bounds of a type and range; null outputs are skipped, and a type
    // or range not listed leaves both outputs as they are.
    virtual void GetScaleLimits(int type, int range, int* lower, int* upper) const;
    virtual void GetHzLimits(int type, int range, int* lower, int* upper) const;
    virtual void GetPresetLimits(int type, int range, int* lower, int* upper) const;

    static bool IsAnalogue(int type) { return type == kAoTransmit || type == kAoManual; }
    static bool IsPulseWidth(int type) { return type == kPwmTransmit || type == kPwmManual; }

    int Type = kAoManual;
    int RefChannel = 1;
    int Range = 0;
    int Min = -10000;
    int Max = 10000;
    int Hz = 1;
    int PresetValue = 0;
    int PowerOnMode = 0;
    int ErrMode = 0;
};
