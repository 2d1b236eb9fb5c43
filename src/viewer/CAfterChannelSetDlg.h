#pragma once
// The display description of one recorded channel: its name, tag, display
// range, decimals and unit, edited on a copy that reaches the condition on OK.

#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>

class CConditionInfoAll;
class CDispChannelInfo;

constexpr UINT IDD_AFTER_CHANNEL_SET = 585;
constexpr int IDC_AFTER_CHANNEL_TITLE = 2030;
constexpr int IDC_AFTER_CHANNEL_TAG = 2031;
constexpr int IDC_AFTER_CHANNEL_MAX = 2843;
constexpr int IDC_AFTER_CHANNEL_MIN = 2844;
constexpr int IDC_AFTER_CHANNEL_DECIMALS = 2848;
constexpr int IDC_AFTER_CHANNEL_UNIT = 2856;

class CAfterChannelSetDlg : public win::CDialog {
public:
    CAfterChannelSetDlg(int channel, CConditionInfoAll* condition, win::CWnd* parent = nullptr);
    ~CAfterChannelSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    bool IsTagOfAnotherChannel(const std::string& tag) const;

    int m_channel;
    CConditionInfoAll* m_condition;
    CDispChannelInfo* m_record = nullptr;
    std::unique_ptr<CDispChannelInfo> m_copy;
    std::string m_title;
    std::string m_tag;
    double m_maximum = 0;
    double m_minimum = 0;
    int m_decimals = 0;
    std::string m_unit;
};
