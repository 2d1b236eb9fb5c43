#include "win/system/Process.h"
#include "win/testing/OpenedUrls.h"

#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <thread>

extern char** environ;

namespace win {
namespace {

DWORD ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return DWORD(WEXITSTATUS(status));
    return WIFSIGNALED(status) ? DWORD(128 + WTERMSIG(status)) : DWORD(1);
}

} // namespace

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept
    : m_pid(other.m_pid)
    , m_ended(other.m_ended)
    , m_exitCode(other.m_exitCode)
{
    other.m_pid = 0;
}

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept
{
    if (this != &other) {
        Release();
        m_pid = other.m_pid;
        m_ended = other.m_ended;
        m_exitCode = other.m_exitCode;
        other.m_pid = 0;
    }
    return *this;
}

ProcessHandle::~ProcessHandle()
{
    Release();
}

void ProcessHandle::Release()
{
    if (m_pid > 0 && !m_ended) {
        const int pid = m_pid;
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
        }).detach();
    }
    m_pid = 0;
}

BOOL ProcessHandle::Wait(DWORD timeoutMs)
{
    if (m_pid <= 0)
        return FALSE;
    if (m_ended)
        return TRUE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const int result = waitpid(m_pid, &status, WNOHANG);
        if (result == m_pid) {
            m_ended = true;
            m_exitCode = ExitCodeOf(status);
            return TRUE;
        }
        if (result < 0 && errno != EINTR)
            return FALSE;
        if (std::chrono::steady_clock::now() >= deadline)
            return FALSE;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

BOOL StartProcess(const std::vector<std::string>& arguments, ProcessHandle* handle)
{
    if (arguments.empty() || arguments[0].empty()) {
        errno = ENOENT;
        return FALSE;
    }
    std::vector<std::string> utf8;
    utf8.reserve(arguments.size());
    for (const std::string& argument : arguments)
        utf8.push_back(Cp932ToUtf8(argument));
    std::vector<char*> argv;
    for (std::string& argument : utf8)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Only the standard streams go to the child, as with inherited handles off.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        // The caller reads why, as after any failed system call.
        errno = error;
        return FALSE;
    }
    ProcessHandle started(pid);
    if (handle != nullptr)
        *handle = std::move(started);
    return TRUE;
}

bool IsExecutableFile(const std::string& path)
{
    struct stat info { };
    return stat(Cp932ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

BOOL OpenWithDesktop(const std::string& path, ProcessHandle* handle)
{
    return StartProcess({ "xdg-open", path }, handle);
}

int ExploreFolder(const std::string& path)
{
    constexpr int kStarted = 42;
    constexpr int kFileNotFound = 2;
    constexpr int kNoAssociation = 31;
    if (path.empty() || !FolderExists(path))
        return kFileNotFound;
    return StartProcess({ "xdg-open", path }) ? kStarted : kNoAssociation;
}

BOOL OpenUrl(const std::string& url)
{
    if (testing::RecordsOpenedUrls()) {
        testing::RecordOpenedUrl(url);
        return TRUE;
    }
    return StartProcess({ "xdg-open", url });
}

void EndProcessAtOnce(int code)
{
    std::fflush(nullptr);
    ::_exit(code);
}

} // namespace win
