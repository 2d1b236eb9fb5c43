/*
 * Shows a progress bar with a percentage and an estimate of the time left while a loop runs on the
 * same thread. The loop sets a range and step and calls StepIt for each unit of work, which
 * handles waiting messages, moves the bar and refreshes the text. Cancel only sets a flag, which
 * StepIt reports as -1. The owner window can be disabled while the dialog is up and is enabled
 * again when the dialog is destroyed.
 */
#include "ui/controls/CProgressDlg.h"

#include "core/TextUtility.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/TickCount.h"
#include "win/kernel/WindowStyles.h"

#include <cmath>
#include <utility>

namespace {

win::DialogTemplate ProgressTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_PROGRESS;
    dialog.cx = 187;
    dialog.cy = 42;
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { IDC_PROGRESS_TEXT, win::ControlKind::Static, " 0 %", win::Units(16, 6, 154, 9), SS_CENTER },
        { IDC_PROGRESS_BAR, win::ControlKind::Progress, "", win::Units(16, 18, 154, 13) },
    };
    return dialog;
}

} // namespace

// An empty tick source is replaced by the system tick count. The source has to be ready before the
// last-change tick, whose initial value comes from calling it.
CProgressDlg::CProgressDlg(TickSource tickCount)
    : CDialog(ProgressTemplate())
    , m_tickCount(tickCount ? std::move(tickCount) : TickSource([] { return win::GetTickCount(); }))
    , m_lastChangeTick(m_tickCount())
{
}

CProgressDlg::~CProgressDlg()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CProgressDlg::Create(win::CWnd* owner, BOOL keepOwnerEnabled)
{
    if (owner == nullptr && win::AfxGetApp() != nullptr)
        owner = win::AfxGetApp()->m_pMainWnd;
    // Only an owner that this dialog disabled itself is remembered, so one that was already
    // disabled stays so afterwards.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr && owner->IsWindowEnabled() && !keepOwnerEnabled) {
        owner->EnableWindow(FALSE);
        m_disabledOwner = owner;
    }
    if (!CDialog::Create(owner)) {
        // Without this a failed creation would leave the owner disabled with no dialog to release
        // it.
        ReEnableParent();
        return FALSE;
    }
    return TRUE;
}

BOOL CProgressDlg::DestroyWindow()
{
    // The owner is enabled first, so that it can become active again when this window disappears.
    ReEnableParent();
    return CDialog::DestroyWindow();
}

void CProgressDlg::ReEnableParent()
{
    if (m_disabledOwner != nullptr && m_disabledOwner->GetSafeHwnd() != nullptr)
        m_disabledOwner->EnableWindow(TRUE);
    // Forgetting the owner makes a repeated call do nothing.
    m_disabledOwner = nullptr;
}

void CProgressDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_PROGRESS_BAR, m_progress);
}

BOOL CProgressDlg::OnInitDialog()
{
    // The base class runs DoDataExchange, which attaches m_progress to the bar; the calls below
    // need that.
    CDialog::OnInitDialog();
    m_progress.SetRange32(m_lower, m_upper);
    m_progress.SetStep(m_step);
    m_progress.SetPos(m_lower);
    return TRUE;
}

void CProgressDlg::SetRange(int lower, int upper)
{
    m_lastChangeTick = m_tickCount();
    m_remainingSeconds = 0;
    // The value -1 marks that no percentage has been shown yet, so the next update sets a starting
    // point and takes no time sample.
    m_lastPercent = -1;
    m_lower = lower;
    m_upper = upper;
    m_progress.SetRange32(lower, upper);
}

void CProgressDlg::SetStep(int step)
{
    m_step = step;
    m_progress.SetStep(step);
}

int CProgressDlg::StepIt()
{
    // Messages are handled before the step, so a cancel that is already waiting is reported by
    // this same call.
    win::ProcessPendingMessages();
    const int previous = m_progress.StepIt();
    // The bar returns its position before the step, so the step is added to get the present one.
    UpdateText(previous + m_step);
    if (m_cancelRequested) {
        // Each cancel is reported once; a loop that ignores the -1 goes on as before.
        m_cancelRequested = FALSE;
        return -1;
    }
    return previous;
}

void CProgressDlg::OnCancel()
{
    // The loop decides what a cancel means; the window stays.
    m_cancelRequested = TRUE;
}

void CProgressDlg::UpdateText(int position)
{
    // An empty range has no share to show; it would divide by zero.
    double percent = m_upper != m_lower ? (position - m_lower) * 100.0 / (m_upper - m_lower) : 0.0;
    // Past the upper bound the percentage wraps as the bar does.
    if (static_cast<int>(percent) != 100)
        percent = std::fmod(percent, 100.0);
    // With a range of 0 to 200, position 50 gives 25 percent, position 200 stays at 100, and
    // position 250 wraps from 125 to 25.
    const int whole = static_cast<int>(percent);
    if (whole != m_lastPercent) {
        const DWORD now = m_tickCount();
        if (m_lastPercent != -1) {
            const double gained = percent - m_lastPercent;
            // Unsigned subtraction gives the right span even when the tick count has wrapped past
            // zero in between.
            const DWORD elapsed = now - m_lastChangeTick;
            m_stepTimeSum += static_cast<int>(elapsed / gained);
            ++m_stepTimeCount;
            const int average = m_stepTimeSum / m_stepTimeCount;
            // Going from 20 to 25 percent in 2000 ms gives 400 ms per percent. If that is also the
            // average so far, the remaining 75 percent takes 400 * 75 / 1000 = 30 seconds.
            m_remainingSeconds = static_cast<int>(average * (100.0 - percent) / 1000.0);
        }
        m_lastPercent = whole;
        m_lastChangeTick = now;
    }
    const std::string text = m_remainingSeconds > 0 ? FormatText("%d%c 残り %d 秒", whole, '%', m_remainingSeconds)
                                                    : FormatText("%d%c", whole, '%');
    // Only a changed text is set, so the window does not flicker.
    if (GetDlgItemText(IDC_PROGRESS_TEXT) != text)
        SetDlgItemText(IDC_PROGRESS_TEXT, text);
}
