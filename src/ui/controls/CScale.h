#pragma once
// An axis scale: turns a value range into major divisions (1, 2 or 5 times a
// power of ten, a fixed step, or a step from a table of time lengths),
// formats the division labels, tells its owner the room the labels need and
// draws axis line, mark band, ticks and labels. Values of a time axis are
// seconds since 1970 UTC, labelled in local time.

#include "ui/controls/SCALEINFO.h"
#include "ui/controls/SCALEMARK.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <string>

namespace win {
class CDC;
} // namespace win

// Time-label options of CScale::Setup.
constexpr int SCALE_TIME_NO_SECONDS = 0x01;
constexpr int SCALE_TIME_RELATIVE = 0x02;
constexpr int SCALE_TIME_COUNT = 0x04;

// Options of CScale::Draw: erase the label area in the context's background colour first; draw the axis line,
// mark band and ticks without the unit and the labels (for an owner that keeps the texts already shown).
constexpr int SCALE_DRAW_ERASE = 0x01;
constexpr int SCALE_DRAW_WITHOUT_TEXTS = 0x02;

class CScale {
public:
    static constexpr int kMarkCount = 4;
    using Marks = std::array<SCALEMARK, kMarkCount>;

    CScale();
    CScale(const CScale& other) = default;
    CScale& operator=(const CScale& other) = default;
    virtual ~CScale();

    void Assign(const CScale& other);
    void CopyFrom(const CScale& other);

    // Writes the division count back into info only for a time axis of 360 days or more.
    void Setup(SCALEINFO& info, int fontHeight, const char* unit, int timeOptions, int decimals);
    void SetLogFont(const LOGFONT& font);
    void SetColor(COLORREF color);
    void SetAxisRect(const RECT& rect);
    // After Setup and the final bounds: the order of the marks depends on the direction of the axis.
    void SetMarks(const Marks& marks, int bandWidth);
    void SetMinorTicks(int enable, double interval);
    void SetUnitBelow(int below);
    // Moves the range to start at the value, keeping the span, step and divisions.
    void SetStartKeepSpan(double value);

    // Any pointer may be null; a logarithmic axis gives its bounds as values, not exponents.
    void GetRange(double* lower, double* upper, double* step, int* divisions) const;
    double GetStep() const;

    // Room across the axis that the labels need, in pixels.
    int MeasureLabels() const;
    // The rectangle the axis with its ticks and labels covers.
    void CalcLabelRect(RECT& rect) const;
    void Draw(win::CDC* dc, int options);
    void Release();

    // Time steps from a table; bounds rounded to multiples of the step. The division count.
    static int CalcTimeDivisions(int* first, int* last, int* step, int wanted);

private:
    static constexpr std::size_t kLabelBufferSize = 80;
    // Larger values are labelled without decimals.
    static constexpr double kLargeLabel = 999999.9;
    static std::string FormatLabel(const char* format, ...) __attribute__((format(printf, 1, 2)));

    bool Has(std::uint32_t flag) const { return (m_info.Flags & flag) != 0; }
    bool IsClockTimeAxis() const { return Has(SCALE_TIME) && !(m_timeOptions & SCALE_TIME_RELATIVE); }
    bool IsReversed() const { return m_info.Lower > m_info.Upper; }
    double DrawStep() const;
    void SetFixedStepDivisions();
    void SetupTimeAxis(SCALEINFO& info, int timeOptions);
    void SetupLogarithmicAxis();
    std::string MeasuredLabel(int index) const;
    std::string SampleTimeLabel() const;

    void EraseLabelArea(win::CDC* dc) const;
    void DrawUnit(win::CDC* dc) const;
    void DrawHorizontalUnit(win::CDC* dc) const;
    RECT HorizontalUnitArea(win::CDC* dc) const;
    // Where the letters of the unit text of a horizontal axis lie; empty without a unit.
    RECT HorizontalUnitLetters(win::CDC* dc) const;
    void DrawVerticalUnit(win::CDC* dc) const;
    void ClipToLabelArea(win::CDC* dc) const;
    bool CanPlaceDivisions() const;
    double ValuePerPixel() const;
    void DrawAxisLine(win::CDC* dc) const;
    void DrawMarkBand(win::CDC* dc, double perPixel) const;
    void DrawHorizontalMark(win::CDC* dc, const SCALEMARK& mark, double perPixel) const;
    void DrawVerticalMark(win::CDC* dc, const SCALEMARK& mark, double perPixel) const;
    void DrawHorizontalDivisions(win::CDC* dc, double perPixel, bool withLabels) const;
    void DrawVerticalDivisions(win::CDC* dc, double perPixel, bool withLabels) const;
    template <typename TickAt> void ForEachMinorTick(int index, double step, double perPixel, TickAt tickAt) const;
    std::string ClockTimeLabel(int index, double step, int& rememberedDay) const;
    std::string RelativeTimeLabel(int index, double step) const;
    std::string HorizontalValueLabel(int index, double step) const;
    std::string VerticalValueLabel(int index, double step) const;

    SCALEINFO m_info;
    int m_fontHeight = 0;
    double m_step = 0;
    double m_span = 0;
    int m_tickLength = 5;
    int m_wantedDivisions = 10;
    std::string m_unit;
    int m_unitBelow = 0;
    int m_timeOptions = 0;
    int m_decimals = -1;
    int m_markBand = 0;
    Marks m_marks {};
    int m_minorTicks = 0;
    double m_minorInterval = 1.0;
    LOGFONT m_logFont;
    COLORREF m_color = 0;
};

// The automatic decimal division search: at most the wanted count of
// divisions of 1, 2 or 5 times a power of ten, the bounds widened to multiples
// of the step (moved inward, with a negative step, on a reversed range).
// 0 and nothing changed when the range gives no usable step.
int CalcScaleDivisions(double* lower, double* upper, double* step, int wanted);
