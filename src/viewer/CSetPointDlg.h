#pragma once
// The display-point dialog: the point as a record number, as the absolute
// time of its record and as the time elapsed since the first record, the
// three kept in step while the user types. Typed values are clamped into the
// loaded records; only the number is checked strictly, on OK.

#include "viewer/CElapsedTimeCtrl.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/dialogs/CDialog.h"

class CDataMem;

constexpr UINT IDD_SET_POINT = 685;
constexpr int IDC_SET_POINT_NUMBER = 3341;
constexpr int IDC_SET_POINT_SPIN = 3342;
constexpr int IDC_SET_POINT_TIME = 3343;
constexpr int IDC_SET_POINT_TIME_MS = 3344;
constexpr int IDC_SET_POINT_TIME_MS_LABEL = 3345;
constexpr int IDC_SET_POINT_ELAPSED = 3346;
constexpr int IDC_SET_POINT_ELAPSED_MS = 3347;
constexpr int IDC_SET_POINT_ELAPSED_MS_LABEL = 3348;

class CSetPointDlg : public win::CDialog {
public:
    // The store is read, never changed; it must hold a record.
    explicit CSetPointDlg(CDataMem& store, win::CWnd* parent = nullptr);

    virtual BOOL IsWholeSeconds() const;
    // Set: the millisecond boxes are hidden and their texts left empty.
    virtual void SetWholeSeconds(BOOL wholeSeconds);
    virtual INT64 GetPoint() const;
    virtual void SetPoint(INT64 point);
    virtual void InitControls();
    virtual void RefreshAll();
    virtual void ShowPointNumber();
    virtual void ShowDateTime();
    virtual void ShowElapsedTime();
    virtual BOOL ValidatePoint();
    // The point from one group's controls; strict: out-of-range input is
    // refused with a message, otherwise it is clamped and shown again.
    virtual BOOL PointFromNumber(BOOL strict);
    virtual BOOL PointFromDateTime(BOOL strict);
    virtual BOOL PointFromElapsedTime(BOOL strict);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct RecordTime {
        INT64 seconds = 0;
        int milliseconds = 0;
        INT64 combined = 0;
    };
    RecordTime TimeOfRecord(INT64 index) const;
    INT64 RecordAt(INT64 timeMs) const;
    // The decimal value of a control's text, 0 for one that is none.
    INT64 NumberIn(int id) const;
    std::string MillisecondText(INT64 milliseconds) const;
    std::string TimeRangeText() const;
    std::string ElapsedRangeText() const;
    void Warn(int focusId, const std::string& text);
    bool ControlExists(int id) const;
    void OnNumberChanged();
    void OnDateTimeChanged();
    void OnElapsedTimeChanged();

    CDataMem& m_store;
    RecordTime m_first;
    RecordTime m_last;
    BOOL m_wholeSeconds = FALSE;
    INT64 m_point = 0;
    int m_numberGuard = 1;
    int m_dateTimeGuard = 1;
    int m_elapsedGuard = 1;
    win::CSpinButtonCtrl m_spin;
    win::CDateTimeCtrl m_timePicker;
    CElapsedTimeCtrl m_elapsed;
};
