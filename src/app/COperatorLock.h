#pragma once
// The operator lock: with an operator password set, guarded actions ask for it
// once and then run freely for the administrator time-out. The password itself
// is never logged or shown.

#include "win/kernel/WinTypes.h"

#include <functional>
#include <string>

class COperatorLock {
public:
    // Asks for the password (the password dialog); TRUE when it ended with OK.
    using PasswordQuestion = std::function<BOOL()>;
    // Asks whether an empty new password may remove the lock; TRUE for Yes.
    using EmptyPasswordQuestion = std::function<BOOL()>;
    using Clock = std::function<INT64()>;

    enum class SettingResult { Applied, WrongCurrentPassword, ConfirmationDiffers, EmptyPasswordDeclined };

    static constexpr int kDefaultTimeOutMinutes = 10;

    // The clock gives seconds since 1970; administrator mode starts off, its
    // expiry at the construction time.
    explicit COperatorLock(Clock clock = {});

    void SetPasswordQuestion(PasswordQuestion question) { m_question = std::move(question); }

    // The lock test: TRUE when nothing is locked or administrator mode is on;
    // otherwise, unless only querying, asks once and opens administrator mode.
    BOOL CheckAdminMode(BOOL queryOnly);
    // The administrator-mode command: asks when the mode is off, ends it when on.
    void OnAdminMode();
    // The command is offered only while a password is set.
    BOOL IsAdminModeCommandEnabled() const { return m_password.empty() ? FALSE : TRUE; }
    BOOL IsAdminMode() const { return m_adminFlag ? TRUE : FALSE; }

    // The password dialog's OK: the entry against the expected text, or against
    // the operator password when none is expected; exact and case-sensitive.
    BOOL PasswordMatches(const std::string& entered, const std::string& expected = std::string()) const;

    // The password setting dialog's OK. Applied: the new password and time-out
    // hold; any other result leaves both unchanged (the dialog stays open).
    SettingResult ApplyPasswordSetting(const std::string& current, const std::string& newPassword,
        const std::string& confirmation, int timeOutMinutes, const EmptyPasswordQuestion& confirmEmpty);

    const std::string& GetPassword() const { return m_password; }
    void SetPassword(const std::string& password) { m_password = password; }
    int GetTimeOutMinutes() const { return m_timeOutMinutes; }
    void SetTimeOutMinutes(int minutes) { m_timeOutMinutes = minutes; }
    INT64 GetAdminExpiry() const { return m_adminExpiry; }

private:
    INT64 Now() const;

    Clock m_clock;
    PasswordQuestion m_question;
    std::string m_password;
    BYTE m_adminFlag = 0;
    INT64 m_adminExpiry = 0;
    int m_timeOutMinutes = kDefaultTimeOutMinutes;
};
