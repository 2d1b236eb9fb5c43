#pragma once
// The start dialog of a measurement begun by hand: the condition, the start
// time, the file division, the data file name, the monitor mode and the
// remarks. The answers go back as one start record; the chosen condition
// name goes back separately, and changed remarks are saved into the
// condition file.

#include "app/SAMPLING_START_INFO.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>
#include <vector>

class CConditionInfoAll;

constexpr UINT IDD_SAMPLING_START = 593;
constexpr int IDC_SAMPLING_CONDITION = 2040;
constexpr int IDC_SAMPLING_YEAR = 2041;
constexpr int IDC_SAMPLING_MONTH = 2042;
constexpr int IDC_SAMPLING_DAY = 2043;
constexpr int IDC_SAMPLING_HOUR = 2044;
constexpr int IDC_SAMPLING_MINUTE = 2045;
constexpr int IDC_SAMPLING_NO_DIVISION = 2046;
constexpr int IDC_SAMPLING_DAILY = 2047;
constexpr int IDC_SAMPLING_SET_TIME = 2048;
constexpr int IDC_SAMPLING_DAY_CYCLE = 2049;
constexpr int IDC_SAMPLING_DAILY_START_HOUR = 2050;
constexpr int IDC_SAMPLING_DAILY_START_MINUTE = 2051;
constexpr int IDC_SAMPLING_DAILY_END_HOUR = 2052;
constexpr int IDC_SAMPLING_DAILY_END_MINUTE = 2053;
constexpr int IDC_SAMPLING_SET_HOURS = 2054;
constexpr int IDC_SAMPLING_CYCLE_DAYS = 2055;
constexpr int IDC_SAMPLING_CYCLE_FROM_NOW = 2056;
constexpr int IDC_SAMPLING_FILE_NAME = 2057;
constexpr int IDC_SAMPLING_MONITOR = 2058;
constexpr int IDC_SAMPLING_REMARKS = 2059;
constexpr int IDC_SAMPLING_HOUR_CYCLE = 2060;
constexpr int IDC_SAMPLING_CYCLE_HOURS = 3536;

class CSamplingStartDlg : public win::CDialog {
public:
    // Division modes, in the order of the radio group.
    static constexpr int kNoDivision = 0;
    static constexpr int kDaily = 1;
    static constexpr int kSetTime = 2;
    static constexpr int kDayCycle = 3;
    static constexpr int kHourCycle = 4;
    // Above this sampling interval (ms) files cannot switch on the full hour.
    static constexpr int kHourCycleIntervalLimit = 1000;

    // A null record starts from the defaults; conditionName is read at
    // opening and becomes the chosen name on OK.
    CSamplingStartDlg(const std::vector<std::string>& names, const SAMPLING_START_INFO* info,
        std::string& conditionName, win::CWnd* parent = nullptr);
    ~CSamplingStartDlg() override;

    virtual void GetSamplingInfo(SAMPLING_START_INFO& info) const;
    virtual std::string GetConditionName() const;
    // FALSE ends the dialog as cancelled.
    virtual BOOL InitControls();
    // FALSE keeps the dialog open, the user told and the focus placed.
    virtual BOOL Validate();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnConditionChanged();
    BOOL LoadChosenCondition();
    int ChosenInterval() const;
    void EnableHourCycle(BOOL enable);
    void ShowRemarks();
    void FillCycleHours();
    BOOL Refuse(const std::string& text, int focusId);
    BOOL TakeStartTime();
    void TakeDivision();
    BOOL CheckDailyWindow();
    BOOL TakeFileName();
    void TakeRemarks();
    void SaveRemarksIntoCondition();
    int ItemInt(int id) const;

    std::vector<std::string> m_names;
    std::string& m_callerName;
    std::string m_chosenName;
    std::unique_ptr<CConditionInfoAll> m_condition;
    INT64 m_startTime = 0;
    SAMPLING_START_INFO m_info;
    int m_mode = 0;
};
