#pragma once
// What the MELSEC and MP-series channel pages share: two alarm levels without
// relays or hysteresis, each offering the fixed kinds "off", "high" and "low"
// (the list's index is the kind).

#include "drivers/common/CDriverChannelPage.h"

class CPlcChannelPage : public CDriverChannelPage {
public:
    static constexpr int kLevels = 2;

protected:
    explicit CPlcChannelPage(const win::DialogTemplate& pageTemplate);

    void FillAlarmKinds(const CRangeInfo& record) override;
};
