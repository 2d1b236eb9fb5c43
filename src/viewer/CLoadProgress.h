#pragma once
// The progress window of a data load. The loops step it far more often than
// a person can see, so the window takes the steps at most every 50 ms and
// lets the waiting messages through only then; the position stays exact.

#include "ui/controls/CProgressDlg.h"

#include <functional>

class CLoadProgress {
public:
    using TickSource = std::function<DWORD()>;
    static constexpr DWORD kPumpInterval = 50;

    explicit CLoadProgress(TickSource tickCount = TickSource());
    ~CLoadProgress();
    CLoadProgress(const CLoadProgress&) = delete;
    CLoadProgress& operator=(const CLoadProgress&) = delete;

    // The window "データファイル読み込み中" over 0 .. upper.
    void Open(int upper);
    // Advances by steps; TRUE when the user pressed Esc and answered Yes to stopping.
    BOOL Step(int steps = 1);
    void Close();

private:
    BOOL AsksToStop();

    TickSource m_tickCount;
    CProgressDlg m_dialog;
    DWORD m_lastPump = 0;
    int m_pending = 0;
};
