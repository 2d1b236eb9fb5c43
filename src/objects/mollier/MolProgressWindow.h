#pragma once
// What a diagram build tells the window that shows its progress: a text, the
// range and position of a bar, and a chance to repaint while the build holds
// the user-interface thread.

#include <string>

class MolProgressWindow {
public:
    virtual ~MolProgressWindow() = default;

    // Line ends "\n" as the text gives them.
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void SetProgressRange(int lower, int upper) = 0;
    virtual void SetProgressPos(int position) = 0;
    // The window is made hidden; the build shows it once its first step has set the range.
    virtual void ShowProgress() = 0;
    // Handles the pending messages of this window only.
    virtual void PumpMessages() = 0;
};
