#include "drivers/common/DriverProgress.h"

#include "ui/controls/CProgressDlg.h"

DriverProgress::DriverProgress(bool shown, const char* caption)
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

DriverProgress::~DriverProgress()
{
    if (m_dialog)
        m_dialog->DestroyWindow();
}

void DriverProgress::SetRange(int upper)
{
    if (m_dialog)
        m_dialog->SetRange(0, upper);
}

void DriverProgress::Step()
{
    if (m_dialog)
        m_dialog->StepIt();
}
