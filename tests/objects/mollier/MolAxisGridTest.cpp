#include "objects/mollier/MolAxisGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

MolAxisGrid Linear(double min, double max, int pixels)
{
    return MolAxisGrid(min, max, pixels, [=](int p) { return min + (max - min) * p / pixels; });
}

MolAxisGrid Logarithmic(double min, double max, int pixels)
{
    return MolAxisGrid(min, max, pixels, [=](int p) {
        return std::pow(10.0, std::log10(min) + (std::log10(max) - std::log10(min)) * p / pixels);
    });
}

std::vector<double> Range(double first, double step, double last)
{
    std::vector<double> values;
    for (double v = first; v <= last + 1e-9; v += step)
        values.push_back(v);
    return values;
}

std::vector<std::string> Labels(const MolAxisGrid& grid, int kind, const std::set<std::string>& refused = {})
{
    std::vector<std::string> texts;
    const auto place = [&](double, const std::string& text, bool always) {
        if (!always && refused.count(text) != 0)
            return false;
        texts.push_back(text);
        return true;
    };
    if (kind == 0)
        grid.LogLabels(place);
    else if (kind == 1)
        grid.LinearLabels(place, true);
    else
        grid.XLabels(place);
    return texts;
}

} // namespace

TEST(MolAxisGrid, EachAxisKindHasTheLinesOfItsSpan)
{
    struct Case {
        const char* name;
        std::vector<double> lines;
        std::vector<double> expected;
    };
    std::vector<double> fromMinus30 { -50 };
    for (double v : Range(-30, 20, 90))
        fromMinus30.push_back(v);
    const Case cases[] = {
        { "log 0.1 to 10: 10 ends the second run and starts the third", Logarithmic(0.1, 10, 400).LogLines(),
            { 0.1, 0.3, 0.5, 0.7, 1, 2, 3, 4, 5, 6, 8, 10, 10 } },
        { "log 0.2 to 30: an even first tenth runs to 0.8, then 10 to 20 and 20 to 30",
            Logarithmic(0.2, 30, 400).LogLines(),
            { 0.2, 0.4, 0.6, 0.8, 1, 2, 3, 4, 5, 6, 8, 10, 10, 12, 14, 16, 18, 20, 20, 30 } },
        { "log to 140 reaches the fifth run", Logarithmic(50, 140, 400).LogLines(),
            { 1, 2, 3, 4, 5, 6, 8, 10, 10, 12, 14, 16, 18, 20, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 120,
                140 } },
        { "linear -50 to 100 steps 20", Linear(-50, 100, 400).LinearLines(), fromMinus30 },
        { "linear 0 to 19 steps 1", Linear(0, 19, 400).LinearLines(), Range(0, 1, 19) },
        { "linear 0 to 20 steps 5", Linear(0, 20, 400).LinearLines(), Range(0, 5, 20) },
        { "linear 0 to 300 steps 30", Linear(0, 300, 400).LinearLines(), Range(0, 30, 300) },
        { "X 100 to 600 steps 50", Linear(100, 600, 500).XLines(), Range(100, 50, 600) },
        { "X 0 to 3 steps 0.2", Linear(0, 3, 500).XLines(), Range(0, 0.2, 3) },
        { "X 0.5 to 1.2 steps 0.1", Linear(0.5, 1.2, 500).XLines(), Range(0.5, 0.1, 1.2) },
        { "X 0 to 2000 steps 200", Linear(0, 2000, 500).XLines(), Range(0, 200, 2000) },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.expected.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_NEAR(c.expected[i], c.lines[i], 1e-9) << c.name << " #" << i;
    }
}

TEST(MolAxisGrid, LabelsFollowTheirRunsTextsAndTheOnesLeftOut)
{
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "log 0.1 to 10", Labels(Logarithmic(0.1, 10, 400), 0),
            { "0.1", "0.3", "0.5", "0.7", " 1", " 2", " 3", " 4", " 5", " 6", " 8", "10" } },
        { "log: 6 left out, so 7 is tried", Labels(Logarithmic(0.1, 10, 400), 0, { " 6" }),
            { "0.1", "0.3", "0.5", "0.7", " 1", " 2", " 3", " 4", " 5", " 7", " 9" } },
        { "log to 200: 12, 16, 20 then twenties, then forties", Labels(Logarithmic(10, 200, 400), 0),
            { " 1", " 2", " 3", " 4", " 5", " 6", " 8", "10", "12", "16", "20", "20", "40", "60", "80", "100",
                "120", "160", "200" } },
        { "linear: the minimum always", Labels(Linear(-50, 100, 400), 1, { "-50" }),
            { "-50", "-30", "-10", "10", "30", "50", "70", "90" } },
        { "X: the minimum, steps below the maximum, the maximum", Labels(Linear(100, 600, 500), 2),
            { "100.0", "150.0", "200.0", "250.0", "300.0", "350.0", "400.0", "450.0", "500.0", "550.0", "600.0" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.labels) << c.name;
}

TEST(MolAxisGrid, ASpanWiderThanItsPixelsGivesOneValuePerPixelAtMost)
{
    struct Case {
        const char* name;
        MolAxisGrid grid;
        bool x;
    };
    const Case cases[] = {
        { "linear Y of 1e9", Linear(0, 1e9, 500), false },
        { "X of 1e12", Linear(-1e12, 1e12, 500), true },
    };
    for (const Case& c : cases) {
        const std::vector<double> lines = c.x ? c.grid.XLines() : c.grid.LinearLines();
        EXPECT_TRUE(c.grid.Thinned()) << c.name;
        EXPECT_LE(lines.size(), 502u) << c.name;
        EXPECT_GT(lines.size(), 400u) << c.name << ": still a line at every pixel or so";
        for (std::size_t i = 1; i < lines.size(); ++i)
            ASSERT_LT(lines[i - 1], lines[i]) << c.name;
    }
    const MolAxisGrid narrow = Linear(-50, 100, 400);
    narrow.LinearLines();
    narrow.XLines();
    EXPECT_FALSE(narrow.Thinned());
}
