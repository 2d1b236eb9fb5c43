/*
 * Decides from a password, a flag and an expiry time whether guarded actions may run. A successful
 * question sets the flag and the expiry; a later check after that time, or the mode command,
 * clears the flag. A password change is applied after its tests have passed in order.
 */
#include "app/COperatorLock.h"

#include <ctime>

COperatorLock::COperatorLock(Clock clock)
    : m_clock(std::move(clock))
{
    m_adminExpiry = Now();
}

INT64 COperatorLock::Now() const
{
    return m_clock ? m_clock() : static_cast<INT64>(std::time(nullptr));
}

BOOL COperatorLock::CheckAdminMode(BOOL queryOnly)
{
    if (m_password.empty())
        return TRUE;
    const INT64 now = Now();
    // Expiry is noticed during a check, not by a timer, so IsAdminMode keeps reporting the flag
    // until then.
    if (now > m_adminExpiry)
        m_adminFlag = 0;
    if (m_adminFlag)
        return TRUE;
    if (queryOnly || !m_question || !m_question())
        return FALSE;
    m_adminFlag = 1;
    // The clock is read again because the question may have stood open for a while; 10 minutes add
    // 600 seconds from the answer.
    m_adminExpiry = Now() + static_cast<INT64>(m_timeOutMinutes) * 60;
    return TRUE;
}

void COperatorLock::OnAdminMode()
{
    if (m_adminFlag)
        m_adminFlag = 0;
    else
        CheckAdminMode(FALSE);
}

BOOL COperatorLock::PasswordMatches(const std::string& entered, const std::string& expected) const
{
    return entered == (expected.empty() ? m_password : expected) ? TRUE : FALSE;
}

COperatorLock::SettingResult COperatorLock::ApplyPasswordSetting(const std::string& current,
    const std::string& newPassword, const std::string& confirmation, int timeOutMinutes,
    const EmptyPasswordQuestion& confirmEmpty)
{
    if (current != m_password)
        return SettingResult::WrongCurrentPassword;
    if (newPassword != confirmation)
        return SettingResult::ConfirmationDiffers;
    if (newPassword.empty() && !(confirmEmpty && confirmEmpty()))
        return SettingResult::EmptyPasswordDeclined;
    m_password = newPassword;
    m_timeOutMinutes = timeOutMinutes;
    return SettingResult::Applied;
}
