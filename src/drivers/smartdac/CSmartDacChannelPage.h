#pragma once
// What the four SMARTDAC+ channel pages share: the page's copy of the
// channel's record, its driver, and the send and receive buttons that move
// the channel to and from the unit at once.

#include "drivers/smartdac/CSmartDaqRangeInfo.h"
#include "model/CChannelSetChildDialog.h"
#include "ui/controls/HColorButton.h"

#include <initializer_list>
#include <string>
#include <vector>

class CSmartDaq;
namespace win {
class CComboBox;
}

constexpr int IDC_SMARTDAQ_PAGE_SEND = 2864;
constexpr int IDC_SMARTDAQ_PAGE_RECEIVE = 2865;
// The four alarm columns of the range and math pages: id of level 1 + level.
constexpr int IDC_SMARTDAQ_ALARM_TYPE = 2868;
constexpr int IDC_SMARTDAQ_ALARM_VALUE = 2872;
constexpr int IDC_SMARTDAQ_ALARM_COLOR = 2876;
constexpr int IDC_SMARTDAQ_ALARM_RELAY = 2880;
constexpr int IDC_SMARTDAQ_ALARM_HYSTERESIS = 2884;
constexpr int kSmartDacPageLevels = 4;

class CSmartDacChannelPage : public CChannelSetChildDialog {
public:
    // withAlarms: the page has the alarm columns.
    CSmartDacChannelPage(const win::DialogTemplate& pageTemplate, bool withAlarms);

    // Copies the driver's record of the channel and makes the window in parent.
    virtual BOOL CreateForChannel(win::CWnd* parent, CSmartDaq* driver, int channel, int top);
    // Moves the controls into the record and hands it to the driver.
    virtual bool StoreSettings() = 0;
    void DestroyChild();

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    const CSmartDaqRangeInfo& GetWorkRecord() const { return WorkRecord; }

protected:
    // The fixed lists, once when the window is made.
    virtual void FillLists() { }
    // The controls from WorkRecord, after the window is made and after a receive.
    virtual void LoadControls() = 0;
    // What a receive shows once the record is back.
    virtual void ReloadAfterReceive() { LoadControls(); }
    // The range and math pages exchange the channel's name and tag with the host.
    virtual bool ExchangesTitle() const { return false; }
    void Send();
    void Receive();
    // Reset of WorkRecord that keeps what the page does not show: the pulse
    // filter, the alarm output kinds and detection, and the analogue-output
    // fields unless the page shows them.
    void ResetKeepingHidden(bool keepOutputFields);
    // The control's text as a number or an integer (0 when it is not one).
    double NumberOf(int id) const;
    int IntegerOf(int id) const;
    win::CComboBox& Combo(int id) const;
    std::string SelectedText(int id) const;
    // Fills the list and selects the entry equal to the text, else the first.
    void FillAndSelect(int id, std::initializer_list<const char*> texts, const std::string& selected);
    // Alarm columns: "なし" and the program's relay names; the alarm kinds the
    // driver offers for WorkRecord; a level's controls enabled by its kind.
    void FillRelayLists();
    void FillAlarmTypes();
    void SelectAlarmType(int level);
    int SelectedAlarmType(int level) const;
    // The relay list selects the entry equal to the text, "なし" when none is.
    void SelectRelay(int level, const std::string& relay);
    void UpdateLevelState(int level, bool withHysteresis);
    void ChooseColor(int level);
    std::vector<std::string> RelayNames() const;
    // A unit text without what would break the unit's command line.
    static std::string CleanUnit(const std::string& text);

    HColorButton ColorButtons[kSmartDacPageLevels];

    CSmartDaqRangeInfo WorkRecord;
    CSmartDaq* Driver = nullptr;

private:
    bool m_withAlarms = false;
    std::string FetchHostText(UINT message);
    void ShowFailure(const char* format, int code, const std::string& text);
};
