#pragma once
// Folders, listings, whole-file saves and the program's standard folders.
// Every path is cp932 with "/" separators; the operating system sees UTF-8.

#include "win/io/File.h"
#include "win/kernel/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace win {

// Writes data as the whole new contents of the file: a temporary file in the
// same folder, every write checked, synced and renamed over the path. On
// failure the old file is left whole and *error receives the errno value.
bool WriteFileAtomically(const std::string& path, std::string_view data, int* error = nullptr);

enum class SaveResult { Saved, OpenFailed, WriteFailed };

// A whole-file save that respects sharing: an existing file is held with the
// given sharing mode (write access) while it is replaced; sharing violations
// are retried as File::OpenWithRetries does (maxAttempts 0: without limit).
// OpenFailed: the file could not be held or the temporary file not created;
// WriteFailed: a write, the sync or the rename failed.
SaveResult SaveWholeFile(
    const std::string& path, std::string_view data, FileShare share, int maxAttempts, int* error = nullptr);

// Creates the folder and every missing folder above it; true when it exists afterwards.
bool CreateFolders(const std::string& path);

struct FileEntry {
    std::string name; // the name alone, cp932
    bool isFolder = false;
    bool isLink = false; // a symbolic link; the other fields tell of its target
    UINT64 size = 0;
    INT64 modified = 0; // seconds since 1970-01-01 00:00 UTC
};

// "*" and "?" over cp932 characters, letters compared without case as the
// platform matches file names; "*.*" matches every name.
bool MatchWildcard(std::string_view pattern, std::string_view name);

// The entries of the folder part of wildcardPath whose names match its last
// part ("." and ".." never), in name order without case.
std::vector<FileEntry> FindFiles(const std::string& wildcardPath);

bool GetFileEntry(const std::string& path, FileEntry& entry);
bool FileExists(const std::string& path);
// The name itself is a symbolic link (dangling or not).
bool IsSymbolicLink(const std::string& path);
bool FolderExists(const std::string& path);

// Free bytes of the file system holding path (all of them, not the caller's share); 0 on failure.
UINT64 GetDiskFreeBytes(const std::string& path);

// Copies contents and modification time; with failIfExists an existing target is kept.
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists);
// A second name for the file, so that the contents stay under it when the first name is given to another file;
// a copy where the file system has no second names. An existing file at "to" stays and the call fails.
bool LinkFile(const std::string& existing, const std::string& to);
// Renames, or copies and deletes across file systems; an existing target is
// replaced only when replaceExisting is set.
bool MoveFile(const std::string& from, const std::string& to, bool replaceExisting = false);
bool DeleteFile(const std::string& path);
bool RemoveFolder(const std::string& path);
// Deletes the folder with everything in it: files first, then subfolders depth
// first. Symbolic links are removed, never followed; the root is refused.
bool RemoveFolderTree(const std::string& path);

// The folder of the running program: ZMO_PROGRAM_FOLDER when set, else the
// folder of the executable; without trailing "/".
std::string GetProgramFolder();
// The running program's own file; empty when it cannot be read.
std::string GetProgramFilePath();
// $HOME/ZMDATA: the default data folder that settings name "C:\ZMDATA".
std::string GetDefaultDataFolder();
std::string GetCurrentFolder();

// The C library's text for an errno value, cp932, without its line end.
std::string ErrorText(int error);
// False for a number the C library has no text for.
bool HasErrorText(int error);

// Writes cp932 text to standard output as UTF-8.
void WriteStandardOutput(std::string_view text);

} // namespace win
