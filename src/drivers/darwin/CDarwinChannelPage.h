#pragma once
// The DARWIN family's layer of a channel page: the page's copy of the
// channel's record and its driver, the relay names of this unit, and the
// limit, scaling and alarm clamps its input and AC pages share.

#include "drivers/common/CDriverChannelPage.h"
#include "drivers/common/ChannelPageLayout.h"
#include "drivers/darwin/CDarwinRangeInfo.h"

#include <string>
#include <vector>

class CDarwin;

constexpr int IDC_DARWIN_PAGE_SEND = IDC_CHANNEL_PAGE_SEND;
constexpr int IDC_DARWIN_PAGE_RECEIVE = IDC_CHANNEL_PAGE_RECEIVE;
constexpr int IDC_DARWIN_ALARM_TYPE = IDC_CHANNEL_ALARM_TYPE;
constexpr int IDC_DARWIN_ALARM_VALUE = IDC_CHANNEL_ALARM_VALUE;
constexpr int IDC_DARWIN_ALARM_COLOR = IDC_CHANNEL_ALARM_COLOR;
constexpr int IDC_DARWIN_ALARM_RELAY = IDC_CHANNEL_ALARM_RELAY;
constexpr int kDarwinPageLevels = kChannelPageLevels;
// The mode, range limits and scaling of the input and AC pages.
constexpr int IDC_DARWIN_MODE = IDC_INPUT_MODE;
constexpr int IDC_DARWIN_RANGE_MAX = IDC_INPUT_RANGE_MAX;
constexpr int IDC_DARWIN_RANGE_MIN = IDC_INPUT_RANGE_MIN;
constexpr int IDC_DARWIN_SCALE = IDC_INPUT_SCALE;
constexpr int IDC_DARWIN_SCALE_MAX = IDC_INPUT_SCALE_MAX;
constexpr int IDC_DARWIN_SCALE_MIN = IDC_INPUT_SCALE_MIN;
constexpr int IDC_DARWIN_DECIMALS = IDC_INPUT_DECIMALS;
constexpr int IDC_DARWIN_UNIT = IDC_INPUT_UNIT;

class CDarwinChannelPage : public CDriverChannelPage {
public:
    // Copies the driver's record of the channel and makes the window in parent.
    virtual BOOL CreateForChannel(win::CWnd* parent, CDarwin* driver, int channel, int top);
    // The controls into the record and the record to the driver; false only
    // when the data exchange fails.
    virtual bool StoreSettings() = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // filterRelays: names longer than three characters carry the unit's entry
    // number in front, and only this unit's are offered.
    CDarwinChannelPage(const win::DialogTemplate& pageTemplate, bool filterRelays);

    void FillLists() override;
    std::vector<std::string> RelayNames() const override;
    // The alarm value of a level pulled into its bounds when it loses the focus.
    virtual void ClampAlarmValue(int level) = 0;

    // A negative count of decimals writes as printf does without a precision.
    void SetNumber(int id, double value, int decimals);
    // A count of decimals in the edit held to -1 ... 4, below -1 read as a slip for 0.
    int ClampDecimalsIn(int id);
    // A scale limit held to ±30000 at the scale decimals.
    void ClampScaleLimit(int id);
    bool IsChecked(int id) const;
    // The scaling group from WorkInfo, and back: without scaling the unit is
    // the range's and the scale the raw ±30000 at the range decimals.
    void ShowScaling();
    void StoreScaling(int rangeDecimals, const std::string& rangeUnit);
    // The range limits of the edits into WorkInfo at the decimals.
    void StoreRangeLimits(int decimals);
    // A number of the edit held to the bounds and written at the decimals.
    void ClampNumber(int id, double lower, double upper, int decimals);
    // The table limits of what the page has selected (input and AC pages).
    virtual void GetSelectedLimits(double& lower, double& upper, int& decimals);
    // The selected table limits into the range edits.
    void ShowSelectedLimits();
    // The record's own range limits, or the table's when it has none, into the
    // range edits; true when the record had its own.
    bool ShowRangeLimits(double lower, double upper, int decimals);
    // The range limits, decimals, scale limits and unit when they lose the
    // focus; false for another control.
    bool OnLimitFocusLoss(int id);
    // What the driver bounds an alarm by: the mode selected, the range, the
    // table limits and the scaling shown.
    CDarwinRangeInfo ShownRecord(const std::string& range);
    void ClampAlarmToDriverBounds(int level, const CDarwinRangeInfo& shown);
    // The first entry beginning with the text, case aside; else the first entry.
    void SelectByText(int id, const std::string& text);
    // The kinds the driver offers for a copy of WorkInfo with this difference flag.
    void FillAlarmTypeLists(int deltaFlag);
    void ResetAlarmTypes();
    // The alarm values, colours and relays of WorkInfo, and back.
    void ShowAlarmLevels();
    void StoreAlarmLevels(bool lastThreeOfRelay);
    void UpdateAlarmStates(bool typesEnabled);

    CDarwinRangeInfo WorkInfo;
    CDarwin* Driver = nullptr;
    int RelayNameLength = 3;

private:
    CRangeInfo& Record() final { return WorkInfo; }
    const CRangeInfo& Record() const final { return WorkInfo; }
    bool StorePage() final { return StoreSettings(); }
    bool RelaysByUnit() const;
    void SelectUnitRelay(int level, const std::string& relay);

    bool m_filterRelays;
};
