/*
 * Translates between the names a layout keeps and the full paths of picture files, and brings
 * outside files into the data folder. The folder is asked of the frame host on each call and has
 * its trailing slashes removed, which the prefix test in GetPictureRelativePath relies on. Paths
 * are split at "/" alone.
 */
#include "objects/shapes/PicturePaths.h"

#include "app/CEnvironmentSettings.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "ui/frame/CFrameHost.h"
#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <cctype>
#include <string_view>

namespace {

constexpr char kPastedPrefix[] = "Clip/$";

} // namespace

std::string GetPictureDataFolder()
{
    CFrameHost* host = GetFrameHost();
    std::string folder = host != nullptr ? host->Settings().DataPath : std::string();
    // A lone "/" is kept, since removing it would leave an empty name.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

namespace {

bool NamesDrive(const std::string& name)
{
    // The cast is needed because isalpha is undefined for negative values, which a double-byte
    // character can give.
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

} // namespace

bool HasPictureExtension(const std::string& path, const char* extension)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    return win::CompareMultibyteNoCase(std::string_view(path).substr(dot), extension) == 0;
}

bool IsMetafileName(const std::string& path)
{
    return HasPictureExtension(path, ".wmf") || HasPictureExtension(path, ".emf");
}

std::string GetPictureFullPath(const std::string& name)
{
    if (IsAbsolutePath(name) || NamesDrive(name))
        return name;
    return MakeAbsolutePath(name, GetPictureDataFolder());
}

std::string GetPictureRelativePath(const std::string& path)
{
    const std::string folder = GetPictureDataFolder();
    // The separator is tested as well as the prefix: with the folder "/data", "/data/a.bmp" gives
    // "a.bmp", but "/database/a.bmp" stays whole.
    if (folder.empty() || path.size() <= folder.size() + 1 || path[folder.size()] != '/'
        || win::CompareMultibyteNoCase(std::string_view(path).substr(0, folder.size()), folder) != 0)
        return path;
    return path.substr(folder.size() + 1);
}

bool IsPastedPictureName(const std::string& name)
{
    const std::string_view prefix(kPastedPrefix);
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    return rest.find('/') == std::string_view::npos && rest.find("..") == std::string_view::npos;
}

std::string KeepPictureInDataFolder(const std::string& path, const std::string& subFolder)
{
    const std::string relative = GetPictureRelativePath(path);
    // A changed path means that the file already lies in the data folder, so no copy is needed.
    if (relative != path)
        return relative;
    const std::string folder = GetPictureDataFolder();
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string target = subFolder.empty() ? folder : folder + "/" + subFolder;
    const std::string copy = target + "/" + name;
    // The order matters: without a data folder no file is touched, and an existing target skips
    // both the folder creation and the copy.
    if (folder.empty() || (!win::FileExists(copy) && !(win::CreateFolders(target) && win::CopyFile(path, copy, true)))) {
        WriteLog("画像ファイルをデータフォルダにコピーできません [%s] → [%s]\n", path.c_str(), copy.c_str());
        return path;
    }
    return GetPictureRelativePath(copy);
}
