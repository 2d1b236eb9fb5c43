#include "ui/controls/Dib.h"

#include "ui/controls/DibShape.h"
#include "win/io/File.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CPalette.h"
#include "win/painting/DibLimits.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kFileHeaderSize = sizeof(BITMAPFILEHEADER);

bool ReadExactly(win::File& file, void* buffer, std::size_t count)
{
    return file.Read(buffer, count) == static_cast<long long>(count);
}

bool ReadFileHeader(win::File& file, BITMAPFILEHEADER& fileHeader)
{
    return ReadExactly(file, &fileHeader, sizeof fileHeader) && fileHeader.bfType == kBitmapFileType;
}

// A movable block of the new size holding the old one's bytes, as a grown block does.
win::GlobalMemory Grown(const win::GlobalMemory& block, std::size_t size)
{
    win::GlobalMemory grown = win::GlobalMemory::Allocate(size);
    if (grown)
        std::memcpy(grown.Data(), block.Data(), std::min(size, block.Size()));
    return grown;
}

// The rows of a run-length encoded DIB expanded through a device bitmap into a DIB of the same bit count; none
// when the graphics calls cannot do it.
win::GlobalMemory Uncompressed(const win::GlobalMemory& dib)
{
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.Data(), sizeof header);
    if (header.biBitCount != 1 && header.biBitCount != 4 && header.biBitCount != 8)
        return win::GlobalMemory();
    std::unique_ptr<win::CPalette> palette = CreatePaletteFromDib(dib);
    if (!palette)
        return win::GlobalMemory();
    std::unique_ptr<win::CBitmap> bitmap = DibToBitmap(dib, palette.get());
    if (!bitmap)
        return win::GlobalMemory();
    const std::size_t tableSize = std::size_t(header.biClrUsed) * sizeof(RGBQUAD);
    win::GlobalMemory info = Grown(dib, sizeof header + tableSize);
    header.biCompression = BI_RGB;
    header.biSizeImage = 0;
    if (!info)
        return win::GlobalMemory();
    std::memcpy(info.Data(), &header, sizeof header);
    win::CDC screen;
    win::CPalette* old = screen.SelectPalette(palette.get(), FALSE);
    screen.RealizePalette();
    auto* bitmapInfo = reinterpret_cast<BITMAPINFO*>(info.Data());
    win::GlobalMemory result;
    if (screen.GetDIBits(bitmap.get(), 0, UINT(header.biHeight), nullptr, bitmapInfo, DIB_RGB_COLORS) != 0) {
        std::memcpy(&header, info.Data(), sizeof header);
        if (header.biSizeImage == 0)
            header.biSizeImage = DWORD(DibRowBytes(header.biWidth, header.biBitCount) * DWORD(header.biHeight));
        std::memcpy(info.Data(), &header, sizeof header);
        result = Grown(info, sizeof header + tableSize + header.biSizeImage);
        if (result
            && screen.GetDIBits(bitmap.get(), 0, UINT(header.biHeight), result.Data() + sizeof header + tableSize,
                   reinterpret_cast<BITMAPINFO*>(result.Data()), DIB_RGB_COLORS)
                != header.biHeight)
            result = win::GlobalMemory();
    }
    screen.SelectPalette(old, FALSE);
    return result;
}

bool HoldsPicture(const BITMAPINFOHEADER& header)
{
    return header.biSize == sizeof header && header.biWidth > 0 && header.biHeight > 0
        && std::uint64_t(header.biWidth) * std::uint64_t(header.biHeight) <= kMaxDibPixels;
}

// Whether the file holds the colour table behind the headers and the pixels where they are read from, so that
// a header claiming more than the file has is refused before anything is allocated for it.
bool FileHolds(win::File& file, const BITMAPFILEHEADER& fileHeader, std::uint64_t tableSize, std::uint64_t image)
{
    const INT64 length = file.Size();
    const std::uint64_t tableEnd = kFileHeaderSize + sizeof(BITMAPINFOHEADER) + tableSize;
    const std::uint64_t pixelStart = fileHeader.bfOffBits != 0 ? fileHeader.bfOffBits : tableEnd;
    return length >= 0 && tableEnd <= std::uint64_t(length) && pixelStart + image <= std::uint64_t(length);
}

// The DIB of an open file after its file header, with the colours-used and image-size fields filled in.
win::GlobalMemory ReadDib(win::File& file, const BITMAPFILEHEADER& fileHeader)
{
    BITMAPINFOHEADER header;
    if (!ReadExactly(file, &header, sizeof header) || !HoldsPicture(header))
        return win::GlobalMemory();
    std::uint64_t colors = header.biClrUsed;
    if (colors == 0)
        colors = DefaultDibColors(header.biBitCount);
    const std::uint64_t computed = DibRowBytes(header.biWidth, header.biBitCount) * std::uint64_t(header.biHeight);
    const bool runLength = IsRunLengthEncoded(header.biCompression, header.biBitCount);
    const std::uint64_t image = header.biSizeImage == 0 ? computed
        : runLength                                     ? header.biSizeImage
                                                        : std::max<std::uint64_t>(header.biSizeImage, computed);
    const std::uint64_t total = sizeof header + colors * sizeof(RGBQUAD) + image;
    if (colors > kMaxDibColors || total > std::numeric_limits<DWORD>::max()
        || !FileHolds(file, fileHeader, colors * sizeof(RGBQUAD), image))
        return win::GlobalMemory();
    header.biClrUsed = DWORD(colors);
    if (header.biSizeImage == 0)
        header.biSizeImage = DWORD(image);
    win::GlobalMemory dib = win::GlobalMemory::Allocate(std::size_t(total));
    if (!dib)
        return dib;
    std::memcpy(dib.Data(), &header, sizeof header);
    BYTE* table = dib.Data() + sizeof header;
    const std::size_t tableSize = std::size_t(colors) * sizeof(RGBQUAD);
    if (!ReadExactly(file, table, tableSize))
        return win::GlobalMemory();
    if (fileHeader.bfOffBits != 0 && !file.Seek(fileHeader.bfOffBits))
        return win::GlobalMemory();
    if (!ReadExactly(file, table + tableSize, std::size_t(image)))
        return win::GlobalMemory();
    return dib;
}

} // namespace

win::GlobalMemory ReadDibFile(const std::string& path)
{
    win::File file;
    BITMAPFILEHEADER fileHeader;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyWrite) || !ReadFileHeader(file, fileHeader))
        return win::GlobalMemory();
    win::GlobalMemory dib = ReadDib(file, fileHeader);
    file.Close();
    BITMAPINFOHEADER header;
    if (dib)
        std::memcpy(&header, dib.Data(), sizeof header);
    if (dib && header.biCompression != BI_RGB) {
        if (win::GlobalMemory expanded = Uncompressed(dib))
            return expanded;
    }
    return dib;
}

BOOL WriteDibFile(const std::string& path, win::GlobalMemory& dib)
{
    win::File file;
    if (!file.Open(path, win::FileAccess::Write, win::FileShare::DenyReadWrite, win::FileCreation::CreateAlways))
        return FALSE;
    DibShape shape;
    if (!ReadDibShape(dib.Data(), dib.Size(), shape) || shape.core || shape.headerSize != sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.Data(), sizeof header);
    if (header.biCompression != BI_RLE8 && header.biCompression != BI_RLE4) {
        header.biSizeImage = DWORD(shape.imageSize);
        std::memcpy(dib.Data(), &header, sizeof header);
    }
    const std::uint64_t dibSize = shape.PixelOffset() + shape.pixelBytes;
    if (dibSize + kFileHeaderSize > std::numeric_limits<DWORD>::max())
        return FALSE;
    BITMAPFILEHEADER fileHeader;
    fileHeader.bfType = kBitmapFileType;
    fileHeader.bfSize = DWORD(dibSize + kFileHeaderSize);
    fileHeader.bfOffBits = DWORD(shape.PixelOffset() + kFileHeaderSize);
    const bool written = file.Write(&fileHeader, sizeof fileHeader) && file.Write(dib.Data(), std::size_t(dibSize));
    return written ? TRUE : FALSE;
}

win::GlobalMemory LoadDibFromFile(const std::string& path)
{
    win::File file;
    BITMAPFILEHEADER fileHeader;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyWrite) || !ReadFileHeader(file, fileHeader))
        return win::GlobalMemory();
    const INT64 length = file.Size();
    if (length < INT64(kFileHeaderSize))
        return win::GlobalMemory();
    const std::size_t size = std::size_t(length) - kFileHeaderSize;
    win::GlobalMemory dib = win::GlobalMemory::Allocate(size);
    if (!dib || !ReadExactly(file, dib.Data(), size))
        return win::GlobalMemory();
    return dib;
}
