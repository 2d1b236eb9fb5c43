#include "ui/frame/FrameResources.h"

#include "win/system/Resources.h"

#include <mutex>
#include <vector>

namespace {

constexpr int kSide = 16;
constexpr COLORREF kBackground = RGB(192, 192, 192);
constexpr COLORREF kInks[] = { RGB(0, 0, 128), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 0, 128), RGB(0, 128, 128),
    RGB(128, 128, 0), RGB(0, 0, 0), RGB(0, 0, 255) };

// One glyph a command: a shape of four kinds in one of eight inks, told
// apart further by a row of marks at the foot.
bool IsInk(int kind, int marks, int x, int y)
{
    if (y == 14)
        return x >= 2 && x < 14 && (x % 3) != 1 && ((marks >> ((x - 2) / 3)) & 1) != 0;
    const int dx = x - 8;
    const int dy = y - 7;
    switch (kind) {
    case 0:
        return x >= 3 && x <= 12 && y >= 2 && y <= 11 && (x == 3 || x == 12 || y == 2 || y == 11);
    case 1:
        return dx * dx + dy * dy <= 20;
    case 2:
        return y >= 2 && y <= 11 && x >= 8 - (y - 2) / 2 && x <= 8 + (y - 2) / 2;
    default:
        return (x == y + 1 || x == 14 - y) && y >= 2 && y <= 11;
    }
}

std::vector<COLORREF> Strip(int count, int first)
{
    std::vector<COLORREF> pixels(std::size_t(count * kSide * kSide), kBackground);
    for (int image = 0; image < count; ++image) {
        const int n = first + image;
        const COLORREF ink = kInks[n % 8];
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (IsInk(n % 4, n / 4 + 1, x, y))
                    pixels[std::size_t(y * count * kSide + image * kSide + x)] = ink;
            }
        }
    }
    return pixels;
}

void AddBitmap(UINT id, int count, int first)
{
    win::AddBitmapResource(id, count * kSide, kSide, Strip(count, first));
}

} // namespace

void RegisterFrameResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const std::vector<UINT> toolBar { 32771, 32772, 32778, 57607, 57609, 32805, 32775, 32773, 32781, 32780, 32798,
            32799, 32847, 32804 };
        const std::vector<UINT> startupObjectBar { 32806, 32818, 32816, 32820, 32821, 32822, 32823, 32819, 32807 };
        const std::vector<UINT> objectBar { 32806, 32809, 32812, 32810, 32813, 32818, 32819, 32814, 32811, 32815, 32816,
            32817, 32820, 32821, 32822, 32823, 32807 };
        const std::vector<UINT> layoutBar { 32824, 32825, 32826, 32827, 0, 32828, 32829, 32830, 32832, 32831 };
        const std::vector<UINT> messageBar { 32868 };
        win::AddToolBarResource(504, toolBar);
        win::AddToolBarResource(509, startupObjectBar);
        win::AddToolBarResource(507, objectBar);
        win::AddToolBarResource(508, layoutBar);
        win::AddToolBarResource(516, messageBar);
        AddBitmap(kToolBarBitmap, 14, 0);
        AddBitmap(kObjectBarBitmap, 17, 14);
        AddBitmap(kLayoutBarBitmap, 9, 31);
        AddBitmap(kStartupObjectBarBitmap, 9, 14);
        AddBitmap(kMessageBarBitmap, 1, 40);
        AddBitmap(kMollierBitmap, 1, 41);
    });
}
