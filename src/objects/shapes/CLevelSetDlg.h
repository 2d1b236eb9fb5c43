#pragma once
// Edits one colour level: its channel and value range, or the alarm levels it
// follows, and the look it gives its object. Works on its own copy of the
// entry; GetResult hands the copy back after OK.

#include "ui/controls/HColorButton.h"
#include "ui/frame/ChannelTypeAhead.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <functional>
#include <memory>
#include <string>

class LEVEL_INFO;

constexpr UINT IDD_LEVEL_SET = 610;
constexpr int IDC_LEVEL_SET_CHANNEL = 2010;
constexpr int IDC_LEVEL_SET_UPPER = 2215;
constexpr int IDC_LEVEL_SET_LOWER = 2216;
constexpr int IDC_LEVEL_SET_COLOR = 2441;
constexpr int IDC_LEVEL_SET_COLOR2 = 2442;
constexpr int IDC_LEVEL_SET_GRADATION = 2443;
constexpr int IDC_LEVEL_SET_ALARM1 = 2444;
constexpr int IDC_LEVEL_SET_ALARM2 = 2445;
constexpr int IDC_LEVEL_SET_ALARM3 = 2446;
constexpr int IDC_LEVEL_SET_ALARM4 = 2447;
constexpr int IDC_LEVEL_SET_ALL_ALARM = 2448;
constexpr int IDC_LEVEL_SET_TEXT_LABEL = 2449;
constexpr int IDC_LEVEL_SET_TEXT = 2450;
constexpr int IDC_LEVEL_SET_ALARM5 = 2451;
constexpr int IDC_LEVEL_SET_ALARM6 = 2452;
constexpr int IDC_LEVEL_SET_DISABLE = 2826;
constexpr int IDC_LEVEL_SET_BLINK = 4405;
constexpr int IDC_LEVEL_SET_CH_ALARM_COLOR = 4528;

class CLevelSetDlg : public win::CDialog {
public:
    // The alarm state of an all-alarm entry; 0 is a range entry, anything
    // else the mask of an alarm entry.
    static constexpr int kAllAlarmState = 10000;
    static constexpr int kAlarmBoxes = 6;

    // Throws std::bad_alloc when the entry factory cannot make the working entry.
    CLevelSetDlg(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent = nullptr);
    ~CLevelSetDlg() override;

    virtual void GetResult(LEVEL_INFO& entry) const;
    virtual void ShowAlarmState(int state);
    virtual int GetAlarmState() const;
    // TRUE when every field was taken into the working entry.
    virtual BOOL StoreSettings();
    virtual void UpdateColourButton();
    virtual void OnAlarmLevelClicked();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL PreTranslateMessage(win::MSG* msg) override;

    // The millisecond clock of the type-ahead.
    void SetTickSource(std::function<UINT64()> ticks) { m_typeAhead.SetTickSource(std::move(ticks)); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillChannels();
    void ApplyOptionFlags();
    void HideTextField();
    void ApplyBuildAlarmLevels();
    void RebindChannel();
    void ShowEntry();
    void ShowAlarmBoxes();
    void OnChannelChanged();
    void Warn(const std::string& text);

    std::unique_ptr<LEVEL_INFO> m_entry;
    UINT m_flags;
    HColorButton m_colourButton;
    HColorButton m_colourButton2;
    win::CComboBox m_channelCombo;
    double m_upper = 0.0;
    double m_lower = 0.0;
    int m_autoColor = 0;
    int m_blink = 0;
    int m_disable = 0;
    int m_chAlmColor = 0;
    std::string m_text;
    ChannelTypeAhead m_typeAhead { m_channelCombo };
};
