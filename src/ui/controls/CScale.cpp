#include "ui/controls/CScale.h"

#include "core/DrawUtility.h"
#include "win/painting/CFont.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr double kMultipliers[] = { 1.0, 2.0, 5.0 };
constexpr int kMultiplierCount = 3;

constexpr int kTimeSteps[] = { 1, 2, 5, 10, 20, 30, 60, 120, 300, 600, 1200, 1800, 3600, 7200, 21600, 28800, 43200,
    86400, 172800, 432000, 864000, 2592000, 5184000, 7776000 };
constexpr int kTimeStepCount = static_cast<int>(std::size(kTimeSteps));

constexpr double kYearSpan = 31104000;
constexpr double kMonthSpan = 2592000;
constexpr double kTwelfthOfYear = 2628000;

// Truncated toward zero and held inside the int range, so that no bound or count is undefined.
int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

// The running position in the multiplier sequence of one search.
struct Candidate {
    double base;
    int multiplier = 0;

    double Value() const { return kMultipliers[multiplier] * base; }
    void Next()
    {
        if (++multiplier == kMultiplierCount) {
            multiplier = 0;
            base *= 10;
        }
    }
};

} // namespace

int CalcScaleDivisions(double* lower, double* upper, double* step, int wanted)
{
    const int n = wanted <= 0 ? 1 : wanted;
    const double low = *lower;
    const double high = *upper;
    const double raw = std::fabs(high - low) / n;
    if (!std::isfinite(raw) || raw <= 0)
        return 0;
    double base = std::pow(10.0, std::floor(std::log10(raw)) - 1);
    if (10 * base <= raw)
        base *= 10;
    if (!std::isfinite(base) || base <= 0)
        return 0;
    Candidate candidate { base };
    while (raw > candidate.Value())
        candidate.Next();
    double first = std::floor(low / candidate.Value());
    double last = std::ceil(high / candidate.Value());
    if (n == 1) {
        if (step != nullptr)
            *step = std::fabs(high - low);
        return 1;
    }
    while (std::fabs(last - first) > n) {
        candidate.Next();
        first = std::floor(low / candidate.Value());
        last = std::ceil(high / candidate.Value());
    }
    *lower = first * candidate.Value();
    *upper = last * candidate.Value();
    if (step != nullptr)
        *step = last < first ? -candidate.Value() : candidate.Value();
    return TruncateToInt(std::fabs(last - first));
}

CScale::CScale()
{
    m_logFont.lfHeight = 12;
    m_logFont.lfCharSet = 1;
    m_logFont.lfPitchAndFamily = 1;
    win::SetFaceName(m_logFont, GetDefaultFontFace());
}

CScale::~CScale() = default;

void CScale::Assign(const CScale& other)
{
    *this = other;
}

void CScale::CopyFrom(const CScale& other)
{
    *this = other;
}

void CScale::Release() { }

void CScale::Setup(SCALEINFO& info, int fontHeight, const char* unit, int timeOptions, int decimals)
{
    m_markBand = 0;
    m_decimals = decimals;
    m_info = info;
    m_fontHeight = fontHeight;
    m_logFont.lfHeight = fontHeight;
    m_wantedDivisions = info.Divisions;
    m_tickLength = std::abs(fontHeight) / 2;
    m_unit = unit != nullptr ? unit : "";

    if (Has(SCALE_FIXED_STEP)) {
        SetFixedStepDivisions();
        m_span = m_info.Upper - m_info.Lower;
        return;
    }
    if (Has(SCALE_TIME))
        SetupTimeAxis(info, timeOptions);
    else if (Has(SCALE_FIXED_STEP_UPPER_LABEL))
        SetFixedStepDivisions();
    else if (Has(SCALE_LOGARITHMIC))
        SetupLogarithmicAxis();
    else
        m_info.Divisions = CalcScaleDivisions(&m_info.Lower, &m_info.Upper, &m_step, m_wantedDivisions);

    const RECT& full = m_info.FullAxisRect;
    if (full.left == 0 && full.top == 0 && full.right == 0 && full.bottom == 0)
        m_info.FullAxisRect = m_info.AxisRect;
    m_span = m_info.Upper - m_info.Lower;
}

// A remainder of a hundredth of a step or more adds a division; a step of 0 gives none.
void CScale::SetFixedStepDivisions()
{
    m_step = m_info.FixedStep;
    if (m_step == 0 || !std::isfinite(m_step)) {
        m_info.Divisions = 0;
        return;
    }
    const double quotient = (m_info.Upper - m_info.Lower) / m_step;
    m_info.Divisions = TruncateToInt(quotient);
    if (std::fmod(std::trunc(quotient * 100), 100.0) != 0)
        ++m_info.Divisions;
}

void CScale::SetupTimeAxis(SCALEINFO& info, int timeOptions)
{
    int first = TruncateToInt(m_info.Lower);
    int last = TruncateToInt(m_info.Upper);
    const double span = double(last) - double(first);
    if (Has(SCALE_FIXED_STEP_UPPER_LABEL)) {
        SetFixedStepDivisions();
    } else if (span >= kYearSpan) {
        m_info.Divisions = 12;
        m_step = kTwelfthOfYear;
        m_unit = "月";
        info.Divisions = 12;
    } else {
        int step = 0;
        m_info.Divisions = CalcTimeDivisions(&first, &last, &step, m_wantedDivisions);
        m_info.Lower = first;
        m_info.Upper = last;
        m_step = step;
        if (span >= kMonthSpan)
            m_unit = "日";
    }
    m_timeOptions = timeOptions;
}

// An upper bound of 0 or below has no logarithm: the axis gets no division and equal bounds.
void CScale::SetupLogarithmicAxis()
{
    const double lower = m_info.Lower <= 0 ? 0.0 : std::log10(m_info.Lower);
    m_step = 1.0;
    if (!(m_info.Upper > 0)) {
        m_info.Lower = lower;
        m_info.Upper = lower;
        m_info.Divisions = 0;
        return;
    }
    const double upper = std::log10(m_info.Upper);
    m_info.Lower = lower;
    m_info.Upper = upper;
    m_info.Divisions = TruncateToInt(upper - lower);
    if (std::fmod(upper, 1.0) > 0.00001)
        ++m_info.Divisions;
}

int CScale::CalcTimeDivisions(int* first, int* last, int* step, int wanted)
{
    const int n = wanted == 0 ? 1 : wanted;
    const long long a = *first;
    const long long b = *last;
    const long long target = (b - a) / n;
    int entry = 0;
    while (kTimeSteps[entry] < target && entry < kTimeStepCount - 1)
        ++entry;
    long long size = kTimeSteps[entry];
    long long i = a / size;
    long long j = b / size + ((b - a) % size != 0 ? 1 : 0);
    *step = static_cast<int>(size);
    if (n == 1)
        return 1;
    while (j - i > n && entry < kTimeStepCount - 1) {
        size = kTimeSteps[++entry];
        i = a / size;
        j = b / size;
    }
    *step = static_cast<int>(size);
    *first = static_cast<int>(i * size);
    *last = static_cast<int>(std::clamp<long long>(j * size, INT_MIN, INT_MAX));
    return static_cast<int>(j - i);
}

void CScale::SetLogFont(const LOGFONT& font)
{
    m_logFont = font;
    m_fontHeight = std::abs(static_cast<int>(font.lfHeight));
}

void CScale::SetColor(COLORREF color)
{
    m_color = color;
}

void CScale::SetAxisRect(const RECT& rect)
{
    m_info.AxisRect = rect;
    m_info.FullAxisRect = rect;
}

// Kinds ascend; within a kind the widest band comes first so that narrower ones are painted over it.
void CScale::SetMarks(const Marks& marks, int bandWidth)
{
    m_markBand = bandWidth;
    m_marks = marks;
    for (int p = 0; p < kMarkCount; ++p)
        for (int q = p; q < kMarkCount; ++q)
            if (m_marks[p].Kind > m_marks[q].Kind)
                std::swap(m_marks[p], m_marks[q]);
    const bool reversed = IsReversed();
    for (int p = 0; p < kMarkCount; ++p)
        for (int q = p; q < kMarkCount; ++q) {
            const SCALEMARK& a = m_marks[p];
            const SCALEMARK& b = m_marks[q];
            if (a.Kind != b.Kind)
                continue;
            const bool laterBelow = b.Value < a.Value;
            const bool laterAbove = b.Value > a.Value;
            if ((a.Kind == 1 && (reversed ? laterAbove : laterBelow))
                || (a.Kind == 2 && (reversed ? laterBelow : laterAbove)))
                std::swap(m_marks[p], m_marks[q]);
        }
}

void CScale::SetMinorTicks(int enable, double interval)
{
    m_minorTicks = enable;
    m_minorInterval = interval;
}

void CScale::SetUnitBelow(int below)
{
    m_unitBelow = below;
}

void CScale::SetStartKeepSpan(double value)
{
    m_info.Lower = value;
    m_info.Upper = value + m_span;
}

void CScale::GetRange(double* lower, double* upper, double* step, int* divisions) const
{
    const bool logarithmic = Has(SCALE_LOGARITHMIC);
    if (lower != nullptr)
        *lower = logarithmic ? std::pow(10.0, m_info.Lower) : m_info.Lower;
    if (upper != nullptr)
        *upper = logarithmic ? std::pow(10.0, m_info.Upper) : m_info.Upper;
    if (step != nullptr)
        *step = m_step;
    if (divisions != nullptr)
        *divisions = m_info.Divisions;
}

double CScale::GetStep() const
{
    return m_step;
}

double CScale::DrawStep() const
{
    return Has(SCALE_FIXED_STEP_UPPER_LABEL) ? m_info.FixedStep : m_step;
}

std::string CScale::FormatLabel(const char* format, ...)
{
    char text[kLabelBufferSize];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return written < 0 ? std::string() : std::string(text);
}

std::string CScale::MeasuredLabel(int index) const
{
    const bool logarithmic = Has(SCALE_LOGARITHMIC);
    const bool exponent = Has(SCALE_EXPONENT_LABELS);
    const double lower = m_info.Lower;
    const double upper = m_info.Upper;
    if (Has(SCALE_FIXED_STEP_UPPER_LABEL)) {
        const double v = lower + index * m_info.FixedStep;
        if (logarithmic) {
            if (v > upper)
                return FormatLabel("%g", std::pow(10.0, upper));
            const double value = std::pow(10.0, v);
            return value > kLargeLabel ? FormatLabel("%.0f", value) : FormatLabel("%g", value);
        }
        if (v > upper)
            return upper > kLargeLabel ? FormatLabel("%.0f", upper) : FormatLabel("%g", upper);
        if (v > kLargeLabel)
            return FormatLabel("%.0f", v);
        return m_decimals >= 0 ? FormatLabel("%.*f", m_decimals, v) : FormatLabel("%g", v);
    }
    const double v = lower + index * m_step;
    if (logarithmic) {
        const double value = std::pow(10.0, v);
        if (exponent)
            return FormatLabel("%.0E", value);
        return value > kLargeLabel ? FormatLabel("%.0f", value) : FormatLabel("%g", value);
    }
    if (exponent)
        return FormatLabel("%.0E", v);
    if (v > kLargeLabel)
        return FormatLabel("%.0f", v);
    return m_decimals >= 0 ? FormatLabel("%.*f", m_decimals, v) : FormatLabel("%g", v);
}

int CScale::MeasureLabels() const
{
    int longest = 0;
    for (int i = 0; i <= m_info.Divisions; ++i)
        longest = std::max(longest, static_cast<int>(MeasuredLabel(i).size()) + 1);
    const double room = std::abs(m_fontHeight) * (longest / 2 + 0.5);
    return TruncateToInt(room) + (Has(SCALE_HORIZONTAL) ? 0 : m_markBand);
}

void CScale::CalcLabelRect(RECT& rect) const
{
    const RECT& axis = m_info.AxisRect;
    const int h = m_fontHeight;
    const int width = MeasureLabels();
    if (!Has(SCALE_HORIZONTAL)) {
        rect.top = axis.top;
        rect.bottom = axis.bottom;
        if (Has(SCALE_RIGHT_SIDE)) {
            rect.left = axis.left - 1;
            rect.right = axis.right + m_tickLength + width;
        } else {
            rect.left = axis.left - m_tickLength - width;
            rect.right = axis.right + 1;
        }
        return;
    }
    rect.top = axis.top;
    rect.bottom = axis.top + m_tickLength + h;
    if (IsClockTimeAxis()) {
        const int half = h * static_cast<int>(SampleTimeLabel().size()) / 2;
        rect.left = axis.left - half + h;
        rect.right = axis.right + half - h;
    } else if (Has(SCALE_TIME)) {
        rect.left = axis.left - h;
        rect.right = axis.right + h;
    } else {
        const int half = h * width / 2;
        rect.left = axis.left - half;
        rect.right = axis.right + half;
    }
}
