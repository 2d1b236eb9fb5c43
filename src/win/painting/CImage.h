#pragma once
// A raster picture read from a file by the toolkit's image readers (BMP,
// JPEG, GIF, PNG, TIFF and any other format installed), drawn stretched into
// a drawing context with the context's stretch mode. Pixels of partial alpha
// are blended over what the context holds.

#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>

namespace win {

class CDC;

class CImage {
public:
    CImage();
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // FALSE when the file cannot be read or decoded; the image is then empty.
    BOOL Load(const std::string& path);
    void Destroy();
    bool IsNull() const;
    int GetWidth() const;
    int GetHeight() const;

    // The whole picture onto the rectangle (logical units of the context); FALSE for an empty image.
    BOOL StretchBlt(CDC* dc, const RECT& destination) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace win
