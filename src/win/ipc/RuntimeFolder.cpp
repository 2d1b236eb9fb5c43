/*
 * Chooses the per-user folder for sockets and other shared files, and accepts it only if it is a
 * real directory, owned by this user and closed to everyone else. XDG_RUNTIME_DIR comes first,
 * then a folder in the temporary directory named after the user id, then a freshly made one. An
 * empty string means that no folder can be used.
 */
#include "win/ipc/RuntimeFolder.h"

#include "win/kernel/LayerLog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

bool EnsurePrivateFolder(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        LayerLog("cannot create folder %s: %s", folder.c_str(), std::strerror(errno));
        return false;
    }
    // An existing folder passes mkdir, so it is checked here. lstat does not follow links, so a
    // symbolic link is refused; mode 0750 is refused too, as 0750 & 077 is 050.
    struct stat info { };
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()
        || (info.st_mode & 077) != 0) {
        LayerLog("folder %s is not a private folder of this user; not used", folder.c_str());
        return false;
    }
    return true;
}

namespace {

std::string TempFolder()
{
    const char* temp = std::getenv("TMPDIR");
    return temp && *temp ? std::string(temp) : std::string(P_tmpdir);
}

// Where the shared fallback is someone else's: other processes cannot reach
// this one's windows then, but nobody else can take its sockets and locks.
std::string FreshPrivateFolder(const std::string& refused)
{
    // mkdtemp replaces the six X characters in place, so pattern then holds the real path.
    std::string pattern = refused + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        LayerLog("cannot create a private folder in place of %s: %s", refused.c_str(), std::strerror(errno));
        return std::string();
    }
    LayerLog("folder %s is not this user's own; using %s", refused.c_str(), pattern.c_str());
    return pattern;
}

// A missing folder is not foreign: lstat fails, and the caller goes on to create it.
bool IsForeign(const std::string& folder)
{
    struct stat info { };
    return lstat(folder.c_str(), &info) == 0
        && (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0);
}

} // namespace

std::string UserRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::string folder = std::string(runtime) + "/zelmora";
        // No fallback to the temporary directory once XDG_RUNTIME_DIR is set.
        return EnsurePrivateFolder(folder) ? folder : std::string();
    }
    // Once made, the fresh folder stands in for the refused one for the whole process.
    static std::mutex lock;
    static std::string refused;
    static std::string fresh;
    std::lock_guard<std::mutex> guard(lock);
    const std::string shared = TempFolder() + "/zelmora-" + std::to_string(geteuid());
    // A changed TMPDIR gives another shared path, which is then checked afresh.
    if (!fresh.empty() && refused == shared)
        return fresh;
    if (!IsForeign(shared) && EnsurePrivateFolder(shared))
        return shared;
    refused = shared;
    fresh = FreshPrivateFolder(shared);
    return fresh;
}

} // namespace win
