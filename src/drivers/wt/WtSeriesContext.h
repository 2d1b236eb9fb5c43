#pragma once
// The WT driver's own state beside what the driver base holds: how the meter
// is reached, the meter's settings with the channel and option records, and
// the run-time state of the held connection.

#include "drivers/wt/CWt1800HarmInfo.h"
#include "drivers/wt/CWt1800MotorInfo.h"
#include "drivers/wt/CWtSeriesRangeInfo.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

struct WtSeriesContext {
    static constexpr int kUsb = 0;
    static constexpr int kEthernet = 1;
    static constexpr int kGpib = 2;
    static constexpr int kSerial = 3;
    static constexpr int kRecords = 1000;
    static constexpr int kElements = 6;

    using ElementTexts = std::array<std::string, kElements>;

    WtSeriesContext();
    WtSeriesContext(const WtSeriesContext&) = delete;
    WtSeriesContext& operator=(const WtSeriesContext&) = delete;

    int CommType = kUsb;
    std::string UsbSerial;
    int GpibAddress = 1;
    int ComPort = 1;
    int ComBaudRate = 0; // codes, passed to the library as they are
    int ComFormat = 0;
    int ComHandshake = 0;
    std::string EtherUserName;
    std::string EtherPassword;
    int TmctlTimeout = 200;
    std::array<CWtSeriesRangeInfo, kRecords> RangeInfo;
    std::string Equipment = "WT500";
    int NumOfElement = 1;
    std::string UpdateRate = "0.10E+00";
    int UpdateRateSend = 1;
    std::string CrestFactor = "3";
    std::string Wiring = "P1W2";
    ElementTexts ElementModel;
    ElementTexts MeasRangeVolt;
    ElementTexts MeasRangeCurr;
    ElementTexts ScalingFlg;
    ElementTexts ScalingVtRatio;
    ElementTexts ScalingCtRatio;
    ElementTexts ScalingSFRatio;
    ElementTexts LineFilter;
    ElementTexts FreqFilter;
    ElementTexts VoltMode;
    ElementTexts CurrMode;
    ElementTexts IntegCurrMode;
    int NumOfItem = 0;
    BYTE ClearIntegrator = 0;
    BYTE StartIntegrator = 0;
    BYTE MtrEnableWT1600 = 0;
    int MtrLflt = 0;
    double MtrPmScal = 1.0;
    std::string MtrPmUnit;
    int MtrPole = 1;
    double MtrSpePran = 1.0;
    int MtrSpePuls = 1;
    int MtrSpeRang = 0;
    double MtrSpeScal = 1.0;
    int MtrSpeType = 0;
    std::string MtrSpeUnit;
    int MtrSsp = 1;
    int MtrSync = 13;
    int MtrTorqRang = 0;
    double MtrTorqScal = 1.0;
    std::string MtrTorqUnit;
    CWt1800MotorInfo Motor;
    CWt1800HarmInfo Harmonics;

    // Run time: never stored, never copied.
    std::string OptionText;
    int TmctlDeviceId = 0;
    int LastTmctlError = 0;
    int LastMeterErrorNo = 0;
    std::string LastMeterErrorText;
    std::vector<std::pair<int, float>> ItemMultipliers; // item index, factor
    int ReadMode = 0;
};
