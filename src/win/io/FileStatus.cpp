#include "win/io/FileStatus.h"

#include "win/text/Cp932.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace win {

bool GetFileStatus(const std::string& path, FileStatus& status)
{
    struct statx info { };
    const std::string native = Cp932ToUtf8(path);
    if (statx(AT_FDCWD, native.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return false;
    status.isFolder = S_ISDIR(info.stx_mode);
    status.size = info.stx_size;
    status.modified = info.stx_mtime.tv_sec;
    status.created = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec;
    return true;
}

} // namespace win
