#pragma once
// The channel page of a WT channel: the measured item (function, element,
// order, unit prefix), the display range, four alarm levels, and sending or
// reading the channel's item at once.

#include "drivers/wt/CWtSeriesRangeInfo.h"
#include "model/CChannelSetChildDialog.h"
#include "ui/controls/HColorButton.h"

#include <string>
#include <vector>

class CWtSeries;
namespace win {
class CComboBox;
}

constexpr UINT IDD_WT_RANGE_PAGE = 722;
constexpr int IDC_WT_PAGE_FUNCTION = 3800;
constexpr int IDC_WT_PAGE_ELEMENT = 3801;
constexpr int IDC_WT_PAGE_ORDER = 3802;
constexpr int IDC_WT_PAGE_PREFIX = 3803;
constexpr int IDC_WT_PAGE_MAX = 2846;
constexpr int IDC_WT_PAGE_MIN = 2847;
constexpr int IDC_WT_PAGE_DECIMALS = 2848;
constexpr int IDC_WT_PAGE_UNIT = 2849;
constexpr int IDC_WT_PAGE_SEND = 2864;
constexpr int IDC_WT_PAGE_RECEIVE = 2865;
// The four alarm columns: id of level 1 + level.
constexpr int IDC_WT_ALARM_TYPE = 2868;
constexpr int IDC_WT_ALARM_VALUE = 2872;
constexpr int IDC_WT_ALARM_COLOR = 2876;
constexpr int IDC_WT_ALARM_RELAY = 2880;
constexpr int kWtPageLevels = CWtSeriesRangeInfo::kWtAlarmLevels;

class CWtSeriesRangeSetDlg : public CChannelSetChildDialog {
public:
    CWtSeriesRangeSetDlg();

    // The one page of the program, made without a window at first use.
    static CWtSeriesRangeSetDlg& Instance();

    // Copies the driver's record of the channel and makes the window in parent;
    // FALSE when the channel has no record.
    BOOL CreateForChannel(win::CWnd* parent, CWtSeries* driver, int channel, int top);
    // Moves the controls into the record and hands it to the driver.
    BOOL StoreSettings();
    BOOL DestroyChild();

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    const CWtSeriesRangeInfo& GetWorkRecord() const { return m_record; }

private:
    void FillLists();
    void FillList(int id, const std::vector<std::string>& texts);
    void FillAlarmTypes();
    void ShowAlarmRow(int level);
    void ShowRecord();
    void UpdateEnables();
    void UpdateAlarmRow(int level);
    void OnSelchangeFunction();
    void OnAlarmColor(int level);
    void OnSend();
    void OnReceive();
    // The edit rewritten with as many decimals as the decimals edit asks.
    void Reformat(int id);
    void ReformatAll();
    void ShowConnectionFailure();
    bool CopyDriverRecord(int channel);

    win::CComboBox& Combo(int id) const;
    std::string SelectedText(int id) const;
    int SelectedAlarmType(int level) const;
    double NumberOf(int id) const;
    int DecimalsOfEdit() const;
    bool IsFixedItemModel() const;

    HColorButton m_colors[kWtPageLevels];
    CWtSeriesRangeInfo m_record;
    CWtSeries* m_driver = nullptr;
};
