#pragma once
// What the two DX channel pages share: the page's copy of the channel's
// record and the driver that made the page.

#include "drivers/common/CDriverChannelPage.h"
#include "drivers/dx_plc/CDXSeriesRangeInfo.h"

class CDXSeries;

class CDXSeriesChannelPage : public CDriverChannelPage {
public:
    // Copies the driver's record of the channel and makes the window in parent.
    BOOL CreateForChannel(win::CWnd* parent, CDXSeries* driver, int channel, int top);
    // The controls into the record and the record to the driver; false only
    // when the data exchange fails.
    virtual bool StoreSettings() = 0;

    const CDXSeriesRangeInfo& GetWorkInfo() const { return WorkInfo; }

protected:
    explicit CDXSeriesChannelPage(const win::DialogTemplate& pageTemplate);

    CRangeInfo& Record() override { return WorkInfo; }
    const CRangeInfo& Record() const override { return WorkInfo; }
    bool StorePage() override { return StoreSettings(); }
    // The four levels from WorkInfo with the alarm kinds of its own difference flag.
    void ShowAlarmLevels();

    CDXSeriesRangeInfo WorkInfo;
    CDXSeries* Driver = nullptr;
};
