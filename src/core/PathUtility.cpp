/*
 * Joins and shortens paths as plain text, and wraps the platform layer's folder, disk and file
 * searches with checks of their own. Creating and deleting folders demand an absolute path. The
 * wildcard functions share one pattern: the folder part is cut from the wildcard and put back
 * before each found name, and folders are passed over.
 */
#include "core/PathUtility.h"

#include "win/io/File.h"
#include "win/io/FileSystem.h"

namespace {

constexpr std::size_t kPathLimit = 2046;

// "/data//" becomes "/data", and "/" becomes empty, which the callers rely on.
std::string WithoutTrailingSlashes(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

std::string FolderPart(const std::string& wildcardPath)
{
    const std::size_t slash = wildcardPath.rfind('/');
    return slash == std::string::npos ? std::string() : wildcardPath.substr(0, slash + 1);
}

} // namespace

std::string GetProgramFolder()
{
    return win::GetProgramFolder();
}

BOOL IsAbsolutePath(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::string SkipPathPrefix(const std::string& path, const std::string& prefix)
{
    if (path.compare(0, prefix.size(), prefix) != 0)
        return path;
    // Only one slash is dropped, so "/app/data/a.ini" without "/app" gives the relative
    // "data/a.ini".
    std::string rest = path.substr(prefix.size());
    if (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    return rest;
}

std::string MakeAbsolutePath(const std::string& name, const std::string& baseFolder)
{
    if (IsAbsolutePath(name))
        return name;
    // Stripping first avoids a double slash: base "/" and name "a" give "/a".
    return WithoutTrailingSlashes(baseFolder) + "/" + name;
}

// Relative paths are refused: they would depend on the current folder.
BOOL CreateFolderPath(const std::string& folder)
{
    if (folder.empty() || folder.size() > kPathLimit || !IsAbsolutePath(folder))
        return FALSE;
    return win::CreateFolders(folder) ? TRUE : FALSE;
}

BOOL DeleteFolderTree(const std::string& folder)
{
    // The second test refuses the root, however many slashes spell it.
    if (!IsAbsolutePath(folder) || WithoutTrailingSlashes(folder).empty())
        return FALSE;
    return win::RemoveFolderTree(folder) ? TRUE : FALSE;
}

UINT64 GetFreeDiskSpace(const std::string& path)
{
    if (path.size() > kPathLimit)
        return 0;
    return win::GetDiskFreeBytes(path);
}

int ListFiles(const std::string& wildcardPath, std::vector<std::string>& files)
{
    const std::string folder = FolderPart(wildcardPath);
    for (const win::FileEntry& entry : win::FindFiles(wildcardPath)) {
        if (!entry.isFolder)
            files.push_back(folder + entry.name);
    }
    // Found files are appended, so the count includes whatever the vector held before the call.
    return static_cast<int>(files.size());
}

int ListFilesWithSizes(
    const std::string& wildcardPath, std::vector<std::string>& files, std::vector<UINT64>& sizes, INT64 changedAfter)
{
    const std::string folder = FolderPart(wildcardPath);
    for (const win::FileEntry& entry : win::FindFiles(wildcardPath)) {
        // Zero turns the time filter off; otherwise a file changed exactly at the limit is left
        // out.
        if (entry.isFolder || (changedAfter != 0 && entry.modified <= changedAfter))
            continue;
        files.push_back(folder + entry.name);
        sizes.push_back(entry.size);
    }
    return static_cast<int>(files.size());
}

void DeleteFiles(const std::string& wildcardPath)
{
    const std::string folder = FolderPart(wildcardPath);
    for (const win::FileEntry& entry : win::FindFiles(wildcardPath)) {
        if (!entry.isFolder)
            win::DeleteFile(folder + entry.name);
    }
}

BOOL IsFileInUse(const std::string& path)
{
    if (!win::FileExists(path))
        return FALSE;
    win::File file;
    if (file.Open(path, win::FileAccess::Read, win::FileShare::DenyReadWrite))
        return FALSE;
    // A failed open counts as in use only for a sharing conflict; a missing right, for example,
    // gives FALSE.
    return file.IsSharingViolation() ? TRUE : FALSE;
}
