#pragma once
// The driver of SMARTDAC+ units with the older firmware (kind 17): ordinary
// measuring channels come as 16-bit values, five expansion units at most and
// no analogue-output modules.

#include "drivers/smartdac/CSmartDaq.h"

class CSmartDaqOld : public CSmartDaq {
public:
    static constexpr int kLastUnit = 5;

    CSmartDaqOld();

    void LoadSettings() override;
    void SaveSettings() override;
    int GetChannelKind(int channel) override;
    int DecodeFifoRecords(CompactScan& scan, int recordSize) override;
    void BuildRangeTables() override;
};

// The factory of kind 17; not in the device-type table.
CV4Logger* CreateSmartDaqOldDriver();
