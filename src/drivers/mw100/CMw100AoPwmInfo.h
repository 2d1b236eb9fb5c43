#pragma once
// The settings of one MW100 AO or PWM output and its pending manual output.
// Values are thousandths of the output's unit (V, mA or %).

#include <string>

class CMw100AoPwmInfo {
public:
    static constexpr int kUnused = 0;
    static constexpr int kAoTrans = 32;
    static constexpr int kAoCom = 33;
    static constexpr int kPwmTrans = 96;
    static constexpr int kPwmCom = 97;
    static constexpr int kAnyType = -1;

    CMw100AoPwmInfo() { Reset(kAoCom); }
    virtual ~CMw100AoPwmInfo() = default;
    CMw100AoPwmInfo(const CMw100AoPwmInfo&) = default;
    CMw100AoPwmInfo& operator=(const CMw100AoPwmInfo&) = default;

    // Keeps the pending output.
    virtual void Reset(int type);
    virtual std::string GetRefChannelText() const;
    // The limits of a type and range; outputs stay as they are for others,
    // and null outputs are skipped.
    static void GetSpanLimits(int type, int range, int* min, int* max);
    static void GetPulseLimits(int type, int range, int* min, int* max);
    static void GetPresetLimits(int type, int range, int* min, int* max);
    bool operator==(const CMw100AoPwmInfo& other) const;

    int Type = kAoCom;
    int RefChType = 0;
    int RefChNo = 1;
    int Range = 0;
    int SpanMin = -10000;
    int SpanMax = 10000;
    int Pulse = 1;
    int Preset = 0;
    int PowerMode = 0;
    int ErrorMode = 0;
    int OutputRequest = 0;
    int OutputValue = 0;
};
