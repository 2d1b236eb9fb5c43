#include "win/io/DriveFolder.h"

#include "win/text/Cp932.h"

#include <cstdlib>

namespace win {

std::string GetDriveFolder(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z')
        return std::string();
    const std::string name = std::string("ZMO_DRIVE_") + letter;
    const char* folder = std::getenv(name.c_str());
    if (folder == nullptr || *folder == '\0')
        return std::string();
    std::string path = Utf8ToCp932(folder);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace win
