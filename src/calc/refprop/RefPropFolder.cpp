/*
 * Every path starts from one global string that is empty until ResetRefPropFolder runs; before
 * that, FluidsFolder gives the relative path "fluids/".
 */
#include "calc/refprop/RefPropFolder.h"

#include "core/PathUtility.h"
#include "win/io/FileSystem.h"

#include <cstdlib>

std::string RefPropFolder;

std::string GetProgramDirectory()
{
    return GetProgramFolder();
}

void ResetRefPropFolder()
{
    const char* prefix = std::getenv("RPPrefix");
    RefPropFolder = prefix != nullptr && *prefix != '\0' ? prefix : GetProgramDirectory();
    if (RefPropFolder.empty() || RefPropFolder.back() != '/')
        RefPropFolder += '/';
}

std::string FluidsFolder()
{
    return RefPropFolder + "fluids/";
}

std::string MixturesFolder()
{
    return RefPropFolder + "mixtures/";
}

std::string FindFileNoCase(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // The requested path itself is the search pattern; the first match that is not a folder wins,
    // and its spelling replaces the requested one.
    for (const win::FileEntry& entry : win::FindFiles(path))
        if (!entry.isFolder)
            return folder + entry.name;
    return std::string();
}
