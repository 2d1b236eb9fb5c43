/*
 * Carries device-independent bitmaps (DIBs) into the drawing context and back out of it.
 * SetDIBitsToDevice and StretchDIBits decode the caller's rows into an image, put it into a
 * temporary memory context and pass that to BitBlt or StretchBlt, so mapping and raster operations
 * work as in other transfers. GetDIBits goes the other way: it fills the caller's header and
 * colour table from the bitmap, then encodes the rows asked for. DIB rows count from the bottom
 * and image rows from the top, so source positions are flipped.
 */
#include "win/painting/CDC.h"

#include "win/painting/CBitmap.h"
#include "win/painting/CDCImpl_p.h"
#include "win/painting/DibPixels_p.h"

#include <algorithm>
#include <cstring>

namespace win {
namespace {

// A memory context on a 32-bit bitmap of the image, as the source of a transfer.
class ImageSource {
public:
    // The pixels are copied into the object's own bitmap, so later changes to the image do not
    // reach the transfer.
    explicit ImageSource(const Image& image)
    {
        m_bitmap.CreateCompatibleBitmap(nullptr, image.Width(), image.Height());
        // One run of width * height pixels is copied, which relies on both images keeping their
        // rows without padding. The product is taken in size_t to stay clear of int overflow.
        std::copy_n(
            image.Bits(), std::size_t(image.Width()) * std::size_t(image.Height()), m_bitmap.GetImage()->Bits());
        m_dc.CreateCompatibleDC(nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
    }
    // The former bitmap goes back in before the context is deleted. The members are then destroyed
    // in reverse order, m_dc ahead of m_bitmap.
    ~ImageSource()
    {
        m_dc.SelectObject(m_old);
        m_dc.DeleteDC();
    }
    // A copy would hold a context tied to the other object's bitmap.
    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    CDC* DC() { return &m_dc; }

private:
    CBitmap m_bitmap;
    CDC m_dc;
    CBitmap* m_old = nullptr;
};

// Gives a copy of the bitmap's own image when it has one, otherwise builds one pixel by pixel
// through GetPixel.
Image ImageOf(const CBitmap& bitmap)
{
    if (const Image* image = bitmap.GetImage())
        return *image;
    Image copy(bitmap.GetWidth(), bitmap.GetHeight());
    for (int y = 0; y < copy.Height(); ++y)
        for (int x = 0; x < copy.Width(); ++x)
            copy.SetPixel(x, y, bitmap.GetPixel(x, y));
    return copy;
}

// Gives an empty table above 8 bits. Otherwise the length is the palette's entry count, which need
// not match the bit depth, so GetDIBits adjusts it.
std::vector<COLORREF> TableOf(const CPalette* palette, const CBitmap& bitmap, int bitCount)
{
    if (bitCount > 8)
        return {};
    // A 1-bit table takes the palette's colours only if the bitmap has more than one bit per pixel
    // and a palette other than the stock one is selected.
    if (bitCount == 1 && (bitmap.GetBitsPerPixel() == 1 || palette == &StockPalette()))
        return { RGB(0, 0, 0), RGB(255, 255, 255) };
    std::vector<COLORREF> table;
    std::vector<PALETTEENTRY> entries(std::size_t(palette->GetEntryCount()));
    palette->GetPaletteEntries(0, UINT(entries.size()), entries.data());
    for (const PALETTEENTRY& e : entries)
        table.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    return table;
}

} // namespace

int CDC::SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSource, int ySource, UINT startScan,
    UINT scanCount, const void* bits, const BITMAPINFO* info, UINT usage)
{
    DibLayout layout;
    // startScan has to be below the height here, or the unsigned subtraction for rows would wrap.
    if (usage != DIB_RGB_COLORS || !ReadDibLayout(info, layout) || startScan >= UINT(layout.height))
        return 0;
    const int rows = int(std::min<UINT>(scanCount, UINT(layout.height) - startScan));
    Image image;
    if (!DecodeDibRows(layout, bits, rows, image))
        return 0;
    // The image holds the DIB's rows startScan .. startScan + rows - 1 counted from the bottom, top row first.
    const int w = int(std::min<DWORD>(width, DWORD(layout.width)));
    const int h = int(std::min<DWORD>(height, DWORD(layout.height)));
    int left = xSource;
    // With height 100, startScan 20, 30 rows, ySource 25 and h 10, the image holds rows 49 down to
    // 20. The source's top row is 34, and 20 + 30 - 25 - 10 = 15 is its place in the image.
    int top = int(startScan) + rows - ySource - h;
    int right = left + w;
    int bottom = top + h;
    // The source area is cut to the decoded rows and the target moves by the same amount: xSource
    // -3 with x 10 starts copying at source column 0 and target x 13.
    const int clippedLeft = std::max(left, 0);
    const int clippedTop = std::max(top, 0);
    right = std::min(right, image.Width());
    bottom = std::min(bottom, image.Height());
    if (clippedLeft < right && clippedTop < bottom) {
        ImageSource source(image);
        BitBlt(x + clippedLeft - left, y + clippedTop - top, right - clippedLeft, bottom - clippedTop, source.DC(),
            clippedLeft, clippedTop, SRCCOPY);
    }
    // The count is that of the rows decoded, even when the clipping left nothing to draw.
    return rows;
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth, int sourceHeight,
    const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    DibLayout layout;
    Image image;
    if (usage != DIB_RGB_COLORS || !ReadDibLayout(info, layout) || !DecodeDibRows(layout, bits, layout.height, image))
        return 0;
    ImageSource source(image);
    // ySource counts from the bottom: height 100, ySource 10 and sourceHeight 20 give top 70.
    const int top = layout.height - ySource - sourceHeight;
    if (!StretchBlt(x, y, width, height, source.DC(), xSource, top, sourceWidth, sourceHeight, rop))
        return 0;
    return layout.height;
}

// The caller picks the bit depth in biBitCount and must leave room behind the header for the
// colour table at 8 bits or fewer.
int CDC::GetDIBits(CBitmap* bitmap, UINT startScan, UINT scanCount, void* bits, BITMAPINFO* info, UINT usage)
{
    if (bitmap == nullptr || !bitmap->GetSafeHandle() || info == nullptr || usage != DIB_RGB_COLORS)
        return 0;
    BITMAPINFOHEADER header;
    // Copied out and back with memcpy, so the caller's buffer needs no particular alignment.
    std::memcpy(&header, static_cast<const void*>(info), sizeof header);
    const int bitCount = header.biBitCount;
    if (header.biSize < sizeof header
        || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32))
        return 0;
    header.biWidth = bitmap->GetWidth();
    header.biHeight = bitmap->GetHeight();
    header.biPlanes = 1;
    header.biCompression = BI_RGB;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 words, so
    // 32 bytes.
    header.biSizeImage = DWORD(((std::size_t(header.biWidth) * bitCount + 31) / 32) * 4 * std::size_t(header.biHeight));
    std::memcpy(static_cast<void*>(info), &header, sizeof header);
    std::vector<COLORREF> table = TableOf(m_impl->s.palette, *bitmap, bitCount);
    if (bitCount <= 8) {
        const std::size_t count = header.biClrUsed != 0 ? header.biClrUsed : std::size_t(1) << bitCount;
        // The table first grows, padded with black, so that the loop can read count entries. It is
        // cut to count afterwards, so the encoder gets just the colours written to the caller.
        table.resize(std::max(table.size(), count), RGB(0, 0, 0));
        auto* entries = reinterpret_cast<std::uint8_t*>(info) + header.biSize;
        for (std::size_t i = 0; i < count; ++i) {
            const RGBQUAD quad { GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0 };
            std::memcpy(entries + i * sizeof quad, &quad, sizeof quad);
        }
        table.resize(count);
    }
    // Without a pixel buffer the call is a query: header and table are filled in and the height is
    // the result.
    if (bits == nullptr)
        return header.biHeight;
    if (startScan >= UINT(header.biHeight))
        return 0;
    const int rows = int(std::min<UINT>(scanCount, UINT(header.biHeight) - startScan));
    EncodeDibRows(ImageOf(*bitmap), bitCount, table, int(startScan), rows, bits);
    return rows;
}

} // namespace win
