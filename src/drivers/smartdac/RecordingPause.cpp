#include "drivers/smartdac/RecordingPause.h"

#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacProtocol.h"

RecordingPause::RecordingPause(CSmartDaq& driver)
    : m_driver(driver)
{
    m_failed = !m_driver.SetMathRecordMode(m_status);
}

// What a failed stop had stopped already is started again too.
RecordingPause::~RecordingPause()
{
    if ((m_status[0] & SmartDacProtocol::kComputing) != 0)
        Restart("OMath,0\r\n");
    if ((m_status[0] & SmartDacProtocol::kRecording) != 0)
        Restart("ORec,0\r\n");
}

// The answer is not examined: the transfer's own result stands.
void RecordingPause::Restart(const char* command)
{
    if (m_driver.Send(command) >= 0)
        m_driver.ReadAck(nullptr, nullptr);
}
