#include "objects/shapes/PicturePaths.h"

#include "app/CEnvironmentSettings.h"
#include "core/PathUtility.h"
#include "ui/frame/CFrameHost.h"
#include "win/text/Cp932.h"

#include <cctype>
#include <string_view>

namespace {

constexpr char kPastedPrefix[] = "Clip/$";

std::string DataFolder()
{
    CFrameHost* host = GetFrameHost();
    std::string folder = host != nullptr ? host->Settings().DataPath : std::string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool NamesDrive(const std::string& name)
{
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

} // namespace

std::string GetPictureFullPath(const std::string& name)
{
    if (IsAbsolutePath(name) || NamesDrive(name))
        return name;
    return MakeAbsolutePath(name, DataFolder());
}

std::string GetPictureRelativePath(const std::string& path)
{
    const std::string folder = DataFolder();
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
