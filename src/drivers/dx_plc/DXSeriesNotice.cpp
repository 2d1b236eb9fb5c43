/*
 * Shows a wait cursor and notice for its lifetime. Off the user-interface thread, or when the
 * notice fails to open, there is no window and Pump does nothing.
 */
#include "drivers/dx_plc/DXSeriesNotice.h"

#include "core/CModeressDlg.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/MessageQueue.h"

DXSeriesNotice::DXSeriesNotice(const char* caption, const char* text)
{
    if (!win::IsUiThread())
        return;
    m_wait = std::make_unique<win::CWaitCursor>();
    m_notice = std::make_unique<CModeressDlg>();
    if (!m_notice->Open(caption, text))
        m_notice.reset();
}

DXSeriesNotice::~DXSeriesNotice()
{
    if (m_notice)
        m_notice->DestroyWindow();
}

void DXSeriesNotice::Pump()
{
    if (m_notice)
        m_notice->PumpMessages();
}
