#pragma once
// Where the picture objects' files lie: a name that is not absolute (nor
// names a drive) is relative to the data folder, and a pasted picture lies
// in the data folder's "Clip" folder.

#include <string>

// The file name ends in the extension (".wmf"), compared without regard to case.
bool HasPictureExtension(const std::string& path, const char* extension);
// A Windows or enhanced metafile by its extension.
bool IsMetafileName(const std::string& path);
// The data folder without a trailing separator; empty without a program.
std::string GetPictureDataFolder();
// The name as it is when it is absolute or names a drive, else joined to the data folder.
std::string GetPictureFullPath(const std::string& name);
// The path without the data folder in front (compared without regard to case); unchanged outside it.
std::string GetPictureRelativePath(const std::string& path);
// The name is that of a pasted picture ("Clip/$...") lying directly in the Clip folder: no further folder and
// no step up in it.
bool IsPastedPictureName(const std::string& name);
// The name a picture file is kept under: its path relative to the data folder when it lies inside it, else the
// name of its copy in the sub-folder of the data folder (empty: the data folder itself), where a file of the same
// name is kept and used instead. A copy that fails is logged and the path stays as it was.
std::string KeepPictureInDataFolder(const std::string& path, const std::string& subFolder);
