#pragma once
// Where the picture objects' files lie: a name that is not absolute (nor
// names a drive) is relative to the data folder, and a pasted picture lies
// in the data folder's "Clip" folder.

#include <string>

// The name as it is when it is absolute or names a drive, else joined to the data folder.
std::string GetPictureFullPath(const std::string& name);
// The path without the data folder in front (compared without regard to case); unchanged outside it.
std::string GetPictureRelativePath(const std::string& path);
// The name is that of a pasted picture ("Clip/$...") lying directly in the Clip folder: no further folder and
// no step up in it.
bool IsPastedPictureName(const std::string& name);
