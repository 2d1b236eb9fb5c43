#pragma once
// The two list files of the viewer's command line: data files to merge and
// channel positions to keep. Each line is one entry, however long it is.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

// Empties files, then appends every line (empty lines too) as one data-file
// path; FALSE when the file cannot be read, and files stays empty.
BOOL ReadFileListFile(const std::string& path, std::vector<std::string>& files);

// Empties channels, then appends the integer value of every line (0 for a line
// without a number): 0-based positions in a data file's channel table. FALSE
// when the file cannot be read, and channels stays empty.
BOOL ReadChannelListFile(const std::string& path, std::vector<int>& channels);
