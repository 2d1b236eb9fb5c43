/*
 * Path helpers work on text alone, while the others touch the disk. The list functions append to
 * the caller's vectors and return the total size, so pass empty ones to get the number of files
 * found.
 */
#pragma once
// Path and file-system utilities. Paths use "/" inside the program.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

std::string GetProgramFolder();
BOOL IsAbsolutePath(const std::string& path);
std::string SkipPathPrefix(const std::string& path, const std::string& prefix);
std::string MakeAbsolutePath(const std::string& name, const std::string& baseFolder);
BOOL CreateFolderPath(const std::string& folder);
BOOL DeleteFolderTree(const std::string& folder);
UINT64 GetFreeDiskSpace(const std::string& path);
int ListFiles(const std::string& wildcardPath, std::vector<std::string>& files);
// Both vectors must start with equal lengths to stay matched by index.
int ListFilesWithSizes(
    const std::string& wildcardPath, std::vector<std::string>& files, std::vector<UINT64>& sizes, INT64 changedAfter);
void DeleteFiles(const std::string& wildcardPath);
BOOL IsFileInUse(const std::string& path);
