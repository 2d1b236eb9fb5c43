#pragma once
// The modeless progress window of long loops on the user-interface thread.
// The loop keeps control and steps the window; every step lets the waiting
// messages through, shows the percentage with an estimate of the seconds
// left, and answers -1 once after Esc was pressed (closing the window asks
// the same); the window stays until the loop ends it. The owner stays
// disabled while the window is up.

#include "win/controls/CProgressCtrl.h"
#include "win/dialogs/CDialog.h"

#include <functional>

constexpr UINT IDD_PROGRESS = 25104;
constexpr int IDC_PROGRESS_BAR = 25405;
constexpr int IDC_PROGRESS_TEXT = 25406;

class CProgressDlg : public win::CDialog {
public:
    using TickSource = std::function<DWORD()>;

    explicit CProgressDlg(TickSource tickCount = TickSource());
    ~CProgressDlg() override;

    // The owner is the given window or else the main window; it is disabled
    // unless keepOwnerEnabled. FALSE (owner enabled again) when the window
    // cannot be made.
    BOOL Create(win::CWnd* owner = nullptr, BOOL keepOwnerEnabled = FALSE);
    BOOL DestroyWindow() override;

    // Starts the estimate again.
    void SetRange(int lower, int upper);
    void SetStep(int step);
    // The position before the step, or -1 when Esc was pressed since the last step.
    virtual int StepIt();

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    void UpdateText(int position);
    void ReEnableParent();

    TickSource m_tickCount;
    win::CProgressCtrl m_progress;
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 1;
    DWORD m_lastChangeTick = 0;
    int m_lastPercent = -1;
    int m_remainingSeconds = 0;
    int m_stepTimeSum = 0;
    int m_stepTimeCount = 0;
    win::CWnd* m_disabledOwner = nullptr;
    BOOL m_cancelRequested = FALSE;
};
