#pragma once
// The picture files a saved layout uses: what its picture, animation and
// button objects name.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CLayoutPictureServices {
public:
    // Loads the layout file (".dpg" of the measurement program, ".dpe" of the
    // viewer) into a layout of its own and appends to the list the picture
    // names its objects use that the list does not hold yet, empty names
    // skipped. FALSE for any other file and when the layout cannot be read.
    BOOL ListLayoutPictures(const std::string& path, std::vector<std::string>& names) const;
};
