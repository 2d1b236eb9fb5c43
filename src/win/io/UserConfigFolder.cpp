#include "win/io/UserConfigFolder.h"

#include "win/text/Cp932.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace win {

namespace {

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return std::string();
}

std::string WithoutTrailingSlashes(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

std::string GetUserConfigFolder()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
        return Utf8ToCp932(WithoutTrailingSlashes(config));
    std::string home = WithoutTrailingSlashes(HomeFolder());
    if (home == "/")
        home.clear();
    return Utf8ToCp932(home + "/.config");
}

} // namespace win
