#include "viewer/PathParts.h"

// "/" and "." are never trail bytes of a cp932 character.
PathParts SplitPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    const std::size_t nameEnd = dot != std::string::npos && dot >= nameStart ? dot : path.size();
    return PathParts { path.substr(0, nameStart), path.substr(nameStart, nameEnd - nameStart), path.substr(nameEnd) };
}
