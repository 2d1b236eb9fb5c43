#pragma once
// The progress window of a SMARTDAC+ transfer over all channels; none for a
// single channel. It closes when the transfer ends, however it ends.

#include <memory>
#include <string>

class CProgressDlg;

class SmartDacProgress {
public:
    // Shown with step 1 and the caption, or not at all.
    SmartDacProgress(bool shown, const char* caption);
    ~SmartDacProgress();
    SmartDacProgress(const SmartDacProgress&) = delete;
    SmartDacProgress& operator=(const SmartDacProgress&) = delete;

    void SetRange(int upper);
    void Step();

private:
    std::unique_ptr<CProgressDlg> m_dialog;
};
