/*
 * Registers the button tables of the frame's bars together with the bitmaps their images come
 * from. For each bar, Strip joins the images of its commands into one row of pixels, and AddBitmap
 * hands that row to the resource layer. The place of an image in the row follows the order of the
 * buttons, so both are made from the same list. RegisterFrameResources does this for the built-in
 * bars under a once flag.
 */
#include "ui/frame/FrameResources.h"

#include "core/OperationLog.h"
#include "ui/frame/ToolBarImages.h"
#include "win/frame/ControlBarStyles.h"
#include "win/system/Resources.h"

#include <mutex>
#include <vector>

namespace {

constexpr UINT kMollierCommand = 32880;

// The images of the buttons side by side, separators skipped. A command
// without an image keeps its place, transparent, so that the others stay on
// their buttons.
std::vector<COLORREF> Strip(const std::vector<UINT>& buttons)
{
    std::vector<UINT> commands;
    for (const UINT id : buttons) {
        if (id != ID_SEPARATOR)
            commands.push_back(id);
    }
    // The layout bar lists ten entries, one of them a separator, so its strip has nine images and
    // is 144 pixels wide.
    const int width = int(commands.size()) * kToolBarImageSide;
    // Filling with the transparent colour first is what leaves a blank place for a command skipped
    // below.
    std::vector<COLORREF> strip(std::size_t(width * kToolBarImageSide), kToolBarTransparent);
    for (std::size_t slot = 0; slot < commands.size(); ++slot) {
        const std::vector<COLORREF> image = ToolBarImagePixels(commands[slot]);
        if (image.empty()) {
            WriteLog("ツールバーのボタン %u に画像がありません\n", commands[slot]);
            continue;
        }
        for (int y = 0; y < kToolBarImageSide; ++y) {
            // Pixels are stored row by row over the whole strip. With four images of side 16, the
            // pixel x 5, y 3 of slot 2 goes to 3 * 64 + 2 * 16 + 5 = 229 and comes from 3 * 16 + 5
            // = 53.
            for (int x = 0; x < kToolBarImageSide; ++x)
                strip[std::size_t(y * width) + slot * kToolBarImageSide + std::size_t(x)]
                    = image[std::size_t(y * kToolBarImageSide + x)];
        }
    }
    return strip;
}

void AddBitmap(UINT id, const std::vector<UINT>& buttons)
{
    std::vector<COLORREF> strip = Strip(buttons);
    // The width is taken back from the pixel count, since separators make the number of buttons
    // unreliable for it.
    const int width = int(strip.size()) / kToolBarImageSide;
    win::AddBitmapResource(id, width, kToolBarImageSide, std::move(strip));
}

} // namespace

// The once flag does not cover this function: each call registers the table and the bitmap again.
void AddToolBarResources(UINT resource, UINT bitmap, const std::vector<UINT>& buttons)
{
    win::AddToolBarResource(resource, buttons);
    AddBitmap(bitmap, buttons);
}

void RegisterFrameResources()
{
    static std::once_flag once;
    // Threads that call at the same time wait here until the first has finished, so none goes on
    // with half of the bars registered.
    std::call_once(once, [] {
        AddToolBarResources(504, kToolBarBitmap,
            { 32771, 32772, 32778, 57607, 57609, 32805, 32775, 32773, 32781, 32780, 32798, 32799, 32847, 32804 });
        AddToolBarResources(
            509, kStartupObjectBarBitmap, { 32806, 32818, 32816, 32820, 32821, 32822, 32823, 32819, 32807 });
        AddToolBarResources(507, kObjectBarBitmap,
            { 32806, 32809, 32812, 32810, 32813, 32818, 32819, 32814, 32811, 32815, 32816, 32817, 32820, 32821, 32822,
                32823, 32807 });
        AddToolBarResources(
            508, kLayoutBarBitmap, { 32824, 32825, 32826, 32827, ID_SEPARATOR, 32828, 32829, 32830, 32832, 32831 });
        AddToolBarResources(516, kMessageBarBitmap, { 32868 });
        // This command gets a bitmap only, with no button table.
        AddBitmap(kMollierBitmap, { kMollierCommand });
    });
}
