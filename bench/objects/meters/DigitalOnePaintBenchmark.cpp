// A page of 50 single digital values (5 columns of 10, each 200 x 40, number, name, value and unit shown) on a
// 1000 x 400 surface: a full paint of the page and a live update after new values, against a plain loop that
// fills the 50 value rectangles and draws the same 50 value texts with FillSolidRect and DrawText on the same
// surface. Both sides must draw the same value texts before either is timed.

#include "MeterBenchApp.h"
#include "objects/meters/CDigitalOneObject.h"
#include "support/BenchmarkMain.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 10;
constexpr int kObjects = kColumns * kRows;
constexpr int kWidth = 200;
constexpr int kHeight = 40;
constexpr UINT kValueFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_RIGHT;

struct Fixture {
    Fixture()
        : image(kColumns * kWidth, kRows * kHeight)
        , dc(image)
        , objects(kObjects)
    {
        SetValues(0);
        for (int i = 0; i < kObjects; ++i) {
            CDigitalOneObject& object = objects[i];
            object.SetTypeName("瞬時値");
            object.DispTag = "T" + std::to_string(i + 1);
            object.DataLength[digital_one::kName] = 10;
            const RECT place { (i % kColumns) * kWidth, (i / kColumns) * kHeight, (i % kColumns + 1) * kWidth - 1,
                (i / kColumns + 1) * kHeight - 1 };
            object.Prepare(&place, &dc);
        }
        font.CreateFontIndirect(&objects[0].LogFont[digital_one::kValue]);
    }

    void SetValues(int round)
    {
        for (int i = 0; i < kObjects; ++i)
            app.scan.SetChannelValue(i, 100.0 + i * 1.25 + round * 0.01);
    }

    void Paint(BYTE flag)
    {
        for (CDigitalOneObject& object : objects)
            object.Draw(&dc, nullptr, flag);
    }

    // The baseline: the value rectangle filled and the value text drawn, one font for all.
    void PaintBaseline()
    {
        win::CFont* old = dc.SelectObject(&font);
        for (CDigitalOneObject& object : objects) {
            const RECT& field = object.GetFieldRect(digital_one::kValue);
            dc.FillSolidRect(&field, object.BackColor[digital_one::kValue]);
            RECT text { field.left + 4, field.top, field.right - 4, field.bottom };
            dc.DrawText(object.GetFieldText(digital_one::kValue), &text, kValueFormat);
        }
        dc.SelectObject(old);
    }

    MeterBenchApp app { kObjects };
    win::Image image;
    win::CDC dc;
    std::vector<CDigitalOneObject> objects;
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

// After a full paint the page's update and the baseline draw the same 50 value texts, with no other text in the
// update.
bool DrawTheSameValues(benchmark::State& state, Fixture& f)
{
    f.Paint(0);
    win::testing::TextRecorder recorder;
    f.Paint(1);
    const auto update = recorder.Texts();
    recorder.Clear();
    f.PaintBaseline();
    const std::vector<std::string> baseline = ValueTextsOf(recorder.Texts());
    if (baseline.size() != kObjects || ValueTextsOf(update) != baseline || update.size() != kObjects) {
        state.SkipWithError("the objects and the baseline draw different value texts");
        return false;
    }
    return true;
}

void BM_DigitalOneFullPaint(benchmark::State& state)
{
    Fixture f;
    if (!DrawTheSameValues(state, f))
        return;
    for (auto _ : state)
        f.Paint(0);
}
BENCHMARK(BM_DigitalOneFullPaint)->Unit(benchmark::kMicrosecond);

void BM_DigitalOnePartialUpdate(benchmark::State& state)
{
    Fixture f;
    if (!DrawTheSameValues(state, f))
        return;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.SetValues(++round);
        state.ResumeTiming();
        f.Paint(1);
    }
}
BENCHMARK(BM_DigitalOnePartialUpdate)->Unit(benchmark::kMicrosecond);

void BM_FillAndDrawTextBaseline(benchmark::State& state)
{
    Fixture f;
    if (!DrawTheSameValues(state, f))
        return;
    for (auto _ : state)
        f.PaintBaseline();
}
BENCHMARK(BM_FillAndDrawTextBaseline)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
