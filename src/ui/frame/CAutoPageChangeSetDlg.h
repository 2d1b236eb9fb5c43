#pragma once
// The automatic page change settings of a measurement condition: a range of
// pages shown in turn for a display time each, and three alarm rules, each a
// range of monitored channels with the page shown when one of them goes into
// alarm. The dialog edits a copy of the settings; after OK the caller stores
// the copy.

#include "model/CConditionInfo.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <array>

class CConditionInfoAll;

constexpr UINT IDD_AUTO_PAGE_CHANGE_SET = 681;
constexpr int IDC_APC_AUTO_ENABLE = 3250;
constexpr int IDC_APC_FIRST_PAGE = 3251;
constexpr int IDC_APC_END_PAGE = 3252;
constexpr int IDC_APC_DISP_TIME = 3253;
constexpr int IDC_APC_ALARM_ENABLE = 3254;
// Rule n (counted from 0): its first channel, last channel and page are
// these ids + 3 * n, its box the rule box id + n.
constexpr int IDC_APC_RULE_FIRST_CHANNEL = 3255;
constexpr int IDC_APC_RULE_END_CHANNEL = 3256;
constexpr int IDC_APC_RULE_PAGE = 3257;
constexpr int IDC_APC_RULE_ENABLE = 3269;

class CAutoPageChangeSetDlg : public win::CDialog {
public:
    static constexpr int kRules = 3;

    // The condition's channels fill the channel lists; it may be null.
    CAutoPageChangeSetDlg(
        const CConditionInfoAll* condition, const AUTO_PAGE_CHANGE& settings, win::CWnd* parent = nullptr);

    // The edited copy; only OK changes it.
    const AUTO_PAGE_CHANGE& GetSettings() const { return m_settings; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The time lists follow their box, each rule's lists follow the rule's box.
    virtual void ApplyEnabling();

private:
    void FillPageLists();
    void FillChannelLists();
    void TakeSettings();
    void StoreSettings();
    void EnableControl(int id, BOOL enable);

    const CConditionInfoAll* m_condition;
    AUTO_PAGE_CHANGE m_settings;

    win::CComboBox m_firstPageList;
    win::CComboBox m_endPageList;
    std::array<win::CComboBox, kRules> m_ruleFirstChannelLists;
    std::array<win::CComboBox, kRules> m_ruleEndChannelLists;
    std::array<win::CComboBox, kRules> m_rulePageLists;

    int m_autoChange = 0;
    int m_firstPage = 0;
    int m_endPage = 0;
    int m_displayTime = 0;
    int m_alarmChange = 0;
    std::array<int, kRules> m_ruleOn {};
    std::array<int, kRules> m_ruleFirstChannel {};
    std::array<int, kRules> m_ruleEndChannel {};
    std::array<int, kRules> m_rulePage {};
};
