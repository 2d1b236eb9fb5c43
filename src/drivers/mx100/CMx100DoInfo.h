#pragma once
// The settings of one MX100 DO channel: alarm (0x40), manual (0x41), fail
// (0x42) or error (0x43) output.

class CMx100DoInfo {
public:
    static constexpr int kAlarm = 0x40;
    static constexpr int kManual = 0x41;
    static constexpr int kFail = 0x42;
    static constexpr int kError = 0x43;

    CMx100DoInfo() { Init(kAlarm); }
    virtual ~CMx100DoInfo() = default;
    CMx100DoInfo(const CMx100DoInfo&) = default;
    CMx100DoInfo& operator=(const CMx100DoInfo&) = default;

    // The type with its defaults; an unknown type becomes an alarm output.
    virtual void Init(int type);

    int Type = kAlarm;
    int Deenergize = 0;
    int Hold = 0;
};
