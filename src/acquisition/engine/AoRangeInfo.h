#pragma once
// The manual-output view of one AO or PWM output, filled by the driver that
// owns the output and read by the manual output dialog. Spans and preset are
// in the output's engineering unit.

struct AoRangeInfo {
    static constexpr int kAo10V = 0x1000;
    static constexpr int kAo20mA = 0x1001;
    static constexpr int kPwm1ms = 0x1100;
    static constexpr int kPwm10ms = 0x1101;
    static constexpr int kAoOutput = 0;
    static constexpr int kPwmOutput = 1;

    bool operator==(const AoRangeInfo&) const = default;

    int Type = 0;
    int RefChNo = 0;
    int RangeCode = 0;
    double SpanHigh = 0.0;
    double SpanLow = 0.0;
    int PowerMode = 0;
    int ErrorMode = 0;
    double Preset = 0.0;
    int Pulse = 0;
    int OutputKind = kAoOutput;
};
