/*
 * Uses an exclusively opened file as the lock for a name: opening it claims the name and closing
 * it gives the name up.
 */
#include "app/CInstanceLock.h"

#include "core/OperationLog.h"
#include "win/ipc/RuntimeFolder.h"

std::string CInstanceLock::LockPath(const std::string& className)
{
    const std::string folder = win::UserRuntimeFolder();
    return folder.empty() ? std::string() : folder + "/" + className + ".instance";
}

BOOL CInstanceLock::Acquire(const std::string& className)
{
    // Gives up a name already held, even if the new claim then fails.
    Release();
    const std::string path = LockPath(className);
    if (path.empty()) {
        WriteLog("インスタンスの確認に失敗しました [%s]\n", className.c_str());
        return FALSE;
    }
    if (m_file.Open(path, win::FileAccess::ReadWrite, win::FileShare::DenyReadWrite, win::FileCreation::OpenAlways))
        return TRUE;
    // A sharing violation is the normal sign of another holder, so it is not logged.
    if (!m_file.IsSharingViolation())
        WriteLog("インスタンスの確認に失敗しました [%s] [%d]\n", path.c_str(), m_file.Error());
    return FALSE;
}

void CInstanceLock::Release()
{
    m_file.Close();
}
