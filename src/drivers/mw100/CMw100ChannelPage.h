#pragma once
// What the two MW100 channel pages share: the page's copy of the channel's
// record and its driver.

#include "drivers/common/CDriverChannelPage.h"
#include "drivers/mw100/CMw100RangeInfo.h"

class CMw100;

constexpr int IDC_MW100_PAGE_SEND = IDC_CHANNEL_PAGE_SEND;
constexpr int IDC_MW100_PAGE_RECEIVE = IDC_CHANNEL_PAGE_RECEIVE;
constexpr int IDC_MW100_ALARM_TYPE = IDC_CHANNEL_ALARM_TYPE;
constexpr int IDC_MW100_ALARM_VALUE = IDC_CHANNEL_ALARM_VALUE;
constexpr int IDC_MW100_ALARM_COLOR = IDC_CHANNEL_ALARM_COLOR;
constexpr int IDC_MW100_ALARM_RELAY = IDC_CHANNEL_ALARM_RELAY;
constexpr int kMw100PageLevels = kChannelPageLevels;

class CMw100ChannelPage : public CDriverChannelPage {
public:
    CMw100ChannelPage(const win::DialogTemplate& pageTemplate, bool withHysteresis);

    // Copies the driver's record of the channel and makes the window in parent.
    virtual BOOL CreateForChannel(win::CWnd* parent, CMw100* driver, int channel, int top);
    // Moves the controls into the record and hands it to the driver.
    virtual bool StoreRecord() = 0;

    const CMw100RangeInfo& GetWorkRecord() const { return WorkRecord; }

protected:
    void FillLists() override { FillRelayLists(); }
    // The controls from WorkRecord, after the window is made and after a receive.
    virtual void ShowRecord() = 0;

    CMw100RangeInfo WorkRecord;
    CMw100* Driver = nullptr;

private:
    CRangeInfo& Record() final { return WorkRecord; }
    const CRangeInfo& Record() const final { return WorkRecord; }
    void ShowPage() final { ShowRecord(); }
    bool StorePage() final { return StoreRecord(); }
};
