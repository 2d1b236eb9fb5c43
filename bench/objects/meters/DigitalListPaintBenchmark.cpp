// A value list of 30 columns × 100 rows (3000 channels, number, name, value and unit shown, 150 × 14 pixels a
// cell) on a 4500 × 1400 surface: a full paint and the live update after new values, against a plain loop
// that draws the same 3000 value texts with DrawText in the value fields on the same surface. Both sides must
// draw the same value texts before either is timed.

#include "MeterBenchApp.h"
#include "objects/meters/CDigitalListObject.h"
#include "support/BenchmarkMain.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kColumns = 30;
constexpr int kRows = 100;
constexpr int kCells = kColumns * kRows;
constexpr int kCellWidth = 150;
constexpr int kCellHeight = 14;
constexpr LONG kFontHeight = -12;
constexpr UINT kValueFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_RIGHT;

struct Fixture {
    Fixture()
        : image(kColumns * kCellWidth, kRows * kCellHeight)
        , dc(image)
    {
        SetValues(0);
        list.SetTypeName("瞬時値一覧");
        list.ColumnCount = kColumns;
        list.LineCount = kRows;
        for (int i = 0; i < kCells; ++i)
            list.SelectChannel.push_back(i + 1);
        for (LOGFONT& font : list.Font)
            font.lfHeight = kFontHeight;
        const RECT place { 0, 0, kColumns * kCellWidth - 1, kRows * kCellHeight - 1 };
        list.Prepare(&place, &dc);
        font.CreateFontIndirect(&list.Font[digital_list::kValue]);
    }

    void SetValues(int round)
    {
        for (int i = 0; i < kCells; ++i)
            app.scan.SetChannelValue(i, 100.0 + i * 1.25 + round * 0.01);
    }

    // The baseline: each value text drawn in its field's text rectangle, one font for all.
    void PaintBaseline()
    {
        win::CFont* old = dc.SelectObject(&font);
        for (int cell = 0; cell < kCells; ++cell) {
            const RECT field = list.GetCellRect(digital_list::kValue, cell);
            RECT text { field.left + 4, field.top + 2, field.right - 4, field.bottom - 1 };
            dc.DrawText(list.GetFieldText(digital_list::kValue, cell), &text, kValueFormat);
        }
        dc.SelectObject(old);
    }

    MeterBenchApp app { kCells };
    win::Image image;
    win::CDC dc;
    CDigitalListObject list;
    win::CFont font;
};

std::vector<std::string> ValueTextsOf(const std::vector<win::testing::DrawnText>& drawn)
{
    std::vector<std::string> texts;
    for (const auto& text : drawn)
        if (text.format == kValueFormat)
            texts.push_back(text.text);
    return texts;
}

// After a full paint the list's update and the baseline draw the same 3000 value texts, with no other text in
// the update.
bool DrawTheSameValues(benchmark::State& state, Fixture& f)
{
    f.list.Draw(&f.dc, nullptr, 0);
    win::testing::TextRecorder recorder;
    f.list.Draw(&f.dc, nullptr, 1);
    const auto update = recorder.Texts();
    recorder.Clear();
    f.PaintBaseline();
    const std::vector<std::string> baseline = ValueTextsOf(recorder.Texts());
    if (baseline.size() != kCells || ValueTextsOf(update) != baseline || update.size() != kCells) {
        state.SkipWithError("the list and the baseline draw different value texts");
        return false;
    }
    return true;
}

void BM_DigitalListFullPaint(benchmark::State& state)
{
    Fixture f;
    if (!DrawTheSameValues(state, f))
        return;
    for (auto _ : state)
        f.list.Draw(&f.dc, nullptr, 0);
}
BENCHMARK(BM_DigitalListFullPaint)->Unit(benchmark::kMillisecond);

void BM_DigitalListPartialUpdate(benchmark::State& state)
{
    Fixture f;
    if (!DrawTheSameValues(state, f))
        return;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.SetValues(++round);
        state.ResumeTiming();
        f.list.Draw(&f.dc, nullptr, 1);
    }
}
BENCHMARK(BM_DigitalListPartialUpdate)->Unit(benchmark::kMillisecond);

void BM_DrawTextBaseline(benchmark::State& state)
{
    Fixture f;
    if (!DrawTheSameValues(state, f))
        return;
    for (auto _ : state)
        f.PaintBaseline();
}
BENCHMARK(BM_DrawTextBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
