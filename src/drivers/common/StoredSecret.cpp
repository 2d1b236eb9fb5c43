#include "drivers/common/StoredSecret.h"

#include "core/OperationLog.h"
#include "win/system/SecretProtection.h"

std::string ProtectedSecretText(const std::string& secret, const std::string& label)
{
    std::string stored;
    if (!secret.empty() && !win::ProtectSecret(secret, stored)) {
        WriteLog("%sを保護できないため保存しません\n", label.c_str());
        stored.clear();
    }
    return stored;
}

std::string OpenedSecretText(const std::string& stored, const std::string& label, bool* unreadable)
{
    if (unreadable != nullptr)
        *unreadable = false;
    if (!win::IsProtectedSecret(stored))
        return stored;
    std::string secret;
    if (win::UnprotectSecret(stored, secret))
        return secret;
    WriteLog("%sを復号できないため空にしました\n", label.c_str());
    if (unreadable != nullptr)
        *unreadable = true;
    return std::string();
}
