#include "win/ipc/RuntimeFolder.h"

#include "win/kernel/LayerLog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

bool EnsurePrivateFolder(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        LayerLog("cannot create folder %s: %s", folder.c_str(), std::strerror(errno));
        return false;
    }
    struct stat info { };
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()
        || (info.st_mode & 077) != 0) {
        LayerLog("folder %s is not a private folder of this user; not used", folder.c_str());
        return false;
    }
    return true;
}

std::string UserRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime && *runtime ? std::string(runtime) + "/zelmora"
                                                   : std::string(P_tmpdir) + "/zelmora-" + std::to_string(geteuid());
    return EnsurePrivateFolder(folder) ? folder : std::string();
}

} // namespace win
