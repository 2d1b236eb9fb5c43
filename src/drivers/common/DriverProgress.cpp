#include "drivers/common/DriverProgress.h"

#include "ui/controls/CProgressDlg.h"
#include "win/kernel/MessageQueue.h"

// Every window lives on the user-interface thread; the connecting sequence
// runs a transfer on the sampling thread, where it shows none.
DriverProgress::DriverProgress(bool shown, const char* caption)
{
    if (!shown || !win::IsUiThread())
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
