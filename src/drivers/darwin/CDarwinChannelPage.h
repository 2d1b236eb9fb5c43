#pragma once
// What the DARWIN channel pages share: the page's copy of the channel's
// record, its driver, the four alarm columns, the relay names of this unit
// and the send and receive buttons that move the channel to and from the
// unit at once.

#include "drivers/darwin/CDarwinRangeInfo.h"
#include "model/CChannelSetChildDialog.h"
#include "ui/controls/HColorButton.h"

#include <string>

class CDarwin;
namespace win {
class CComboBox;
}

constexpr int IDC_DARWIN_PAGE_SEND = 2864;
constexpr int IDC_DARWIN_PAGE_RECEIVE = 2865;
// The alarm columns: id of level 1 + level.
constexpr int IDC_DARWIN_ALARM_TYPE = 2868;
constexpr int IDC_DARWIN_ALARM_VALUE = 2872;
constexpr int IDC_DARWIN_ALARM_COLOR = 2876;
constexpr int IDC_DARWIN_ALARM_RELAY = 2880;
constexpr int kDarwinPageLevels = 4;
// The mode, range limits and scaling of the input and AC pages.
constexpr int IDC_DARWIN_MODE = 2841;
constexpr int IDC_DARWIN_RANGE_MAX = 2843;
constexpr int IDC_DARWIN_RANGE_MIN = 2844;
constexpr int IDC_DARWIN_SCALE = 2845;
constexpr int IDC_DARWIN_SCALE_MAX = 2846;
constexpr int IDC_DARWIN_SCALE_MIN = 2847;
constexpr int IDC_DARWIN_DECIMALS = 2848;
constexpr int IDC_DARWIN_UNIT = 2849;

class CDarwinChannelPage : public CChannelSetChildDialog {
public:
    // Copies the driver's record of the channel and makes the window in parent.
    virtual BOOL CreateForChannel(win::CWnd* parent, CDarwin* driver, int channel, int top);
    // The controls into the record and the record to the driver; false only
    // when the data exchange fails.
    virtual bool StoreSettings() = 0;
    void DestroyChild();

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    const CDarwinRangeInfo& GetWorkInfo() const { return WorkInfo; }

protected:
    // filterRelays: names longer than three characters carry the unit's entry
    // number in front, and only this unit's are offered.
    CDarwinChannelPage(const win::DialogTemplate& pageTemplate, bool filterRelays);

    // The page's fixed lists, once when the window is made.
    virtual void FillLists() { }
    // The controls from WorkInfo, after the window is made and after a receive.
    virtual void LoadControls() = 0;
    // The alarm value of a level pulled into its bounds when it loses the focus.
    virtual void ClampAlarmValue(int level) = 0;
    virtual void UpdateAlarmLevelState(int level);
    void Send();
    void Receive();

    // Read as the standard conversions read text: 0 when it begins with no number.
    double NumberOf(int id) const;
    int IntegerOf(int id) const;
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
    win::CComboBox& Combo(int id) const;
    std::string SelectedText(int id) const;
    // The first entry beginning with the text, case aside; else the first entry.
    void SelectByText(int id, const std::string& text);
    // The kinds the driver offers for a copy of WorkInfo with this difference flag.
    void FillAlarmTypeLists(int deltaFlag);
    void SelectAlarmTypes();
    void ResetAlarmTypes();
    int SelectedAlarmType(int level) const;
    void SelectRelay(int level, const std::string& relay);
    // The whole text of the selected relay, empty for "なし" or no selection.
    std::string SelectedRelay(int level) const;
    // The alarm values, colours and relays of WorkInfo, and back.
    void ShowAlarmLevels();
    void StoreAlarmLevels(bool lastThreeOfRelay);
    void UpdateAlarmStates(bool typesEnabled);
    void ChooseAlarmColor(int level);
    // A unit text without what would break the unit's command line.
    static std::string CleanUnit(const std::string& text);

    HColorButton ColorButtons[kDarwinPageLevels];
    CDarwinRangeInfo WorkInfo;
    CDarwin* Driver = nullptr;
    int RelayNameLength = 3;

private:
    void FillRelayLists();
    void ShowFailure(const char* format, int code, const std::string& text);

    bool m_filterRelays;
};
