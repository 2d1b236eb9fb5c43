#pragma once
// The WT1800 harmonics settings (options "G5", "G6"): one or two harmonic
// groups, each with its PLL source, order span and THD formula.

class CWt1800HarmInfo {
public:
    CWt1800HarmInfo() { Reset(); }
    CWt1800HarmInfo(const CWt1800HarmInfo& other) = default;
    CWt1800HarmInfo& operator=(const CWt1800HarmInfo& other) = default;
    virtual ~CWt1800HarmInfo() = default;

    virtual CWt1800HarmInfo& Reset();

    bool Enable;
    bool Dual;
    int GrpE1; // harmonic group (1 or 2) of element 1, used when Dual
    int GrpE2;
    int GrpE3;
    int GrpE4;
    int GrpE5;
    int GrpE6;
    int H1Pll; // 2k voltage, 2k + 1 current of element k + 1, 12 external clock
    int H1Omin;
    int H1Omax;
    int H1Thd; // 0 total, 1 fundamental
    int H2Pll;
    int H2Omin;
    int H2Omax;
    int H2Thd;
};
