#pragma once
// A limit on the size of the files this process writes, so that a write fails as on a full disk,
// for root too. SIGXFSZ is ignored meanwhile: the write past the limit fails instead of ending
// the process. Both are put back when the limit goes out of scope.

#include <csignal>

#include <sys/resource.h>

namespace zmotest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_applied = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the system refused the limit: the test would then prove nothing.
    bool Applied() const { return m_applied; }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_applied = false;
};

} // namespace zmotest
