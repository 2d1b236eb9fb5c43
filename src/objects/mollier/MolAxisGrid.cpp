#include "objects/mollier/MolAxisGrid.h"

#include "core/TextUtility.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Run {
    double first;
    double last;
    double step;
    // The run's labels are at multiples of this.
    double labelled;
};

// Runs 3 to 5 of a logarithmic axis; the fifth only when the axis reaches above 100.
constexpr Run kUpperRuns[] = { { 10, 20, 2, 4 }, { 20, 100, 10, 20 }, { 100, 1000, 20, 40 } };
constexpr double kLastLowerValue = 10;

bool IsMultiple(double value, double of)
{
    return std::fmod(value, of) == 0;
}

std::string Integer(double value)
{
    return FormatText("%2lld", static_cast<long long>(value));
}

// Run 1: every other tenth from the minimum's, up to 0.8 or 0.9 by its parity. Tenths below zero cannot be
// shown on a logarithmic axis; the walk starts at the first one that can.
template <typename Visit>
void ForEachTenth(double min, double max, Visit visit)
{
    const double m = std::trunc(10 * min);
    const double top = std::trunc(10 * max);
    const double end = IsMultiple(m, 2) ? 10 : 9;
    for (double q = m < 0 ? m + 2 * std::ceil(-m / 2) : m; q < end && q <= top; q += 2)
        visit(q);
}

template <typename Visit>
void ForEachUpper(double whole, Visit visit)
{
    for (std::size_t r = 0; r < std::size(kUpperRuns); ++r) {
        const Run& run = kUpperRuns[r];
        if (r + 1 == std::size(kUpperRuns) && whole <= 100)
            return;
        for (double q = run.first; q <= run.last && q <= whole; q += run.step)
            visit(q, run);
    }
}

} // namespace

MolAxisGrid::MolAxisGrid(double min, double max, int pixels, std::function<double(int)> valueAt)
    : m_min(min)
    , m_max(max)
    , m_pixels(std::max(pixels, 0))
    , m_valueAt(std::move(valueAt))
{
}

std::vector<double> MolAxisGrid::LogLines() const
{
    std::vector<double> lines;
    ForEachTenth(m_min, m_max, [&lines](double q) { lines.push_back(q / 10); });
    const double whole = std::trunc(m_max);
    for (double q = 1; q <= kLastLowerValue && q <= whole; q += q >= 6 ? 2 : 1)
        lines.push_back(q);
    ForEachUpper(whole, [&lines](double q, const Run&) { lines.push_back(q); });
    return lines;
}

void MolAxisGrid::LogLabels(const Place& place) const
{
    ForEachTenth(m_min, m_max, [&place](double q) { place(q / 10, FormatText("%.1f", q / 10), false); });
    const double whole = std::trunc(m_max);
    double step = 1;
    for (double q = 1; q <= kLastLowerValue && q <= whole; q += step) {
        if (place(q, Integer(q), false) && q >= 6)
            step = 2;
    }
    ForEachUpper(whole, [&place](double q, const Run& run) {
        if (IsMultiple(q, run.labelled))
            place(q, Integer(q), false);
    });
}

double MolAxisGrid::LinearStep() const
{
    const double span = m_max - m_min;
    if (span > 260)
        return 30;
    if (span > 140)
        return 20;
    if (span > 50)
        return 10;
    if (span >= 20)
        return 5;
    return 1;
}

double MolAxisGrid::XStepTenths() const
{
    struct Threshold {
        double above;
        double tenths;
    };
    static constexpr Threshold kSteps[] = { { 1000, 2000 }, { 750, 1500 }, { 500, 1000 }, { 380, 500 },
        { 260, 300 }, { 140, 200 }, { 50, 100 }, { 30, 50 }, { 5, 10 }, { 3, 5 }, { 2, 2 } };
    const double span = m_max - m_min;
    for (const Threshold& threshold : kSteps)
        if (span > threshold.above)
            return threshold.tenths;
    return 1;
}

std::vector<double> MolAxisGrid::Steps(double first, double step, double last, double scale) const
{
    std::vector<double> values;
    const double count = std::floor((last - first) / step);
    if (!(count <= m_pixels)) {
        m_thinned = true;
        double taken = 0;
        for (int pixel = 0; pixel <= m_pixels; ++pixel) {
            const double k = std::max(1.0, std::ceil((m_valueAt(pixel) * scale - first) / step));
            if (first + k * step > last)
                break;
            if (k > taken)
                values.push_back(first + k * step);
            taken = std::max(taken, k);
        }
        return values;
    }
    for (double k = 1; first + k * step <= last; ++k)
        values.push_back(first + k * step);
    return values;
}

std::vector<double> MolAxisGrid::LinearLines() const
{
    std::vector<double> lines { m_min };
    const std::vector<double> steps = Steps(std::trunc(m_min), LinearStep(), std::trunc(m_max), 1);
    lines.insert(lines.end(), steps.begin(), steps.end());
    return lines;
}

void MolAxisGrid::LinearLabels(const Place& place, bool paddedMinimum) const
{
    place(m_min, paddedMinimum ? FormatText("%2g", m_min) : FormatText("%g", m_min), true);
    for (double value : Steps(std::trunc(m_min), LinearStep(), std::trunc(m_max), 1))
        place(value, Integer(value), false);
}

std::vector<double> MolAxisGrid::XLines() const
{
    std::vector<double> lines { m_min };
    for (double q : Steps(std::trunc(10 * m_min), XStepTenths(), std::trunc(10 * m_max), 10))
        lines.push_back(q / 10);
    return lines;
}

void MolAxisGrid::XLabels(const Place& place) const
{
    place(m_min, FormatText("%.1f", m_min), true);
    const double top = std::trunc(10 * m_max);
    for (double q : Steps(std::trunc(10 * m_min), XStepTenths(), top, 10))
        if (q < top)
            place(q / 10, FormatText("%.1f", q / 10), false);
    place(m_max, FormatText("%.1f", m_max), false);
}
