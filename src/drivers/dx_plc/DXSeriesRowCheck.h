#pragma once
// One typed row of the channel list checked against what a DX channel
// allows, by the shared column walk.

#include "drivers/common/ChannelRowCheck.h"

class CDXSeries;

class DXSeriesRowCheck : public ChannelRowCheck {
public:
    DXSeriesRowCheck(CDXSeries& driver, CRangeInfo& row, const std::vector<std::string>& relays);

protected:
    void ListKinds(std::vector<std::string>& kinds) override;
    void ListRanges(std::vector<std::string>& names) override;

private:
    CDXSeries& m_dx;
};
