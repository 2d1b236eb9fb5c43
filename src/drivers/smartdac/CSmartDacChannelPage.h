#pragma once
// What the four SMARTDAC+ channel pages share: the page's copy of the
// channel's record, its driver, the reset that keeps what a page does not
// show, and the range and math pages' exchange of name and tag with the host.

#include "drivers/common/CDriverChannelPage.h"
#include "drivers/smartdac/CSmartDaqRangeInfo.h"

#include <string>

class CSmartDaq;

constexpr int IDC_SMARTDAQ_PAGE_SEND = IDC_CHANNEL_PAGE_SEND;
constexpr int IDC_SMARTDAQ_PAGE_RECEIVE = IDC_CHANNEL_PAGE_RECEIVE;
constexpr int IDC_SMARTDAQ_ALARM_TYPE = IDC_CHANNEL_ALARM_TYPE;
constexpr int IDC_SMARTDAQ_ALARM_VALUE = IDC_CHANNEL_ALARM_VALUE;
constexpr int IDC_SMARTDAQ_ALARM_COLOR = IDC_CHANNEL_ALARM_COLOR;
constexpr int IDC_SMARTDAQ_ALARM_RELAY = IDC_CHANNEL_ALARM_RELAY;
constexpr int IDC_SMARTDAQ_ALARM_HYSTERESIS = IDC_CHANNEL_ALARM_HYSTERESIS;
constexpr int kSmartDacPageLevels = kChannelPageLevels;

class CSmartDacChannelPage : public CDriverChannelPage {
public:
    // withAlarms: the page has the alarm columns, with a hysteresis row when withHysteresis.
    CSmartDacChannelPage(const win::DialogTemplate& pageTemplate, bool withAlarms, bool withHysteresis = false);

    // Copies the driver's record of the channel and makes the window in parent.
    virtual BOOL CreateForChannel(win::CWnd* parent, CSmartDaq* driver, int channel, int top);
    // Moves the controls into the record and hands it to the driver.
    virtual bool StoreSettings() = 0;

    const CSmartDaqRangeInfo& GetWorkRecord() const { return WorkRecord; }

protected:
    // The controls from WorkRecord, after the window is made and after a receive.
    virtual void LoadControls() = 0;
    // What a receive shows once the record is back.
    virtual void ReloadAfterReceive() { LoadControls(); }
    // The range and math pages exchange the channel's name and tag with the host.
    virtual bool ExchangesTitle() const { return false; }
    // Reset of WorkRecord that keeps what the page does not show: the pulse
    // filter, the alarm output kinds and detection, and the analogue-output
    // fields unless the page shows them.
    void ResetKeepingHidden(bool keepOutputFields);

    CSmartDaqRangeInfo WorkRecord;
    CSmartDaq* Driver = nullptr;

private:
    CRangeInfo& Record() final { return WorkRecord; }
    const CRangeInfo& Record() const final { return WorkRecord; }
    void ShowPage() final { LoadControls(); }
    void ShowReceived() final { ReloadAfterReceive(); }
    bool StorePage() final { return StoreSettings(); }
    void BeforeSend() final;
    void AfterReceive() final;
    std::string FetchHostText(UINT message);
};
