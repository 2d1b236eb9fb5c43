#include "drivers/smartdac/SmartDaqProgress.h"

#include "ui/controls/CProgressDlg.h"

SmartDaqProgress::SmartDaqProgress(bool shown, const char* caption)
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

SmartDaqProgress::~SmartDaqProgress()
{
    if (m_dialog)
        m_dialog->DestroyWindow();
}

void SmartDaqProgress::SetRange(int upper)
{
    if (m_dialog)
        m_dialog->SetRange(0, upper);
}

void SmartDaqProgress::Step()
{
    if (m_dialog)
        m_dialog->StepIt();
}
