/*
 * Log calls append to one file chosen by folder and name; debug calls reach standard output only
 * while switched on.
 */
#pragma once
// The operation log "Log.txt" and debug output.

#include "win/kernel/WinTypes.h"

#include <string>

// Returns 0 whether the line was written or left out.
int WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetLogFolder(const std::string& folder);
void SetLogFileName(const std::string& name);
std::string GetLogFilePath();

void SetDebugOutput(BOOL on);
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
