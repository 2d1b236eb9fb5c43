#include "win/io/OpenFileIdentity.h"

#include "win/text/Cp932.h"

#include <cerrno>
#include <sys/stat.h>

namespace win {

namespace {

bool Fail(int* error, int value)
{
    if (error)
        *error = value;
    return false;
}

} // namespace

bool IsStillAtPath(int fd, const std::string& path, int* error)
{
    struct stat open { };
    if (::fstat(fd, &open) != 0)
        return Fail(error, errno);
    if (open.st_nlink == 0)
        return Fail(error, ENOENT);
    struct stat named { };
    if (::stat(Cp932ToUtf8(path).c_str(), &named) != 0)
        return Fail(error, errno);
    if (named.st_dev != open.st_dev || named.st_ino != open.st_ino)
        return Fail(error, ENOENT);
    return true;
}

} // namespace win
