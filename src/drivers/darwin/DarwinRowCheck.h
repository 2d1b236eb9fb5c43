#pragma once
// One typed row of the channel list checked against what a DARWIN channel
// allows, by the shared column walk: texts are compared exactly and a range
// limit is compared as the record stores it.

#include "drivers/common/ChannelRowCheck.h"

class CDarwin;

class DarwinRowCheck : public ChannelRowCheck {
public:
    DarwinRowCheck(CDarwin& driver, CRangeInfo& row, const std::vector<std::string>& relays);

protected:
    void ListKinds(std::vector<std::string>& kinds) override;
    void ListRanges(std::vector<std::string>& names) override;
    bool IgnoresCase() const override { return false; }
    bool IsWithinLimits(double value, double lower, double upper) const override;
    const char* AlarmValueMessage() const override;

private:
    CDarwin& m_darwin;
};
