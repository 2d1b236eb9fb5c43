#pragma once
// One typed row of the channel list checked against what an MW100 channel
// allows, by the shared column walk: hysteresis is taken, a computation
// channel's span is checked against its table row, and "OFF" clears a relay.

#include "drivers/common/ChannelRowCheck.h"

class CMw100;

class Mw100RowCheck : public ChannelRowCheck {
public:
    Mw100RowCheck(CMw100& driver, CRangeInfo& row, const std::vector<std::string>& relays);

protected:
    void ListKinds(std::vector<std::string>& kinds) override;
    void ListRanges(std::vector<std::string>& names) override;
    bool ChecksRangeLimits() const override { return true; }
    bool IsSafeUnit(const std::string& text) const override;
    bool TakesHysteresis() const override { return true; }
    Step Relay(int level, const std::string& text) override;

private:
    CMw100& m_mw100;
};
