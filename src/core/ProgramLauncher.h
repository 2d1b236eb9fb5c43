#pragma once
// Starting other programs and documents, and the version texts of our programs.

#include "win/kernel/WinTypes.h"
#include "win/system/Process.h"

#include <string>
#include <vector>

// Starts the program with the arguments. Both texts together form a command
// line of at most 1,023 characters, split into words as the platform splits
// a command line (blanks separate, double quotes group); the words reach the
// program untouched, never through a shell. A document (a file that is
// neither executable nor without extension) opens with the desktop's program
// for it. TRUE when the process was created; process, when given, then owns
// it. FALSE leaves the reason in errno (GetSystemErrorText gives its text).
BOOL LaunchProgram(const std::string& program, const std::string& arguments, win::ProcessHandle* process = nullptr);

// The words of a command line: blanks separate, double quotes group (and are removed).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The "FileVersion" text of one of our programs; FALSE (text unchanged) for a
// file without version information.
BOOL GetFileVersionText(const std::string& path, std::string& text);
// Any named text of the version information; TRUE with the text unchanged when the name is missing.
BOOL GetVersionString(const std::string& path, const std::string& name, std::string& text);

// Shutting down is granted by the session manager when asked, not by a
// privilege of the process: there is nothing to enable, so this is TRUE.
BOOL EnableShutdownPrivilege();
