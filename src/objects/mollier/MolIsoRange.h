#pragma once
// The lines of one iso-line family: the values From + k * Step for k = 0 to
// n - 1, n = (To - From) / Step truncated toward zero, plus 1. A layout may
// hold any numbers: a range that gives no count (a step of 0, a value that is
// not finite) has no line, and one that asks for more than kMaxLines is cut
// to kMaxLines, so a setting can neither overflow the count nor make the
// chart's build endless.

class MolIsoRange {
public:
    static constexpr int kMaxLines = 1000;

    MolIsoRange(double from, double to, double step);

    int Count() const { return m_count; }
    double Value(int index) const { return m_from + index * m_step; }
    // Whether the count is the one the numbers ask for (neither refused nor cut).
    bool IsWhole() const { return m_limit == Limit::None; }
    // Logs why the family has fewer lines than its numbers ask for; nothing when it has them all.
    void LogLimit(const char* family) const;

private:
    enum class Limit { None, Refused, Cut };

    double m_from;
    double m_to;
    double m_step;
    int m_count = 0;
    Limit m_limit = Limit::None;
};
