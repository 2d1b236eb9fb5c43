#pragma once
// Computation and recording on a SMARTDAC+ unit stopped for the life of a
// settings transfer, and started again at its end where they ran before.

#include "win/kernel/WinTypes.h"

class CSmartDaq;

class RecordingPause {
public:
    explicit RecordingPause(CSmartDaq& driver);
    ~RecordingPause();
    RecordingPause(const RecordingPause&) = delete;
    RecordingPause& operator=(const RecordingPause&) = delete;

    // Stopping failed; nothing is started again.
    bool Failed() const { return m_failed; }

private:
    void Restart(const char* command);

    CSmartDaq& m_driver;
    BYTE m_status[4] = {};
    bool m_failed = false;
};
