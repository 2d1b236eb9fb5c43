#pragma once
// The values of the chart's grid lines and scale labels: a logarithmic Y axis
// in five runs (tenths below 1, then 1 to 10, 10 to 20, 20 to 100 and 100 to
// 1000), a linear Y axis stepped by its span, and the X axis stepped in
// tenths by its span. A span whose steps would outnumber the axis' pixels
// gives only the values that fall on distinct pixels, so that no setting
// can make a paint draw millions of lines.

#include <functional>
#include <string>
#include <vector>

class MolAxisGrid {
public:
    // valueAt: the value at a pixel position from the axis minimum, 0 to pixels.
    MolAxisGrid(double min, double max, int pixels, std::function<double(int)> valueAt);

    std::vector<double> LogLines() const;
    // The minimum first.
    std::vector<double> LinearLines() const;
    std::vector<double> XLines() const;

    // A label at a value with its text; always set for a label drawn whatever it meets.
    // Returns whether the label was drawn.
    using Place = std::function<bool(double value, const std::string& text, bool always)>;
    // Steps from 1 to 10 by 1 until a label at 6 or above is drawn, then by 2.
    void LogLabels(const Place& place) const;
    // The minimum "%2g" when padded, else "%g"; the steps "%2d".
    void LinearLabels(const Place& place, bool paddedMinimum) const;
    // The minimum, the grid values below the maximum's tenth, then the maximum.
    void XLabels(const Place& place) const;

    // Some run had more steps than pixels and was thinned.
    bool Thinned() const { return m_thinned; }

private:
    // first + k * step for k = 1, 2, ... while not above last, counted in 1/scale of a value.
    std::vector<double> Steps(double first, double step, double last, double scale) const;
    double LinearStep() const;
    double XStepTenths() const;

    double m_min;
    double m_max;
    int m_pixels;
    std::function<double(int)> m_valueAt;
    mutable bool m_thinned = false;
};
