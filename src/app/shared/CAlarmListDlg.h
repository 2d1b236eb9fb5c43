#pragma once
// The alarm logs of the current data file, one file at a time with the newest
// event first; the selected rows go to the clipboard on Ctrl+C and the file's
// rows to the printer.

#include "app/shared/CHistoryListDlg.h"

#include <string>
#include <vector>

class CConditionInfoAll;

constexpr UINT IDD_ALARM_LIST = 588;
constexpr int IDC_ALARM_LIST = 2080;
constexpr int IDC_ALARM_LIST_PRINT = 2005;
constexpr int IDC_ALARM_LIST_PREVIOUS = 3450;
constexpr int IDC_ALARM_LIST_NEXT = 3451;

class CAlarmListDlg : public CHistoryListDlg {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\AlarmListDlg";
    static constexpr char kPrintFileName[] = "HisAlmPrint.tmp";
    static constexpr int kColumns = 6;
    static constexpr std::size_t kPrintedNameBytes = 32;

    using AlarmRows = std::vector<std::vector<std::string>>;

    CAlarmListDlg(CConditionInfoAll* condition, win::CWnd* parent = nullptr);
    // The viewer's form: the alarm rows of the opened file in one list, the
    // newest first; OK chooses the time of the first selected row.
    CAlarmListDlg(CConditionInfoAll* condition, AlarmRows rows, win::CWnd* parent = nullptr);

    // Seconds of the chosen alarm, its milliseconds through the pointer.
    virtual long long GetSelectedTime(short* milliseconds = nullptr) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnOK() override;

    // "YYYY/MM/DD hh:mm:ss" in local time with an optional ".mmm"; FALSE for
    // a text of another length.
    static BOOL ParseAlarmTime(const std::string& text, long long& seconds, short& milliseconds);

    const std::vector<std::string>& Files() const { return m_files; }
    int GetCurrentFile() const { return m_current; }
    // The printout's lines without their line ends.
    std::vector<std::string> PrintLines() const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SetUpResizer();
    void InsertColumns();
    void LoadCurrentFile();
    void ShowRows();
    // The viewer's OK: FALSE keeps the dialog open.
    BOOL ChooseSelectedTime();
    void MoveTo(int file);
    void PrintRows();

    CConditionInfoAll* m_condition;
    bool m_viewerForm = false;
    std::vector<std::string> m_files;
    int m_current = 0;
    long long m_selectedTime = 0;
    short m_selectedMilliseconds = 0;
    std::vector<std::vector<std::string>> m_rows;
    int m_widths[kColumns] {};
};
