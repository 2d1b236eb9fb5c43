#pragma once
// One typed row of the channel list checked against what a SMARTDAC+ channel
// allows, by the shared column walk: computation and communication channels
// take their spans unchecked, the scaling has seven kinds and the alarm eight,
// an unknown alarm kind turns the alarm off, and a logarithmic scale keeps its
// limits and alarm values as typed.

#include "drivers/common/ChannelRowCheck.h"

class CSmartDaq;

class SmartDacRowCheck : public ChannelRowCheck {
public:
    SmartDacRowCheck(CSmartDaq& driver, CRangeInfo& row, const std::vector<std::string>& relays);

protected:
    void ListKinds(std::vector<std::string>& kinds) override;
    void ListRanges(std::vector<std::string>& names) override;
    std::vector<std::string> OwnKinds() const override { return { "MATH", "COM" }; }
    const char* SkipKind() const override { return "Skip"; }
    bool ChecksRangeLimits() const override;
    bool IsWithinLimits(double value, double lower, double upper) const override;
    Step Scaling(const std::string& text) override;
    bool UsesRangeUnit() const override;
    Step AlarmKind(int level, const std::string& text) override;
    bool TakesScaleLimits() const override;
    bool InfersScaleDecimals() const override;
    int ScaleDecimalsOf(const std::string& low, const std::string& high) const override;
    bool ChecksDecimals() const override;

private:
    CSmartDaq& m_smartDac;
};
