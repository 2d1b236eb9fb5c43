#pragma once
// What the program's arguments ask the framework for: a new document, or the
// document of the first argument that is not a flag. CWinApp::ParseCommandLine
// hands each argument to ParseParam; a flag is an argument that starts with
// "-" (only "-": on this platform "/" starts an absolute path) and comes
// without it.

#include "win/kernel/WinTypes.h"

#include <string>

namespace win {

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // The default: the first non-flag is the file to open, the flag "nologo"
    // (any case) clears m_bShowSplash, other flags are ignored.
    virtual void ParseParam(const char* param, BOOL isFlag, BOOL isLast);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    BOOL m_bShowSplash = TRUE;
};

} // namespace win
