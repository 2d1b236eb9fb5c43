#pragma once
// One running process per window class name. The lock of the name lies in the
// per-user runtime folder and is held for the whole run, so two quick starts
// cannot both win the test, and a process that ends lets go of it at once.

#include "win/io/File.h"
#include "win/kernel/WinTypes.h"

#include <string>

class CInstanceLock {
public:
    // FALSE when another process holds the name (or the runtime folder cannot
    // be used, which is logged).
    BOOL Acquire(const std::string& className);
    void Release();
    BOOL IsHeld() const { return m_file.IsOpen() ? TRUE : FALSE; }

    static std::string LockPath(const std::string& className);

private:
    win::File m_file;
};
