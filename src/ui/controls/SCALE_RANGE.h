#pragma once
// A value span of a graph axis: its upper and lower value and a flag word
// (bit 0: logarithmic), shared by the trend and the XY graph.

struct SCALE_RANGE {
    static constexpr int kLogarithmic = 0x01;

    double Upper = 100.0;
    double Lower = 0.0;
    int Flag = 0;
};
