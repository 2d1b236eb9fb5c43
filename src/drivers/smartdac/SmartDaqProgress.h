#pragma once
// The progress window of a SMARTDAC+ transfer over all channels; none for a
// single channel. It closes when the transfer ends, however it ends.

#include <memory>
#include <string>

class CProgressDlg;

class SmartDaqProgress {
public:
    // Shown with step 1 and the caption, or not at all.
    SmartDaqProgress(bool shown, const char* caption);
    ~SmartDaqProgress();
    SmartDaqProgress(const SmartDaqProgress&) = delete;
    SmartDaqProgress& operator=(const SmartDaqProgress&) = delete;

    void SetRange(int upper);
    void Step();

private:
    std::unique_ptr<CProgressDlg> m_dialog;
};
