/*
 * Wraps an optional progress window: range and step calls test the pointer first, so a transfer
 * makes them alike when no window was wanted or Create failed, and the destructor closes an open
 * one.
 */
#include "drivers/smartdac/SmartDacProgress.h"

#include "ui/controls/CProgressDlg.h"

SmartDacProgress::SmartDacProgress(bool shown, const char* caption)
{
    if (!shown)
        return;
    m_dialog = std::make_unique<CProgressDlg>();
    if (!m_dialog->Create()) {
        m_dialog.reset();
        return;
    }
    m_dialog->SetStep(1);
    m_dialog->SetWindowText(caption);
}

SmartDacProgress::~SmartDacProgress()
{
    if (m_dialog)
        m_dialog->DestroyWindow();
}

void SmartDacProgress::SetRange(int upper)
{
    if (m_dialog)
        m_dialog->SetRange(0, upper);
}

void SmartDacProgress::Step()
{
    if (m_dialog)
        m_dialog->StepIt();
}
