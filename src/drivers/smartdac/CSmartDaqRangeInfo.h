#pragma once
// The channel record of a SMARTDAC+ unit: the base record and the unit's own
// channel settings. The logarithmic scaling kinds (4 and above) hold their
// limits and alarm values as reals instead of scaled integers.

#include "acquisition/engine/CRangeInfo.h"

#include <string>

class CSmartDaqRangeInfo : public CRangeInfo {
public:
    static constexpr int kDeviceAlarmLevels = 4;
    static constexpr int kFirstLogScale = 4;

    CSmartDaqRangeInfo();
    CSmartDaqRangeInfo(const CSmartDaqRangeInfo& other) = default;
    CSmartDaqRangeInfo& operator=(const CSmartDaqRangeInfo& other) = default;
    ~CSmartDaqRangeInfo() override;

    int SetScaleMin(double value) override;
    double GetScaleMin() const override;
    int SetScaleMax(double value) override;
    double GetScaleMax() const override;
    int SetAlarmValue(int level, double value) override;
    double GetAlarmValue(int level) const override;
    void CopyFrom(const CRangeInfo& other) override;

    virtual void Reset();
    virtual void Assign(const CSmartDaqRangeInfo& other);
    virtual bool IsEqualFull(const CSmartDaqRangeInfo& other) const;

    bool IsLogScale() const { return Scale >= kFirstLogScale; }

    int AverageNum = 0;
    int Bias = 0;
    int AlarmDoType[kDeviceAlarmLevels] = {};
    int AlarmDetect[kDeviceAlarmLevels] = {};
    double LogAlarmValue[kDeviceAlarmLevels] = {};
    int RjcType = 0;
    double RjcTemp = 0.0;
    int LowCutEnable = 0;
    double LowCutTen = 0.0;
    int LowCutOut = 0;
    int BurnOut = 0;
    double LogMin = 0.0;
    double LogMax = 0.0;
    int Filter = 0;
    std::string DOP6;
    std::string DOP7;
    std::string DOP8;
    std::string DOP9;
    int AOType = 0;
    int AOPreset = 0;
    int AORefChannelType = 0;
    std::string AORefChannel;
    int AOPresetBoot = 0;
    int AOPresetError = 0;
    int AOPresetStop = 0;

private:
    void CopyAddedFields(const CSmartDaqRangeInfo& other);
    bool AddedFieldsEqual(const CSmartDaqRangeInfo& other) const;
};
