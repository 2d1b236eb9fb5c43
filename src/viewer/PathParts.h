#pragma once
// A path taken apart as the save names need it: the folder with its last
// "/", the file's title and its extension from the last "." on.

#include <string>

struct PathParts {
    std::string folder;
    std::string title;
    std::string extension;
};

PathParts SplitPath(const std::string& path);
