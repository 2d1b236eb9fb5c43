#pragma once
// What the picture housekeeping asks of a display object that shows picture
// files, so that the services need not know the object classes.

#include <string>
#include <vector>

class CPictureFileUser {
public:
    virtual ~CPictureFileUser() = default;

    // The object's picture file names in their order, empty ones included.
    virtual std::vector<std::string> GetPictureNames() const = 0;
    // The file a new picture object shows, given before it is attached (relative to the
    // data folder or absolute). Objects whose pictures come from their settings keep them.
    virtual void TakePictureFile(const std::string& path) { (void)path; }
};
