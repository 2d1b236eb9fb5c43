/*
 * Gathers the steps of a load loop and hands them to the progress dialog in one go once
 * kPumpInterval has passed. Open has to come before Step, as it creates the dialog and starts the
 * interval. The destructor closes a dialog still open.
 */
#include "viewer/CLoadProgress.h"

#include "core/MessageBoxes.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/TickCount.h"

#include <utility>

namespace {

const char* const kTitle = "データファイル読み込み中";
const char* const kStopQuestion = "ファイルの読み込みを中止しますか?";

} // namespace

CLoadProgress::CLoadProgress(TickSource tickCount)
    : m_tickCount(tickCount ? std::move(tickCount) : TickSource([] { return win::GetTickCount(); }))
    , m_dialog(m_tickCount)
{
}

CLoadProgress::~CLoadProgress()
{
    Close();
}

void CLoadProgress::Open(int upper)
{
    m_dialog.Create();
    m_dialog.SetWindowText(kTitle);
    m_dialog.SetStep(1);
    m_dialog.SetRange(0, upper);
    m_lastPump = m_tickCount();
    m_pending = 0;
}

BOOL CLoadProgress::Step(int steps)
{
    m_pending += steps;
    const DWORD now = m_tickCount();
    if (now - m_lastPump < kPumpInterval)
        return FALSE;
    m_lastPump = now;
    // Three calls of Step(2) within the interval and a fourth after it move the bar by 8 at once.
    m_dialog.SetStep(m_pending);
    m_pending = 0;
    return m_dialog.StepIt() == -1 && AsksToStop();
}

BOOL CLoadProgress::AsksToStop()
{
    return ShowMessageBox(&m_dialog, kStopQuestion, "確認", MB_YESNO | MB_ICONQUESTION) == IDYES ? TRUE : FALSE;
}

void CLoadProgress::Close()
{
    if (m_dialog.GetSafeHwnd() != nullptr)
        m_dialog.DestroyWindow();
}
