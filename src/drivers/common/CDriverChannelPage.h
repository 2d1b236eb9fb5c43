#pragma once
// What the channel pages of every driver family share: the page made for one
// channel of its driver, the send and receive buttons that move the channel
// to and from the unit at once, and the four alarm columns. The family's
// page owns the record it edits and gives it through Record().

#include "model/CChannelSetChildDialog.h"
#include "ui/controls/HColorButton.h"

#include <initializer_list>
#include <string>
#include <vector>

class CRangeInfo;
class CV4Logger;
namespace win {
class CComboBox;
}

constexpr int IDC_CHANNEL_PAGE_SEND = 2864;
constexpr int IDC_CHANNEL_PAGE_RECEIVE = 2865;
// The alarm columns: id of level 1 + level.
constexpr int IDC_CHANNEL_ALARM_TYPE = 2868;
constexpr int IDC_CHANNEL_ALARM_VALUE = 2872;
constexpr int IDC_CHANNEL_ALARM_COLOR = 2876;
constexpr int IDC_CHANNEL_ALARM_RELAY = 2880;
constexpr int IDC_CHANNEL_ALARM_HYSTERESIS = 2884;
constexpr int kChannelPageLevels = 4;

// How a family's page differs from the others.
struct ChannelPageForm {
    // The error box when the line does not open.
    const char* NoConnection = "";
    // The page has the alarm columns, with a hysteresis row or without.
    bool Alarms = true;
    bool Hysteresis = false;
    // The alarm levels shown (at most kChannelPageLevels), and whether each
    // has an output relay list.
    int Levels = kChannelPageLevels;
    bool Relays = true;
    // A relay text selects the first entry beginning with it rather than the equal one.
    bool RelayByPrefix = false;
    // What a unit text loses before it goes into the unit's commands.
    const char* UnitDrops = "\r\n;";
};

class CDriverChannelPage : public CChannelSetChildDialog {
public:
    CDriverChannelPage(const win::DialogTemplate& pageTemplate, const ChannelPageForm& form);

    void DestroyChild();

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // Copies the driver's record of the channel into Record() and makes the window in parent.
    BOOL CreateForDriver(win::CWnd* parent, CV4Logger* driver, int channel, int top);

    virtual CRangeInfo& Record() = 0;
    virtual const CRangeInfo& Record() const = 0;
    // The fixed lists, once when the window is made.
    virtual void FillLists() { }
    // The controls from Record(): after the window is made and after a receive.
    virtual void ShowPage() = 0;
    // The controls into Record() and the record to the driver; false stops a send.
    virtual bool StorePage() = 0;
    // The controls from Record() after a receive.
    virtual void ShowReceived() { ShowPage(); }
    // A send once the line is open, before the record goes to the driver.
    virtual void BeforeSend() { }
    // The driver's record of the channel to the unit; false when it failed.
    virtual bool SendChannel();
    // A receive that succeeded, after the page was shown again.
    virtual void AfterReceive() { }
    // The level's value, colour, relay and hysteresis enabled by its kind.
    virtual void UpdateAlarmRow(int level);

    void Send();
    void Receive();

    // The control's text as a number or an integer (0 when it is not one).
    double NumberOf(int id) const;
    int IntegerOf(int id) const;
    win::CComboBox& Combo(int id) const;
    std::string SelectedText(int id) const;
    // Fills the list and selects the entry equal to the text, else the first.
    void FillAndSelect(int id, std::initializer_list<const char*> texts, const std::string& selected);

    // The relay names a page offers: the program's, unless a family offers fewer.
    virtual std::vector<std::string> RelayNames() const;
    // "なし" and the page's relay names in each relay list.
    void FillRelayLists();
    // The kinds the driver offers for the record, in each type list; a
    // family whose page offers fixed kinds fills its own.
    virtual void FillAlarmKinds(const CRangeInfo& record);
    void SelectAlarmType(int level);
    int SelectedAlarmType(int level) const;
    // "なし" when the text is empty or no entry matches it.
    void SelectRelay(int level, const std::string& relay);
    // The selected relay's text, empty for "なし" or no selection.
    std::string SelectedRelay(int level) const;
    void ChooseColor(int level);
    // Levels without hysteresis shown from and stored into Record().
    void ShowAlarmColumns();
    void StoreAlarmColumns();

    CV4Logger& PageDriver() const { return *m_driver; }
    const char* NoConnectionText() const { return m_form.NoConnection; }
    std::string CleanUnit(const std::string& text) const;
    // A number limited to what fits 32 bits at the decimals.
    static double FittingValue(double value, int decimals);

    HColorButton ColorButtons[kChannelPageLevels];

private:
    void ShowFailure(const char* format, int code, const std::string& text);

    ChannelPageForm m_form;
    CV4Logger* m_driver = nullptr;
};
