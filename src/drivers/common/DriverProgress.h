#pragma once
// The progress window of a unit transfer over all channels; none for a
// single channel, nor off the user-interface thread. It closes when the
// transfer ends, however it ends.

#include <memory>
#include <string>

class CProgressDlg;

class DriverProgress {
public:
    // Shown with step 1 and the caption, or not at all.
    DriverProgress(bool shown, const char* caption);
    ~DriverProgress();
    DriverProgress(const DriverProgress&) = delete;
    DriverProgress& operator=(const DriverProgress&) = delete;

    void SetRange(int upper);
    void Step();

private:
    std::unique_ptr<CProgressDlg> m_dialog;
};
