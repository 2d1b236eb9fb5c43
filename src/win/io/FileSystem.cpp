#include "win/io/FileSystem.h"

#include "win/text/Cp932.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace win {
namespace {

std::string Native(const std::string& path)
{
    return Cp932ToUtf8(path);
}

std::string FolderOf(const std::string& nativePath)
{
    const std::size_t slash = nativePath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return nativePath.substr(0, slash);
}

void SetError(int* error, int value)
{
    if (error != nullptr)
        *error = value;
}

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int value)
        : fd(value)
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Closing can report a late write error, so it is checked where data was written.
    bool CloseChecked()
    {
        const int value = std::exchange(fd, -1);
        return ::close(value) == 0;
    }
};

bool WriteAll(int fd, std::string_view data)
{
    const char* in = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, in, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        in += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A symbolic link is saved through: the file it names is replaced, the link stays.
std::string ResolveLink(const std::string& nativePath)
{
    struct stat info { };
    if (::lstat(nativePath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return nativePath;
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(nativePath.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : nativePath;
}

int CreateTemporary(const std::string& target, std::string& tempPath)
{
    static std::atomic<unsigned> counter { 0 };
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".~%ld-%u", static_cast<long>(::getpid()), counter++);
        tempPath = target + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool FillEntry(int folderFd, const char* nativeName, FileEntry& entry)
{
    struct stat info { };
    if (::fstatat(folderFd, nativeName, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    entry.isLink = S_ISLNK(info.st_mode);
    if (entry.isLink && ::fstatat(folderFd, nativeName, &info, 0) != 0)
        return false;
    entry.isFolder = S_ISDIR(info.st_mode);
    entry.size = entry.isFolder ? 0 : static_cast<UINT64>(info.st_size);
    entry.modified = info.st_mtim.tv_sec;
    return true;
}

std::size_t CharEnd(std::string_view text, std::size_t pos)
{
    return pos + CharLength(text, pos);
}

bool SameChar(std::string_view a, std::size_t i, std::string_view b, std::size_t j)
{
    return CompareMultibyteNoCase(a.substr(i, CharLength(a, i)), b.substr(j, CharLength(b, j))) == 0;
}

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

bool RemoveTreeNative(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    while (const dirent* item = ::readdir(dir)) {
        if (IsDotEntry(item->d_name))
            continue;
        struct stat info { };
        if (::fstatat(::dirfd(dir), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        (S_ISDIR(info.st_mode) ? folders : files).push_back(folder + "/" + item->d_name);
    }
    ::closedir(dir);
    for (const std::string& file : files) {
        if (::unlink(file.c_str()) != 0)
            return false;
    }
    for (const std::string& sub : folders) {
        if (!RemoveTreeNative(sub))
            return false;
    }
    return ::rmdir(folder.c_str()) == 0;
}

bool CopyNative(const std::string& from, const std::string& to, bool failIfExists)
{
    Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0)
        return false;
    struct stat info { };
    if (::fstat(in.fd, &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    // A copy onto itself would empty the source before reading it.
    struct stat target { };
    if (::stat(to.c_str(), &target) == 0 && target.st_dev == info.st_dev && target.st_ino == info.st_ino)
        return false;
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    Descriptor out(::open(to.c_str(), flags, info.st_mode & 0777));
    if (out.fd < 0)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!WriteAll(out.fd, std::string_view(buffer, static_cast<std::size_t>(n))))
            return false;
    }
    const struct timespec times[2] = { info.st_atim, info.st_mtim };
    ::futimens(out.fd, times);
    return out.CloseChecked();
}

bool IsDigits(const char* text)
{
    return *text != '\0' && std::strspn(text, "0123456789") == std::strlen(text);
}

// Temporaries "<name>.~<pid>-<n>" that a save killed before its rename left;
// those of a living process (a save under way) stay.
void RemoveDeadTemporaries(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    const std::string prefix = target.substr(slash == std::string::npos ? 0 : slash + 1) + ".~";
    DIR* dir = ::opendir(FolderOf(target).c_str());
    if (dir == nullptr)
        return;
    while (const dirent* item = ::readdir(dir)) {
        const char* name = item->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name + prefix.size(), &end, 10);
        if (end == name + prefix.size() || *end != '-' || !IsDigits(end + 1) || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), name, 0);
    }
    ::closedir(dir);
}

SaveResult ReplaceNative(const std::string& target, std::string_view data, int* error)
{
    RemoveDeadTemporaries(target);
    std::string tempPath;
    Descriptor temp(CreateTemporary(target, tempPath));
    if (temp.fd < 0) {
        SetError(error, errno);
        return SaveResult::OpenFailed;
    }
    struct stat old { };
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(temp.fd, old.st_mode & 07777);
    const bool written = WriteAll(temp.fd, data) && ::fsync(temp.fd) == 0 && temp.CloseChecked()
        && ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!written) {
        SetError(error, errno);
        ::unlink(tempPath.c_str());
        return SaveResult::WriteFailed;
    }
    SyncFolder(FolderOf(target));
    return SaveResult::Saved;
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data, int* error)
{
    return ReplaceNative(ResolveLink(Native(path)), data, error) == SaveResult::Saved;
}

// The name itself is replaced: a link there is replaced, never followed, so
// a link put in place of a file (even while it is being saved) cannot lead
// the save onto another file. A link has no sharing of its own to respect.
SaveResult SaveWholeFile(const std::string& path, std::string_view data, FileShare share, int maxAttempts, int* error)
{
    File holder;
    if (!IsSymbolicLink(path)
        && !holder.OpenWithRetries(path, FileAccess::Write, share, FileCreation::OpenExisting, maxAttempts)
        && holder.Error() != ENOENT) {
        SetError(error, holder.Error());
        return SaveResult::OpenFailed;
    }
    return ReplaceNative(Native(path), data, error);
}

bool CreateFolders(const std::string& path)
{
    const std::string native = WithoutTrailingSlashes(Native(path));
    if (native.empty())
        return false;
    std::size_t pos = 0;
    for (;;) {
        pos = native.find('/', pos + 1);
        const std::string level = native.substr(0, pos);
        struct stat info { };
        if (::stat(level.c_str(), &info) != 0) {
            if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST)
                return false;
        } else if (!S_ISDIR(info.st_mode)) {
            return false;
        }
        if (pos == std::string::npos)
            break;
    }
    return FolderExists(path);
}

bool MatchWildcard(std::string_view pattern, std::string_view name)
{
    if (pattern == "*.*")
        pattern = "*";
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || SameChar(pattern, p, name, n))) {
            p = CharEnd(pattern, p);
            n = CharEnd(name, n);
        } else if (starP != std::string_view::npos) {
            p = starP;
            n = starN = CharEnd(name, starN);
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<FileEntry> FindFiles(const std::string& wildcardPath)
{
    std::vector<FileEntry> entries;
    const std::size_t slash = wildcardPath.rfind('/');
    const std::string pattern = slash == std::string::npos ? wildcardPath : wildcardPath.substr(slash + 1);
    // "/x" lists the root; the folder is built whole, as g++ 12 at -O3 warns
    // falsely of overlapping copies when a literal is assigned afterwards.
    const std::string folder
        = slash == std::string::npos ? std::string(".") : wildcardPath.substr(0, slash == 0 ? 1 : slash);
    DIR* dir = ::opendir(Native(folder).c_str());
    if (dir == nullptr)
        return entries;
    while (const dirent* item = ::readdir(dir)) {
        if (IsDotEntry(item->d_name))
            continue;
        FileEntry entry;
        entry.name = Utf8ToCp932(item->d_name);
        if (MatchWildcard(pattern, entry.name) && FillEntry(::dirfd(dir), item->d_name, entry))
            entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
        [](const FileEntry& a, const FileEntry& b) { return CompareMultibyteNoCase(a.name, b.name) < 0; });
    return entries;
}

bool GetFileEntry(const std::string& path, FileEntry& entry)
{
    const std::string native = Native(path);
    if (!FillEntry(AT_FDCWD, native.c_str(), entry))
        return false;
    const std::size_t slash = path.rfind('/');
    entry.name = slash == std::string::npos ? path : path.substr(slash + 1);
    return true;
}

bool FileExists(const std::string& path)
{
    struct stat info { };
    return ::stat(Native(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsSymbolicLink(const std::string& path)
{
    struct stat info { };
    return ::lstat(WithoutTrailingSlashes(Native(path)).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat info { };
    return ::stat(Native(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

UINT64 GetDiskFreeBytes(const std::string& path)
{
    struct statvfs info { };
    if (::statvfs(Native(path).c_str(), &info) != 0)
        return 0;
    return static_cast<UINT64>(info.f_bfree) * info.f_frsize;
}

bool CopyFile(const std::string& from, const std::string& to, bool failIfExists)
{
    return CopyNative(Native(from), Native(to), failIfExists);
}

bool LinkFile(const std::string& existing, const std::string& to)
{
    const std::string source = Native(existing);
    const std::string target = Native(to);
    if (::link(source.c_str(), target.c_str()) == 0)
        return true;
    if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP && errno != ENOSYS)
        return false;
    return CopyNative(source, target, true);
}

bool MoveFile(const std::string& from, const std::string& to, bool replaceExisting)
{
    const std::string source = Native(from);
    const std::string target = Native(to);
    const unsigned flags = replaceExisting ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), flags) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    if (!CopyNative(source, target, !replaceExisting))
        return false;
    return ::unlink(source.c_str()) == 0;
}

bool DeleteFile(const std::string& path)
{
    return ::unlink(Native(path).c_str()) == 0;
}

bool RemoveFolder(const std::string& path)
{
    return ::rmdir(Native(path).c_str()) == 0;
}

bool RemoveFolderTree(const std::string& path)
{
    const std::string native = WithoutTrailingSlashes(Native(path));
    struct stat info { };
    if (::lstat(native.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // Never the root, however the path spells it.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(native.c_str(), nullptr), &std::free);
    if (!real || std::strcmp(real.get(), "/") == 0)
        return false;
    return RemoveTreeNative(native);
}

std::string GetProgramFolder()
{
    if (const char* folder = std::getenv("ZMO_PROGRAM_FOLDER"); folder != nullptr && *folder != '\0')
        return Utf8ToCp932(WithoutTrailingSlashes(folder));
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return GetCurrentFolder();
    return Utf8ToCp932(FolderOf(std::string(buffer, static_cast<std::size_t>(n))));
}

std::string GetProgramFilePath()
{
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n <= 0 ? std::string() : Utf8ToCp932(std::string(buffer, static_cast<std::size_t>(n)));
}

std::string GetDefaultDataFolder()
{
    const char* home = std::getenv("HOME");
    std::string folder = home != nullptr && *home != '\0' ? home : "";
    if (folder.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
            folder = user->pw_dir;
    }
    folder = WithoutTrailingSlashes(folder);
    if (folder == "/")
        folder.clear();
    return Utf8ToCp932(folder + "/ZMDATA");
}

std::string GetCurrentFolder()
{
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return ".";
    return Utf8ToCp932(buffer);
}

std::string ErrorText(int error)
{
    char buffer[512];
    std::string text = Utf8ToCp932(::strerror_r(error, buffer, sizeof buffer));
    while (!text.empty() && std::strchr(" \t\r\n", text.back()) != nullptr)
        text.pop_back();
    return text;
}

bool HasErrorText(int error)
{
    return ::strerrordesc_np(error) != nullptr;
}

void WriteStandardOutput(std::string_view text)
{
    const std::string utf8 = Cp932ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

} // namespace win
