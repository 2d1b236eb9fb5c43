#pragma once
// One typed row of the channel list checked against what an MX100 channel
// allows, by the shared column walk: hysteresis is taken, every span is
// checked against the range table, the unit is taken as typed, and a row left
// SKIP goes on through its cells.

#include "drivers/common/ChannelRowCheck.h"

class CMx100;

class Mx100RowCheck : public ChannelRowCheck {
public:
    Mx100RowCheck(CMx100& driver, CRangeInfo& row, const std::vector<std::string>& relays);

protected:
    void ListKinds(std::vector<std::string>& kinds) override;
    void ListRanges(std::vector<std::string>& names) override;
    bool EndsAtKeptSkip() const override { return false; }
    Step Range(const std::string& text) override;
    bool ChecksRangeLimits() const override { return true; }
    bool IsWithinLimits(double value, double lower, double upper) const override;
    bool IsSafeUnit(const std::string&) const override { return true; }
    bool TakesHysteresis() const override { return true; }
    Step Relay(int level, const std::string& text) override;
    const char* AlarmValueMessage() const override;
    std::string KeptValueText(double) const override { return std::string(); }
};
