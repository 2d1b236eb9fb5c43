#pragma once
// The four alarm levels of one channel of the running condition: per level a
// kind from the driver's offer, a value held to the driver's display limits
// and a hysteresis. OK writes the caller's arrays; nothing else changes.

#include "win/dialogs/CDialog.h"

#include <vector>

class CRangeInfo;
class CV4Logger;

constexpr UINT IDD_ALARM_CHANGE_VALUE = 680;
constexpr int IDC_ALARM_VALUE_KIND_FIRST = 2868;
constexpr int IDC_ALARM_VALUE_VALUE_FIRST = 2872;
constexpr int IDC_ALARM_VALUE_HYSTERESIS_FIRST = 2884;
constexpr int IDC_ALARM_VALUE_HYSTERESIS_LABEL = 2888;
constexpr int IDC_ALARM_VALUE_TITLE = 2889;
constexpr int IDC_ALARM_VALUE_TAG = 2890;
constexpr int IDC_ALARM_VALUE_MIN = 2891;
constexpr int IDC_ALARM_VALUE_MAX = 2892;
constexpr int IDC_ALARM_VALUE_UNIT = 2893;

class CAlarmChangeValueDlg : public win::CDialog {
public:
    static constexpr int kLevels = 4;
    // An alarm kind's text without a driver to name it: "High", "Low", else "OFF".
    static const char* PlainKindText(int code);
    // The device kind whose instruments take no hysteresis.
    static constexpr int kNoHysteresisKind = 6;

    CAlarmChangeValueDlg(int channel, double* value, double* hysteresis, short* kind, win::CWnd* parent = nullptr);
    ~CAlarmChangeValueDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    const std::vector<int>& KindCodes() const { return m_kindCodes; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::string KindText(int code) const;
    int SelectedKind(int level) const;
    double Limited(int kind, double value) const;
    void LimitValueEdit(int level);
    std::string Format(double value) const;

    int m_channel;
    double* m_value;
    double* m_hysteresis;
    short* m_kind;
    int m_decimals = 0;
    CV4Logger* m_driver = nullptr;
    CRangeInfo* m_range = nullptr;
    std::vector<int> m_kindCodes;
};
