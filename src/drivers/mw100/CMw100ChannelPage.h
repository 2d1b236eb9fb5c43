#pragma once
// What the two MW100 channel pages share: the page's copy of the channel's
// record, its driver, the four alarm columns and the send and receive
// buttons that move the channel to and from the unit at once.

#include "drivers/mw100/CMw100RangeInfo.h"
#include "model/CChannelSetChildDialog.h"
#include "ui/controls/HColorButton.h"

#include <string>

class CMw100;
namespace win {
class CComboBox;
}

constexpr int IDC_MW100_PAGE_SEND = 2864;
constexpr int IDC_MW100_PAGE_RECEIVE = 2865;
// The alarm columns: id of level 1 + level.
constexpr int IDC_MW100_ALARM_TYPE = 2868;
constexpr int IDC_MW100_ALARM_VALUE = 2872;
constexpr int IDC_MW100_ALARM_COLOR = 2876;
constexpr int IDC_MW100_ALARM_RELAY = 2880;
constexpr int kMw100PageLevels = 4;

class CMw100ChannelPage : public CChannelSetChildDialog {
public:
    explicit CMw100ChannelPage(const win::DialogTemplate& pageTemplate);

    // Copies the driver's record of the channel and makes the window in parent.
    virtual BOOL CreateForChannel(win::CWnd* parent, CMw100* driver, int channel, int top);
    // Moves the controls into the record and hands it to the driver.
    virtual bool StoreRecord() = 0;
    void DestroyChild();

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    const CMw100RangeInfo& GetWorkRecord() const { return WorkRecord; }

protected:
    // The fixed lists, once when the window is made.
    virtual void FillLists() { FillRelayLists(); }
    // The controls from WorkRecord, after the window is made and after a receive.
    virtual void ShowRecord() = 0;
    virtual void UpdateAlarmRow(int level);
    void Send();
    void Receive();
    double NumberOf(int id) const;
    int IntegerOf(int id) const;
    win::CComboBox& Combo(int id) const;
    std::string SelectedText(int id) const;
    void FillRelayLists();
    // The kinds the driver offers for a copy of WorkRecord, in each type list.
    void FillAlarmKinds(const CMw100RangeInfo& record);
    void SelectAlarmType(int level);
    int SelectedAlarmType(int level) const;
    // The first relay entry beginning with the text; "なし" when the text is
    // empty or none does.
    void SelectRelay(int level, const std::string& relay);
    // The selected relay's text, empty for "なし" or no selection.
    std::string SelectedRelay(int level) const;
    void ChooseColor(int level);
    // A number limited to what fits 32 bits at the decimals.
    static double FittingValue(double value, int decimals);
    // A unit text without what would break the unit's command line.
    static std::string CleanUnit(const std::string& text);

    HColorButton ColorButtons[kMw100PageLevels];

    CMw100RangeInfo WorkRecord;
    CMw100* Driver = nullptr;

private:
    void ShowFailure(const char* format, int code, const std::string& text);
};
