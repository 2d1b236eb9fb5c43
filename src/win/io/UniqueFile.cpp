#include "win/io/UniqueFile.h"

#include "win/text/Cp932.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace win {

namespace {

// Names already taken are skipped; a folder this full is not one to fill.
constexpr int kMaxAttempts = 10000;

} // namespace

std::string CreateUniqueFile(const std::string& folder, const std::string& stem, const std::string& extension, int* error)
{
    int last = 0;
    for (int n = 1; n <= kMaxAttempts; ++n) {
        const std::string path = folder + "/" + stem + "-" + std::to_string(n) + extension;
        const int fd = ::open(Cp932ToUtf8(path).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        last = errno;
        if (last != EEXIST)
            break;
    }
    if (error != nullptr)
        *error = last;
    return std::string();
}

} // namespace win
