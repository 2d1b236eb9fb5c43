#pragma once
// Second processes for the inter-process tests: fork, run a function, exit with
// its result. Tests fork before any thread or Qt object exists.

#include <csignal>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zmotest {

class ChildProcess {
public:
    explicit ChildProcess(const std::function<int()>& body)
    {
        m_pid = fork();
        if (m_pid == 0)
            _exit(body());
    }
    ~ChildProcess()
    {
        Kill();
        Wait();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }

    // The child's exit code, or -signal when a signal ended it.
    int Wait()
    {
        if (m_waited || m_pid <= 0)
            return m_result;
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_waited = true;
        m_result = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return m_result;
    }

    void Kill()
    {
        if (m_pid > 0 && !m_waited)
            kill(m_pid, SIGKILL);
    }

private:
    pid_t m_pid = -1;
    bool m_waited = false;
    int m_result = 0;
};

// A one-byte signal between parent and child.
class Pipe {
public:
    Pipe()
    {
        if (pipe(m_fds) != 0)
            m_fds[0] = m_fds[1] = -1;
    }
    ~Pipe()
    {
        for (int fd : m_fds) {
            if (fd >= 0)
                close(fd);
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void Signal()
    {
        const char byte = 1;
        [[maybe_unused]] ssize_t written = write(m_fds[1], &byte, 1);
    }

    // False when nothing came within the time.
    bool AwaitSignal(int timeoutMilliseconds = 5000)
    {
        pollfd entry { m_fds[0], POLLIN, 0 };
        if (poll(&entry, 1, timeoutMilliseconds) != 1)
            return false;
        char byte = 0;
        return read(m_fds[0], &byte, 1) == 1;
    }

private:
    int m_fds[2] = { -1, -1 };
};

// A name no other test process uses.
inline std::string UniqueName(const std::string& stem)
{
    return stem + "." + std::to_string(getpid());
}

} // namespace zmotest
