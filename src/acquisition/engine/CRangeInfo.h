#pragma once
// The setting record of one channel of one instrument. Every driver family
// derives its own record from it; limits and alarm values are integers scaled
// by a number of decimals, and the record converts them to and from reals.

#include "win/kernel/WinTypes.h"

#include <string>

class CRangeInfo {
public:
    static constexpr int kAlarmLevels = 8;
    static constexpr COLORREF kDefaultAlarmColor = 255;

    CRangeInfo();
    CRangeInfo(const CRangeInfo& other) = default;
    CRangeInfo& operator=(const CRangeInfo& other) = default;
    virtual ~CRangeInfo();

    virtual int SetRangeMin(double value);
    virtual double GetRangeMin() const;
    virtual int SetRangeMax(double value);
    virtual double GetRangeMax() const;
    virtual int SetScaleMin(double value);
    virtual double GetScaleMin() const;
    virtual int SetScaleMax(double value);
    virtual double GetScaleMax() const;
    virtual int SetAlarmValue(int level, double value);
    virtual double GetAlarmValue(int level) const;
    virtual int SetAlarmHysteresis(int level, double value);
    virtual double GetAlarmHysteresis(int level) const;
    virtual int GetEffectiveDecimals() const;
    virtual void SetRangeDecimals(int decimals);
    virtual int GetRangeDecimals() const;
    virtual void SetScaleDecimals(int decimals);
    virtual int GetScaleDecimals() const;
    virtual std::string GetTitle() const;
    virtual void SetTitle(const std::string& title);
    virtual std::string GetTagNo() const;
    virtual void SetTagNo(const std::string& tagNo);
    virtual void CopyFrom(const CRangeInfo& other);
    // Equal settings; the channel number, title and tag number take no part.
    virtual bool IsEqual(const CRangeInfo& other) const;

    // Fields, named by their instrument-file keys.
    int LoggerType = 0;
    int LoggerChannel = 1;
    int ModuleType = 0;
    int Kind = 0;
    std::string Mode = "VOLT";
    std::string Range = "2V";
    int RangeMin = -20000;
    int RangeMax = 20000;
    int RangeFlp = 4;
    int Scale = 0;
    int ScaleMin = 0;
    int ScaleMax = 0;
    int ScalePoint = 0;
    std::string Unit;
    int AlarmType[kAlarmLevels] = {};
    int AlarmValue[kAlarmLevels] = {};
    int AlarmHist[kAlarmLevels] = {};
    std::string AlarmRelayNo[kAlarmLevels];
    COLORREF AlarmColor[kAlarmLevels];
    int DeltaFlag = 0;
    int DeltaChannel = 0;
    int Option = 0; // a third delta setting, kept in no instrument file
    std::string Title;
    std::string TagNo;

private:
    // The decimals by which alarm values and hystereses are scaled, unclamped.
    int AlarmDecimals() const { return Scale != 0 ? ScalePoint : RangeFlp; }
    static bool IsLevel(int level) { return level >= 0 && level < kAlarmLevels; }
};
