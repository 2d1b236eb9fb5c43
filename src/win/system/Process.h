#pragma once
// Starting programs with an argument vector (never through a shell) and the
// handle of a started process.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

namespace win {

class ProcessHandle {
public:
    ProcessHandle() = default;
    ProcessHandle(ProcessHandle&& other) noexcept;
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    // A process nobody waits for is reaped in the background, never left a zombie.
    ~ProcessHandle();

    bool IsValid() const { return m_pid > 0; }
    int ProcessId() const { return m_pid; }
    // TRUE once the process has ended (within the time); its exit code is then kept.
    BOOL Wait(DWORD timeoutMs);
    DWORD ExitCode() const { return m_exitCode; }

private:
    friend BOOL StartProcess(const std::vector<std::string>& arguments, ProcessHandle* handle);
    explicit ProcessHandle(int pid)
        : m_pid(pid)
    {
    }
    void Release();

    int m_pid = 0;
    bool m_ended = false;
    DWORD m_exitCode = 0;
};

// arguments[0] is the program: a path, or a name looked for on PATH. Texts
// are cp932; they reach the program untouched. FALSE when it cannot start.
BOOL StartProcess(const std::vector<std::string>& arguments, ProcessHandle* handle = nullptr);

// A regular file that may be run (some execute bit set).
bool IsExecutableFile(const std::string& path);

// Opens a document with the desktop's program for it.
BOOL OpenWithDesktop(const std::string& path, ProcessHandle* handle = nullptr);
// Shows a folder in the desktop's file manager. The answer keeps the
// platform's numbers: above 32 when the opener started, 2 for a folder that
// does not exist, 31 when no opener could be started.
int ExploreFolder(const std::string& path);
// A web address opened by the desktop's opener, the address one argument;
// recorded instead while a test asks for it (win/testing/OpenedUrls.h).
BOOL OpenUrl(const std::string& url);

// Ends this process at once with the code: no static object is destroyed and
// no library unloaded, for a program that leaves a thread inside a call that
// never returned and must not pull the ground from under it.
[[noreturn]] void EndProcessAtOnce(int code);

} // namespace win
