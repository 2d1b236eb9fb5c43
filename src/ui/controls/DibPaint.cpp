#include "ui/controls/Dib.h"

#include "ui/controls/DibShape.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CPalette.h"

#include <cstring>
#include <vector>

namespace {

bool IsBlackAndWhite(const BYTE* bytes, const DibShape& shape)
{
    if (shape.colorCount != 2)
        return false;
    const BYTE* table = bytes + shape.headerSize;
    const std::size_t entrySize = shape.core ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
    const BYTE* second = table + entrySize;
    return table[0] == 0 && table[1] == 0 && table[2] == 0 && second[0] == 255 && second[1] == 255 && second[2] == 255;
}

// The rows turned top side up, each padded to 16 bits, as a monochrome bitmap: bit 0 black, bit 1 white.
std::unique_ptr<win::CBitmap> MonochromeBitmap(const BYTE* bytes, const DibShape& shape)
{
    const std::size_t widthBytes = std::size_t((shape.width + 15) / 16) * 2;
    const std::size_t height = std::size_t(shape.height);
    std::vector<BYTE> rows(widthBytes * height);
    const BYTE* pixels = bytes + shape.PixelOffset();
    for (std::size_t i = 0; i < height; ++i)
        std::memcpy(&rows[i * widthBytes], pixels + (height - 1 - i) * shape.rowBytes, widthBytes);
    auto bitmap = std::make_unique<win::CBitmap>();
    if (!bitmap->CreateBitmap(int(shape.width), int(shape.height), 1, 1, rows.data()))
        return nullptr;
    return bitmap;
}

std::unique_ptr<win::CBitmap> ColorBitmap(const BYTE* bytes, const DibShape& shape, win::CPalette* palette)
{
    win::CDC screen;
    win::CPalette* old = palette != nullptr ? screen.SelectPalette(palette, FALSE) : nullptr;
    if (palette != nullptr)
        screen.RealizePalette();
    auto bitmap = std::make_unique<win::CBitmap>();
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes);
    const bool made = bitmap->CreateDIBitmap(
        &screen, &info->bmiHeader, CBM_INIT, bytes + shape.PixelOffset(), info, DIB_RGB_COLORS);
    if (old != nullptr)
        screen.SelectPalette(old, FALSE);
    return made ? std::move(bitmap) : nullptr;
}

int PaintDibBytes(win::CDC* dc, const RECT* destination, const BYTE* bytes, std::size_t size, const RECT* source,
    win::CPalette* palette)
{
    DibShape shape;
    if (dc == nullptr || destination == nullptr || source == nullptr || !ReadDibShape(bytes, size, shape))
        return 0;
    win::CPalette* old = palette != nullptr ? dc->SelectPalette(palette, TRUE) : nullptr;
    dc->SetStretchBltMode(win::COLORONCOLOR);
    const int width = destination->right - destination->left;
    const int height = destination->bottom - destination->top;
    const int sourceWidth = source->right - source->left;
    const int sourceHeight = source->bottom - source->top;
    // Both calls count the source from the picture's bottom row.
    const int fromBottom = int(shape.height) - source->bottom;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes);
    const void* bits = bytes + shape.PixelOffset();
    int result = 0;
    if (width == sourceWidth && height == sourceHeight)
        result = dc->SetDIBitsToDevice(destination->left, destination->top, DWORD(width), DWORD(height), source->left,
            fromBottom, 0, UINT(shape.height), bits, info, DIB_RGB_COLORS);
    else
        result = dc->StretchDIBits(destination->left, destination->top, width, height, source->left, fromBottom,
            sourceWidth, sourceHeight, bits, info, DIB_RGB_COLORS, SRCCOPY);
    if (old != nullptr)
        dc->SelectPalette(old, TRUE);
    return result;
}

} // namespace

std::unique_ptr<win::CBitmap> DibToBitmap(const win::GlobalMemory& dib, win::CPalette* palette)
{
    DibShape shape;
    if (!ReadDibShape(dib.Data(), dib.Size(), shape))
        return nullptr;
    // A 1-bit DIB in other colours than black and white keeps them in a colour bitmap.
    if (shape.bitCount == 1 && shape.compression == BI_RGB && IsBlackAndWhite(dib.Data(), shape))
        return MonochromeBitmap(dib.Data(), shape);
    return ColorBitmap(dib.Data(), shape, palette);
}

int PaintDib(
    win::CDC* dc, const RECT* destination, const win::GlobalMemory& dib, const RECT* source, win::CPalette* palette)
{
    return PaintDibBytes(dc, destination, dib.Data(), dib.Size(), source, palette);
}

int PaintDib(win::CDC* dc, const RECT* destination, const DibResource& dib, const RECT* source, win::CPalette* palette)
{
    return PaintDibBytes(dc, destination, dib.bytes, dib.size, source, palette);
}

int PaintWholeDib(win::CDC* dc, POINT topLeft, const DibResource& dib)
{
    if (dib.bytes == nullptr)
        return 0;
    const RECT whole { 0, 0, static_cast<LONG>(DibWidth(dib.bytes)), static_cast<LONG>(DibHeight(dib.bytes)) };
    const RECT place { topLeft.x, topLeft.y, topLeft.x + whole.right, topLeft.y + whole.bottom };
    return PaintDib(dc, &place, dib, &whole);
}

BOOL StretchBitmap(win::CDC* dc, win::CBitmap* bitmap, win::CPalette* palette, const RECT* destination,
    const RECT* source, int mode, DWORD rop, BOOL foreground)
{
    if (dc == nullptr || destination == nullptr || bitmap == nullptr || !bitmap->GetSafeHandle())
        return FALSE;
    const RECT whole { 0, 0, bitmap->GetWidth(), bitmap->GetHeight() };
    const RECT& from = source != nullptr ? *source : whole;
    win::CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return FALSE;
    win::CPalette* oldPalette = nullptr;
    win::CPalette* oldMemoryPalette = nullptr;
    if (palette != nullptr) {
        oldPalette = dc->SelectPalette(palette, !foreground);
        oldMemoryPalette = memory.SelectPalette(palette, !foreground);
        dc->RealizePalette();
    }
    win::CBitmap* oldBitmap = memory.SelectObject(bitmap);
    dc->SetStretchBltMode(mode);
    if (mode == win::HALFTONE)
        dc->SetBrushOrg(0, 0);
    const BOOL result = oldBitmap != nullptr
        && dc->StretchBlt(destination->left, destination->top, destination->right - destination->left,
            destination->bottom - destination->top, &memory, from.left, from.top, from.right - from.left,
            from.bottom - from.top, rop);
    if (palette != nullptr) {
        dc->SelectPalette(oldPalette, TRUE);
        memory.SelectPalette(oldMemoryPalette, TRUE);
    }
    if (oldBitmap != nullptr)
        memory.SelectObject(oldBitmap);
    memory.DeleteDC();
    return result;
}
