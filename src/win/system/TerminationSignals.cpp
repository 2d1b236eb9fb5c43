/*
 * Carries a signal out of its handler into the Qt event loop. The handler writes one byte to a
 * pipe, a socket notifier sees the read end become readable, and its slot empties the pipe and
 * calls the given function. The write end sits in a global because a signal handler gets no
 * context of its own.
 */
#include "win/system/TerminationSignals_p.h"

#include "win/kernel/LayerLog.h"
#include "win/kernel/QtApplication_p.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace win {
namespace {

constexpr int kSignals[] = { SIGTERM, SIGINT };

std::atomic<int> g_writeFd { -1 };

extern "C" void OnTerminationSignal(int)
{
    // write may change errno under the code that was interrupted, so the old value is put back.
    const int savedErrno = errno;
    const int fd = g_writeFd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

struct TerminationSignals::Impl {
    int fds[2] = { -1, -1 };
    struct sigaction former[std::size(kSignals)] {};
    bool installed = false;
    std::unique_ptr<QSocketNotifier> notifier;
};

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : m_impl(std::make_unique<Impl>())
{
    EnsureQtApplication();
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the draining loop ends
    // once the pipe is empty.
    if (pipe2(m_impl->fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        LayerLog("termination signals: no pipe: %s", std::strerror(errno));
        return;
    }
    const int readFd = m_impl->fds[0];
    m_impl->notifier = std::make_unique<QSocketNotifier>(readFd, QSocketNotifier::Read);
    QObject::connect(m_impl->notifier.get(), &QSocketNotifier::activated, [readFd, onSignal] {
        char bytes[16];
        // Three signals arriving before the loop runs leave three bytes but give one call.
        while (read(readFd, bytes, sizeof bytes) > 0) { }
        onSignal();
    });
    g_writeFd = m_impl->fds[1];
    struct sigaction action { };
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &m_impl->former[i]);
    m_impl->installed = true;
}

TerminationSignals::~TerminationSignals()
{
    if (m_impl->installed) {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &m_impl->former[i], nullptr);
    }
    // The handlers are restored first, and the notifier goes before the descriptor it watches is
    // closed.
    g_writeFd = -1;
    m_impl->notifier.reset();
    for (int fd : m_impl->fds) {
        if (fd >= 0)
            close(fd);
    }
}

bool TerminationSignals::IsWatching() const
{
    return m_impl->installed;
}

void IgnoreFileSizeLimitSignal()
{
    struct sigaction action { };
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace win
