#pragma once
// SIGTERM and SIGINT, this platform's log-off, turned into a call on the
// user-interface thread: the handler only writes to a pipe that the event
// dispatcher watches. While an object lives the signals no longer end the
// process; destroying it restores the former handlers. One at a time.
// SIGXFSZ is ignored for good: a write past the file size limit then fails
// with EFBIG and takes the caller's error path instead of ending the program.

#include <functional>
#include <memory>

namespace win {

class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or the handlers could not be set up.
    bool IsWatching() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

void IgnoreFileSizeLimitSignal();

} // namespace win
