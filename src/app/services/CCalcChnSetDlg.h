#pragma once
// The page of a calculation channel in the channel setting dialog: display
// scale, decimals, unit, the precision the channel is recorded in, and the
// first four alarm levels with colour and output relay. It edits its own
// copy of the channel record until ApplySettings.

#include "model/CChannelSetChildDialog.h"
#include "ui/controls/HColorButton.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CEdit.h"

#include <array>
#include <memory>
#include <string>

class CDispChannelInfo;

constexpr UINT IDD_CALC_CHANNEL_PAGE = 584;
constexpr int IDC_CALC_MAX = 2843;
constexpr int IDC_CALC_MIN = 2844;
constexpr int IDC_CALC_DECIMALS = 2848;
constexpr int IDC_CALC_PRECISION_1BYTE = 2850;
constexpr int IDC_CALC_PRECISION_2BYTE = 2851;
constexpr int IDC_CALC_PRECISION_4BYTE = 2852;
constexpr int IDC_CALC_PRECISION_8BYTE = 2853;
constexpr int IDC_CALC_1BYTE_RANGE = 2854;
constexpr int IDC_CALC_2BYTE_RANGE = 2855;
constexpr int IDC_CALC_UNIT = 2856;
constexpr int IDC_CALC_ALARM_KIND = 2868;
constexpr int IDC_CALC_ALARM_VALUE = 2872;
constexpr int IDC_CALC_ALARM_COLOR = 2876;
constexpr int IDC_CALC_ALARM_RELAY = 2880;
constexpr int IDC_CALC_ALARM_HYSTERESIS = 2884;

class CCalcChnSetDlg : public CChannelSetChildDialog {
public:
    static constexpr int kLevels = 4;

    explicit CCalcChnSetDlg(win::CWnd* parent = nullptr);
    ~CCalcChnSetDlg() override;

    // The data type a precision radio writes, and the radio a data type shows.
    static int DataTypeOfPrecision(int precision);
    static int PrecisionOfDataType(int dataType);

    virtual BOOL CreateForChannel(int pageIndex, CDispChannelInfo* target, win::CWnd* parent, int top);
    virtual void UpdateAlarmLevelControls(int level);
    virtual void ChooseAlarmColor(int level);
    BOOL ApplySettings() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct LevelControls {
        win::CComboBox kind;
        win::CEdit value;
        win::CEdit hysteresis;
        HColorButton color;
        win::CComboBox relay;
    };

    void FillLevel(int level, int decimals);
    void ReadLevel(int level);
    void UpdateRangeNotes();

    CDispChannelInfo* m_target = nullptr;
    std::unique_ptr<CDispChannelInfo> m_own;
    std::string m_maxText;
    std::string m_minText;
    std::string m_decimalsText;
    std::string m_unitText;
    int m_precision = 2;
    std::array<LevelControls, kLevels> m_levels;
};
