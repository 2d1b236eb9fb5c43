#pragma once
// The base of the measurement-condition dialogs: the condition being edited
// lives in the dialog's own condition set and device list until OK writes the
// condition file and the instrument files; Cancel drops them with the dialog.
// What both variants share of opening, applying, checking and saving is here.

#include "app/services/DriverChannelSpan.h"
#include "win/dialogs/CDialog.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAllLogger;
class CConditionInfoAll;
class CV4Logger;

constexpr int IDC_LOGGER_NAME = 2700;
constexpr int IDC_LOGGER_SEND_RANGES = 2768;
constexpr int IDC_LOGGER_LIST = 2769;
constexpr int IDC_LOGGER_EDIT = 2770;
constexpr int IDC_LOGGER_DELETE = 2771;
constexpr int IDC_LOGGER_ADD_FIRST = 2772;
constexpr int IDC_LOGGER_TOTAL = 2778;
constexpr int IDC_LOGGER_CHANNELS = 2779;
constexpr int IDC_LOGGER_CALC_COUNT = 2781;
constexpr int IDC_LOGGER_SAVE_FACTOR = 2782;
constexpr int IDC_LOGGER_ADD_MORE = 2783;
constexpr int IDC_LOGGER_MESSAGES = 2990;
constexpr int IDC_LOGGER_OPTION = 4002;

class CLoggerDlg : public win::CDialog {
public:
    static constexpr int kMaxTotalChannels = 3000;
    static constexpr int kMaxInstruments = 100;
    // Build options: single-instrument conditions; no range sending at start.
    static constexpr UINT kSingleLoggerOption = 0x8;
    static constexpr UINT kNoRangeSendingOption = 0x80;

    CLoggerDlg(const win::DialogTemplate& dialog, const std::string& name, win::CWnd* parent);
    ~CLoggerDlg() override;

    virtual std::string GetConditionName() const;
    virtual std::string GetConditionTitle() const;
    virtual void RefreshConditionNames();

    void DoDataExchange(win::CDataExchange* pDX) override;

    CConditionInfoAll& Condition() { return *m_condition; }
    CAllLogger& Loggers() { return *m_loggers; }

protected:
    // Opening steps before and after the variant's own; FALSE: the dialog ended.
    BOOL LoadCondition();
    BOOL CreateLoggers();
    void MatchChannelCounts();
    void ShowInitialFields();
    // The spans the instruments' ranges give their channels as the dialog opened; a save sets a channel's
    // display span only where that changed. A removed instrument's channels are forgotten with it.
    void RememberRangeSpans();
    void ForgetRangeSpans(const CV4Logger* driver);
    // Applying and checking, the same in both variants; focusName: a missing
    // name puts the focus on its edit.
    BOOL ApplyCommonInputs(bool focusName);
    BOOL CheckCommonInputs();
    // OK's writing after the checks; FALSE keeps the dialog open.
    BOOL SaveCondition();
    void RunChannelList();
    // ShowSettingsDialog of one instrument with its channels matched afterwards.
    BOOL EditInstrumentAt(int index);
    void RunMessageDialog();
    void ShowCalcCount();

    // The measured channels from first, before of them, become after: blank
    // ones added behind them or the last ones removed. FALSE, with nothing
    // changed, when the total would pass the condition's limit.
    BOOL ResizeMeasuredChannels(int first, int before, int after);
    int ChannelCountOf(int logger) const;
    int FirstChannelOf(int logger) const;
    int InstrumentChannelTotal() const;
    BOOL IsConditionInUse() const;
    void Warn(const std::string& text);

    std::string m_givenName;
    std::string m_name;
    int m_saveFactor = 1;
    int m_sendRanges = FALSE;
    std::vector<std::string> m_existingNames;
    int m_requestedMeasured = 0;
    int m_requestedCalculation = 0;

private:
    void SetDisplayLimits();
    BOOL WriteInstrumentFiles(const std::string& name);
    void DeleteStaleInstrumentFiles(const std::string& oldTitle, const std::string& name);

    std::unique_ptr<CConditionInfoAll> m_condition;
    std::unique_ptr<CAllLogger> m_loggers;
    std::map<std::pair<const CV4Logger*, int>, DriverChannelSpan> m_openedSpans;
};
