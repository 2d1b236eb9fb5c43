#pragma once
// A file held open by another process with a sharing mode, for tests of the
// sharing retries. The child is forked before the test starts any thread.

#include "win/io/File.h"

#include <string>
#include <sys/types.h>

class HeldFile {
public:
    // The child opens the file (creating it) with write access and the given
    // sharing mode, and keeps it until Release() or, when holdMs is positive,
    // until that many milliseconds have passed.
    HeldFile(const std::string& path, win::FileShare share, int holdMs = 0);
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile();

    bool IsHeld() const { return m_child > 0; }
    void Release();

private:
    pid_t m_child = -1;
    int m_release = -1;
};
