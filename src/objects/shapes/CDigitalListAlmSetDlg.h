#pragma once
// How a digital list colours a channel in alarm: the columns the colours
// apply to, and for current and for past alarms either the default colours
// or own text and background colours. The list's setting dialog hands in its
// record, which is written only on OK.

#include "objects/shapes/DigitalListAlarmColors.h"
#include "ui/controls/HColorButton.h"
#include "win/dialogs/CDialog.h"

constexpr UINT IDD_DIGITAL_LIST_ALARM_SET = 668;
constexpr int IDC_ALARM_SET_CHANNEL_NO = 3220;
constexpr int IDC_ALARM_SET_CHANNEL_NAME = 3221;
constexpr int IDC_ALARM_SET_TAG_NO = 3222;
constexpr int IDC_ALARM_SET_DATA = 3223;
constexpr int IDC_ALARM_SET_UNIT = 3224;
constexpr int IDC_ALARM_SET_NOW_STR_COLOR = 3225;
constexpr int IDC_ALARM_SET_NOW_STR_ENABLE = 3226;
constexpr int IDC_ALARM_SET_NOW_BACK_ENABLE = 3227;
constexpr int IDC_ALARM_SET_NOW_DEFAULT = 3228;
constexpr int IDC_ALARM_SET_BEFORE_STR_COLOR = 3229;
constexpr int IDC_ALARM_SET_BEFORE_STR_ENABLE = 3230;
constexpr int IDC_ALARM_SET_BEFORE_BACK_ENABLE = 3231;
constexpr int IDC_ALARM_SET_BEFORE_DEFAULT = 3232;
constexpr int IDC_ALARM_SET_NOW_BACK_COLOR = 2221;
constexpr int IDC_ALARM_SET_BEFORE_BACK_COLOR = 2384;

class CDigitalListAlmSetDlg : public win::CDialog {
public:
    static constexpr int kFlags = 11;
    static constexpr int kColours = 4;

    CDigitalListAlmSetDlg(DigitalListAlarmColors& colours, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Own colours count only while the default colours are off.
    void ApplyDefaultColourRule(int defaultId);

    DigitalListAlarmColors& m_record;
    DigitalListAlarmColors m_own;
    HColorButton m_colours[kColours];
};
