#pragma once
// Upkeep of an existing data file before a measurement records into it: an
// incompatible file is moved aside under a free numbered name, and a file
// whose settings lie behind its records is rewritten with them in front.

#include <string>

// The numbered name an incompatible file moves to: its file name upper-cased
// (multibyte characters kept), its first ".SBD" dropped and "(n).SBD"
// appended, n one past the highest number among "*(*).SBD" in the data
// folder (1 when there is none); its folder is kept.
std::string MakeAsideDataFilePath(const std::string& path, const std::string& dataFolder);

// Moves the file to that name; the path moved to, or empty when the move
// failed and the file stayed where it was.
std::string MoveDataFileAside(const std::string& path, const std::string& dataFolder);

// Moves a data file with its settings journal; a journal left at the target
// by a file it replaces goes, as it would be read as the new file's settings.
// False when the file itself did not move.
bool MoveDataFile(const std::string& from, const std::string& to, bool replaceExisting);

// 1, or the failing step: -1 the file did not open, -2 the temporary file was
// not created, -3 and -4 the record areas could not be reached, -5 the copy
// failed, -6 the temporary file could not replace the old one (which then
// stays as it was).
int NormaliseDataFileForAppend(const std::string& path);
