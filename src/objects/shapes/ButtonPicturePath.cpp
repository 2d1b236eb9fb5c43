#include "objects/shapes/ButtonPicturePath.h"

#include "core/PathUtility.h"

std::string ButtonPicturePath(const std::string& name)
{
    if (name.find(':') != std::string::npos || (!name.empty() && name.front() == '/'))
        return name;
    return MakeAbsolutePath(name, GetProgramFolder());
}
