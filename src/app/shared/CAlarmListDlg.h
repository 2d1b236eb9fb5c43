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

    CAlarmListDlg(CConditionInfoAll* condition, win::CWnd* parent = nullptr);

    // Seconds of the chosen alarm, its milliseconds through the pointer.
    virtual long long GetSelectedTime(short* milliseconds = nullptr) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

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
    void MoveTo(int file);
    void PrintRows();

    CConditionInfoAll* m_condition;
    std::vector<std::string> m_files;
    int m_current = 0;
    long long m_selectedTime = 0;
    short m_selectedMilliseconds = 0;
    std::vector<std::vector<std::string>> m_rows;
    int m_widths[kColumns] {};
};
