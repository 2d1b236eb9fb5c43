#include "ui/controls/DibShape.h"

#include "win/painting/DibLimits.h"
#include "win/painting/DibTypes.h"

#include <cstring>

std::uint64_t DibRowBytes(std::int64_t width, int bitCount)
{
    return ((std::uint64_t(width) * std::uint64_t(bitCount) + 31) / 32) * 4;
}

std::uint64_t DefaultDibColors(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 ? std::uint64_t(1) << bitCount : 0;
}

bool IsRunLengthEncoded(DWORD compression, int bitCount)
{
    return (compression == BI_RLE8 && bitCount == 8) || (compression == BI_RLE4 && bitCount == 4);
}

bool ReadDibShape(const BYTE* bytes, std::size_t size, DibShape& shape)
{
    if (bytes == nullptr || size < sizeof(BITMAPCOREHEADER))
        return false;
    DWORD headerSize = 0;
    std::memcpy(&headerSize, bytes, sizeof headerSize);
    shape = DibShape();
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, bytes, sizeof core);
        shape.core = true;
        shape.width = core.bcWidth;
        shape.height = core.bcHeight;
        shape.bitCount = core.bcBitCount;
        shape.colorCount = DefaultDibColors(shape.bitCount);
        shape.tableSize = shape.colorCount * sizeof(RGBTRIPLE);
    } else {
        BITMAPINFOHEADER info;
        if (headerSize < sizeof info || size < sizeof info)
            return false;
        std::memcpy(&info, bytes, sizeof info);
        shape.width = info.biWidth;
        shape.height = info.biHeight;
        shape.bitCount = info.biBitCount;
        shape.compression = info.biCompression;
        shape.colorCount = info.biClrUsed != 0 ? info.biClrUsed : DefaultDibColors(shape.bitCount);
        shape.tableSize = shape.colorCount * sizeof(RGBQUAD);
    }
    shape.headerSize = headerSize;
    if (shape.width <= 0 || shape.height <= 0 || shape.colorCount > kMaxDibColors
        || std::uint64_t(shape.width) * std::uint64_t(shape.height) > kMaxDibPixels)
        return false;
    shape.rowBytes = DibRowBytes(shape.width, shape.bitCount);
    shape.imageSize = shape.rowBytes * std::uint64_t(shape.height);
    shape.pixelBytes = shape.imageSize;
    if (IsRunLengthEncoded(shape.compression, shape.bitCount)) {
        BITMAPINFOHEADER info;
        std::memcpy(&info, bytes, sizeof info);
        shape.pixelBytes = info.biSizeImage;
    }
    return shape.PixelOffset() + shape.pixelBytes <= size;
}
