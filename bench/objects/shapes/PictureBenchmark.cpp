// The picture object's two costs. Its region: a 4000 x 3000 picture of which one pixel in 97 is of the
// transparent colour, scattered, made into the region that leaves those pixels out, against collecting the
// picture's runs (CollectOpaqueRects) alone, which the region is built from. Its paint: one full paint of a
// prepared 800 x 600 picture object, against a plain BitBlt of a memory bitmap of the same size.

#include "objects/shapes/CBitMapObject.h"
#include "core/DrawUtility.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"
#include "win/io/File.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"
#include "win/painting/Image.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kRegionWidth = 4000;
constexpr int kRegionHeight = 3000;
constexpr int kPaintWidth = 800;
constexpr int kPaintHeight = 600;
constexpr COLORREF kKey = RGB(255, 255, 255);
// 97 does not divide the width of 4000, so the key pixels shift from row to row: row 0 has its
// last at column 3977, and row 1 starts at column 74.
constexpr int kKeyEvery = 97;

// Built by the first caller and shared afterwards, a width of 0 meaning not built yet. Callers
// must leave it unchanged, or later measurements would run on a different picture.
win::CBitmap& ScatteredPicture()
{
    static win::CBitmap picture;
    if (picture.GetWidth() == 0) {
        picture.CreateDIBSection(kRegionWidth, kRegionHeight, 32);
        win::Image& pixels = *picture.GetImage();
        pixels.Fill(RGB(10, 90, 160));
        for (std::int64_t i = 0; i < std::int64_t(kRegionWidth) * kRegionHeight; i += kKeyEvery)
            pixels.SetPixel(int(i % kRegionWidth), int(i / kRegionWidth), kKey);
    }
    return picture;
}

void BM_PictureRegion(benchmark::State& state)
{
    CBitMapObject object;
    win::CDC screen;
    const win::CBitmap& picture = ScatteredPicture();
    for (auto _ : state) {
        // A fresh region each pass, so its construction and destruction are part of the measured
        // time.
        win::CRgn region;
        if (!object.CreateOpaqueRegion(&screen, picture, kKey, region)) {
            state.SkipWithError("no region");
            return;
        }
        benchmark::DoNotOptimize(region);
    }
}
BENCHMARK(BM_PictureRegion)->Unit(benchmark::kMillisecond);

void BM_CollectOpaqueRectsAlone(benchmark::State& state)
{
    const win::CBitmap& picture = ScatteredPicture();
    // Kept outside the loop, so the vector's storage can be reused between passes.
    std::vector<RECT> runs;
    for (auto _ : state) {
        CollectOpaqueRects(picture, kKey, runs, TRUE, FALSE);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_CollectOpaqueRectsAlone)->Unit(benchmark::kMillisecond);

// A 24-bit BMP file of the paint's size in the benchmark's scratch folder.
std::string WritePaintPicture()
{
    // BMP rows are padded to a multiple of 4 bytes. At 800 pixels the row is 2400 bytes already
    // and gets no padding, but another width may need it.
    const int stride = (kPaintWidth * 3 + 3) & ~3;
    const std::uint32_t bits = std::uint32_t(stride) * kPaintHeight;
    // 54 is the 14-byte file header plus the 40-byte info header. The fill byte makes each pixel
    // the same grey, so only the header has to be written below.
    std::string bytes(54 + bits, '\x60');
    // Stores the low bytes of value first, as BMP requires: 800 is 0x320 and becomes 20 03 00 00.
    const auto put = [&bytes](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, std::uint32_t(bytes.size()), 4);
    put(6, 0, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, kPaintWidth, 4);
    put(22, kPaintHeight, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // The rest of the header still holds the fill byte. It has to be zero, which among other
    // things declares the pixels uncompressed.
    for (std::size_t at = 30; at < 54; ++at)
        bytes[at] = 0;
    const std::string path = zmobench::BenchmarkFolder() + "/paint.bmp";
    win::File file;
    // Every PaintFixture writes this same path, so an existing file is replaced.
    file.Open(path, win::FileAccess::Write, win::FileShare::DenyNone, win::FileCreation::CreateAlways);
    file.Write(bytes);
    return path;
}

// Sets up both sides of the paint comparison on one target, with a margin of 10 pixels around the
// picture. image is declared before dc because dc is constructed on it.
struct PaintFixture {
    PaintFixture()
        : image(kPaintWidth + 20, kPaintHeight + 20)
        , dc(image)
    {
        object.FileName = WritePaintPicture();
        // The right edge is 809, the last column that the 800-pixel BitBlt at x = 10 fills, and
        // the bottom edge 609 likewise.
        const RECT place { 10, 10, 10 + kPaintWidth - 1, 10 + kPaintHeight - 1 };
        object.Prepare(&place, &dc);
        memory.CreateCompatibleDC(&dc);
        bitmap.CreateDIBSection(kPaintWidth, kPaintHeight, 32);
        memory.SelectObject(&bitmap);
    }
    win::Image image;
    win::CDC dc;
    CBitMapObject object;
    win::CDC memory;
    win::CBitmap bitmap;
};

void BM_PicturePaint(benchmark::State& state)
{
    PaintFixture f;
    // Without a rendered picture, Draw would not be doing the work that is to be timed, so the run
    // ends with an error instead.
    if (f.object.GetRenderedPicture() == nullptr) {
        state.SkipWithError("the picture was not rendered");
        return;
    }
    for (auto _ : state)
        f.object.Draw(&f.dc, nullptr, 0);
}
BENCHMARK(BM_PicturePaint)->Unit(benchmark::kMicrosecond);

void BM_PlainBitBlt(benchmark::State& state)
{
    PaintFixture f;
    for (auto _ : state)
        f.dc.BitBlt(10, 10, kPaintWidth, kPaintHeight, &f.memory, 0, 0, SRCCOPY);
}
BENCHMARK(BM_PlainBitBlt)->Unit(benchmark::kMicrosecond);

// Both comparisons timed interleaved, as ratios with the load average.
bool ReportPictureRatios()
{
    CBitMapObject object;
    win::CDC screen;
    const win::CBitmap& picture = ScatteredPicture();
    std::vector<RECT> runs;
    PaintFixture paint;
    // Checked before anything is timed, as in BM_PicturePaint.
    if (paint.object.GetRenderedPicture() == nullptr)
        return false;
    // The lambdas capture the locals above by reference, so the pairs may only be run while this
    // function is active.
    std::vector<zmobench::InterleavedPair> pairs {
        { "region of 4000 x 3000 / CollectOpaqueRects",
            [&] {
                win::CRgn region;
                object.CreateOpaqueRegion(&screen, picture, kKey, region);
            },
            [&] { CollectOpaqueRects(picture, kKey, runs, TRUE, FALSE); }, 1 },
        { "paint of 800 x 600 / BitBlt", [&] { paint.object.Draw(&paint.dc, nullptr, 0); },
            [&] { paint.dc.BitBlt(10, 10, kPaintWidth, kPaintHeight, &paint.memory, 0, 0, SRCCOPY); } },
    };
    zmobench::ReportInterleavedRatios("picture object / its yardstick", pairs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // With a benchmark filter on the command line, no ratio report is passed on, so only the
    // benchmarks it names are run.
    return zmobench::RunInBenchmarkFolder(
        argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportPictureRatios);
}
