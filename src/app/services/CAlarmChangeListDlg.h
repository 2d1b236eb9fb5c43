#pragma once
// The first four alarm levels of every channel of the running condition,
// changed while measuring. The rows edit a working copy; OK applies each level
// that changed at the channel's decimals to the running set and its driver,
// has the engine send the alarm settings, redraws the bar graphs and stores
// the levels in the condition file and the instrument files.

#include "app/services/ALARM_CHANGE_INFO.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CWndResize.h"
#include "win/dialogs/CDialog.h"

#include <vector>

class CAllLogger;
class CConditionInfoAll;
class CV4Logger;

constexpr UINT IDD_ALARM_CHANGE_LIST = 679;
constexpr int IDC_ALARM_CHANGE_LIST = 25410;
constexpr int IDC_ALARM_CHANGE_EDIT = 2002;

class CAlarmChangeListDlg : public win::CDialog {
public:
    static constexpr char kPlacementSection[] = "DialogInformation\\AlarmChangeListDlg";
    static constexpr int kListFontHeight = 14;
    static constexpr int kLevels = ALARM_CHANGE_INFO::kLevels;
    // The MW100 unit that reads the channels of the other units.
    static constexpr int kMw100Kind = 10;

    explicit CAlarmChangeListDlg(win::CWnd* parent = nullptr);

    virtual void FillList();
    virtual void RestoreLayout();
    virtual void SaveLayout();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    std::vector<ALARM_CHANGE_INFO>& WorkingCopy() { return m_levels; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetUpResizer();
    void InsertColumns();
    CV4Logger* DriverOf(int channel) const;
    void EditSelectedRows();
    // TRUE when any level changed.
    BOOL ApplyChanges();
    void RedrawBarGraphs();
    void StoreInConditionFile();

    CConditionInfoAll* m_condition = nullptr;
    CAllLogger* m_loggers = nullptr;
    CListCtrlEx m_list;
    std::vector<ALARM_CHANGE_INFO> m_levels;
    CWndResize m_resize;
};
