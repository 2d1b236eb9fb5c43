#pragma once
// The wait cursor over every window of the program while the object lives;
// nested objects keep it until the outermost ends.

namespace win {

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    static bool IsShown();
};

} // namespace win
