#pragma once
// The WT1800 motor evaluation settings (option "MTR"): speed and torque
// inputs with their scaling, the motor output, filter, synchronisation and
// the electrical angle. Every field is a key of its own in the instrument file.

#include "win/kernel/WinTypes.h"

#include <string>

class CWt1800MotorInfo {
public:
    CWt1800MotorInfo() { Reset(); }
    CWt1800MotorInfo(const CWt1800MotorInfo& other) = default;
    CWt1800MotorInfo& operator=(const CWt1800MotorInfo& other) = default;
    virtual ~CWt1800MotorInfo() = default;

    virtual CWt1800MotorInfo& Reset();

    BYTE Enable;
    double SpeScal;
    std::string SpeUnit;
    int SpeType; // 0 analogue, 1 pulse
    int SpeRang;
    double SpeLscA;
    double SpeLscB;
    double SpeLscP1X;
    double SpeLscP1Y;
    double SpeLscP2X;
    double SpeLscP2Y;
    double SpePRanU;
    double SpePRanL;
    int SpePuls;
    double TorqScal;
    std::string TorqUnit;
    int TorqType;
    int TorqRang;
    double TorqLscA;
    double TorqLscB;
    double TorqLscP1X;
    double TorqLscP1Y;
    double TorqLscP2X;
    double TorqLscP2Y;
    double TorqPRanU;
    double TorqPRanL;
    double TorqRValU;
    double TorqRValL;
    double TorqRFrqU;
    double TorqRFrqL;
    double PmScal;
    std::string PmUnit;
    int Lflt; // 0 off, 1 100 Hz, 2 1 kHz
    int Sync; // element 0 to 11, 12 external clock, 13 none
    int Pole;
    int Ssp;
    int EangEna;
    double EangVal;
    int EangTar;
};
