#pragma once
// The channel record of a WT meter: one numeric item (function, element,
// harmonic order) with its unit prefix, range limits and alarm values held as
// reals. The base record's scaled integers are kept and stored but not used
// by the range operations.

#include "acquisition/engine/CRangeInfo.h"

#include <string>

class CWtSeriesRangeInfo : public CRangeInfo {
public:
    static constexpr int kWtAlarmLevels = 4;

    CWtSeriesRangeInfo();
    CWtSeriesRangeInfo(const CWtSeriesRangeInfo& other) = default;
    CWtSeriesRangeInfo& operator=(const CWtSeriesRangeInfo& other) = default;

    int SetRangeMin(double value) override;
    double GetRangeMin() const override;
    int SetRangeMax(double value) override;
    double GetRangeMax() const override;
    // The scale limits are the range limits.
    int SetScaleMin(double value) override;
    double GetScaleMin() const override;
    int SetScaleMax(double value) override;
    double GetScaleMax() const override;
    // Levels 0 to 3; another level reads 0 and stores nothing.
    int SetAlarmValue(int level, double value) override;
    double GetAlarmValue(int level) const override;
    int SetAlarmHysteresis(int level, double value) override;
    double GetAlarmHysteresis(int level) const override;
    int GetEffectiveDecimals() const override;
    void SetRangeDecimals(int decimals) override;
    int GetRangeDecimals() const override;
    void SetScaleDecimals(int decimals) override;
    int GetScaleDecimals() const override;
    // The base part, then the WT fields when the other is a WT record.
    void CopyFrom(const CRangeInfo& other) override;
    void Assign(const CWtSeriesRangeInfo& other);

    // The item text the channel lists show: the function's text, then ":" and
    // the element, then ":" and the order, each when given; "None" stays bare.
    void SetItemName(const std::string& text, const std::string& element = std::string(),
        const std::string& order = std::string());

    std::string Function = "NONE";
    std::string Element;
    std::string Order;
    std::string UnitPrefix;
    double WtRangeMax = 100.0;
    double WtRangeMin = -100.0;
    double WtAlarmVal[kWtAlarmLevels] = {};
    double WtAlarmHis[kWtAlarmLevels] = {};

private:
    static bool IsWtLevel(int level) { return level >= 0 && level < kWtAlarmLevels; }
    void CopyWtFields(const CWtSeriesRangeInfo& other);
};
