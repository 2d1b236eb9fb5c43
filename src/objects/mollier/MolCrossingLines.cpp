/*
 * Builds the isotherms of the p-h chart or the isobars of the T-s chart with one algorithm steered
 * by a Rules record. Each public entry fills the record with texts, limits, service calls and
 * tolerances; Build empties the family and sends each value to Line, which clips the level range
 * and picks the two-phase or the single walk. Points go straight into the chart's IsoTP lists, and
 * on the p-h chart the dome's ends also go to the IsoTPSeg lists. The chart's critical point and
 * fluid limits must be filled in beforehand, because the rules copy them before the first line is
 * computed.
 */
#include "objects/mollier/MolCrossingLines.h"

#include "calc/refprop/CRefPropObj.h"
#include "core/OperationLog.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolBuildContext.h"
#include "objects/mollier/MolLineStore.h"

#include <algorithm>
#include <string>

namespace {

// Every text but the timing takes the line's value, its index, the level, the X there, the code and the message.
struct CrossingTexts {
    // Both tables below fill these fields by position, so a text added or moved here has to change
    // place in both of them.
    const char* upperSaturated;
    const char* upperBottom;
    const char* upperTop;
    const char* upperWalk;
    const char* lowerSaturated;
    const char* lowerBottom;
    const char* lowerTop;
    const char* lowerWalk;
    const char* aboveBottom;
    const char* aboveTop;
    const char* aboveWalk;
    const char* timing;
};

// The conversions must keep the argument order of PrintPoint: value, index, level, X, code,
// message.
constexpr CrossingTexts kIsothermTexts {
    "等ｔ線：液体：飽和情報エラー(iso=%6.3f[%2d], p=%9.5f, h=%8.4f)：%4d:%s\n",
    "等ｔ線：液体：Ｙ軸最小：ｈエラー(iso=%6.3f[%2d], p=%9.5f, h=%8.4f)：%4d:%s\n",
    "等ｔ線：液体：Ｙ軸最大：ｈエラー(iso=%6.3f[%2d], p=%9.5f, h=%9.3f)：%4d:%s\n",
    "等ｔ線：液体：ｈエラー(iso=%6.3f[%2d], p=%9.5f, h=%9.3f)：%4d:%s\n",
    "等ｔ線：気体：飽和情報エラー(iso=%6.3f[%2d], p=%9.5f, h=%8.4f)：%4d:%s\n",
    "等ｔ線：気体：Ｙ軸最小：ｈエラー(iso=%6.3f[%2d], p=%9.5f, h=%9.3f)：%4d:%s\n",
    "等ｔ線：気体：Ｙ軸最大：ｈエラー(iso=%6.3f[%2d], p=%9.5f, h=%9.3f)：%4d:%s\n",
    "等ｔ線：気体：ｈエラー(iso=%6.3f[%2d], p=%9.5f, h=%9.3f)：%4d:%s\n",
    "等ｔ線：Ｙ軸最小：ｈエラー(iso=%6.3f[%2d], p=%9.5f, h=%8.4f)：%4d:%s\n",
    "等ｔ線：Ｙ軸最大：ｈエラー(iso=%6.3f[%2d], p=%9.5f, h=%8.4f)：%4d:%s\n",
    "等ｔ線：ｈエラー(iso=%6.3f[%2d], p=%9.5f, h=%9.3f)：%4d:%s\n",
    "等ｔ線：iso=%6.3f[%2d] %7ld ms\n",
};

// The vapour texts come first here, since an isobar's upper branch is the vapour; an isotherm's is
// the liquid.
constexpr CrossingTexts kIsobarTexts {
    "等ｐ線：気体：飽和情報エラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：気体：Ｙ軸最小：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：気体：Ｙ軸最大：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：気体：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：液体：飽和情報エラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：液体：Ｙ軸最小：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：液体：Ｙ軸最大：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：液体：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：Ｙ軸最小：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：Ｙ軸最大：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n",
    "等ｐ線：iso=%6.1f[%2d] %7ld ms\n",
};

// An isotherm's top pressure (MPa) and an isobar's top temperature (deg C).
constexpr double kIsothermTop = 100.0;
// Only a ceiling: Line takes the least of this, the chart's top and the fluid's limit, so a chart
// reaching 400 still stops at 300.
constexpr double kIsobarTop = 300.0;

void PrintPoint(const char* text, double value, int index, double y, double x, int code, const std::string& message)
{
    DebugPrint(text, value, index, y, x, code, message.c_str());
}

} // namespace

struct MolCrossingLines::Rules {
    // The saturated state of a line's value, and the X of the line at a level.
    using Saturated = void (*)(CRefPropObj& service, double value, Point& point, int& code, std::string& message);
    using Flash = double (*)(CRefPropObj& service, double value, double y, int& code, std::string& message);

    // Refers to one of the two constant tables, which outlive any Rules object.
    const CrossingTexts& texts;
    // A value below the fluid's range has no entry at all.
    bool (*hasEntry)(const CMolObj& chart, double value);
    // In the unit of the line's value, not of the Y axis: a temperature for isotherms, a pressure
    // for isobars.
    double critical;
    // The line's own bottom and top, and the fluid's limit below its top.
    double bottom;
    double top;
    // Cuts only the upper end of the walk; the lower end comes from bottom and the chart.
    double limit;
    Saturated upperSaturated;
    Saturated lowerSaturated;
    Flash flash;
    // Used for each flash of the upper branch; lowerBottom is for the single point at the lowest
    // level, lower for the rest of that branch, above for lines over the critical value.
    MolTolerance upper;
    MolTolerance lowerBottom;
    MolTolerance lower;
    MolTolerance above;
    // A failed point ends the upper walk without its top point, or is only dropped.
    bool upperFailureEndsWalk;
    // The ends of the two-phase part go to the crossing lists.
    bool keepsCrossings;
};

MolCrossingLines::MolCrossingLines(CMolObj& chart, CRefPropObj& service)
    : m_chart(chart)
    , m_service(service)
{
}

void MolCrossingLines::IsothermsPH()
{
    const CMolObj& c = m_chart;
    const Rules rules {
        .texts = kIsothermTexts,
        .hasEntry = [](const CMolObj& chart, double t) { return t >= chart.LimTmin; },
        .critical = c.CritT,
        .bottom = kMolLowestPressure,
        .top = kIsothermTop,
        .limit = c.LimPmax,
        .upperSaturated =
            [](CRefPropObj& service, double t, Point& point, int& code, std::string& message) {
                // The call also returns density and entropy, which the chart does not need; only
                // the pressure (Y) and the enthalpy (X) are kept.
                double d = 0, s = 0;
                service.GetSaturatedLiquidAtT(t, point.y, d, point.x, s, &code, &message);
            },
        .lowerSaturated =
            [](CRefPropObj& service, double t, Point& point, int& code, std::string& message) {
                double d = 0, s = 0;
                service.GetSaturatedVaporAtT(t, point.y, d, point.x, s, &code, &message);
            },
        .flash = [](CRefPropObj& service, double t, double p, int& code, std::string& message) {
            return service.GetEnthalpyTP(t, p, &code, &message);
        },
        .upper = MolTolerance::SetA,
        .lowerBottom = MolTolerance::SetA,
        .lower = MolTolerance::SetB,
        .above = MolTolerance::SetB,
        .upperFailureEndsWalk = true,
        .keepsCrossings = true,
    };
    // The crossings go with the isotherms: a build that left them would have more ends than lines.
    m_chart.IsoTPSegX.clear();
    m_chart.IsoTPSegY.clear();
    Build(rules);
}

// Unlike the isotherms, a failed point inside the upper walk is dropped and the walk goes on, and
// the crossing lists are left untouched.
void MolCrossingLines::IsobarsTS()
{
    const CMolObj& c = m_chart;
    const Rules rules {
        .texts = kIsobarTexts,
        .hasEntry = [](const CMolObj&, double p) { return p > 0; },
        .critical = c.CritP,
        .bottom = c.LimTmin,
        .top = kIsobarTop,
        .limit = c.LimTmax,
        .upperSaturated =
            [](CRefPropObj& service, double p, Point& point, int& code, std::string& message) {
                double d = 0, h = 0;
                service.GetSaturatedVaporAtP(p, point.y, d, h, point.x, &code, &message);
            },
        .lowerSaturated =
            [](CRefPropObj& service, double p, Point& point, int& code, std::string& message) {
                double d = 0, h = 0;
                service.GetSaturatedLiquidAtP(p, point.y, d, h, point.x, &code, &message);
            },
        .flash = [](CRefPropObj& service, double p, double t, int& code, std::string& message) {
            // The line's value is the pressure and the level the temperature, so the two swap
            // places in the call.
            return service.GetEntropyTP(t, p, &code, &message);
        },
        .upper = MolTolerance::Extrapolated,
        .lowerBottom = MolTolerance::Extrapolated,
        .lower = MolTolerance::Extrapolated,
        .above = MolTolerance::Extrapolated,
        .upperFailureEndsWalk = false,
        .keepsCrossings = false,
    };
    Build(rules);
}

void MolCrossingLines::Build(const Rules& rules)
{
    MolBuildContext context(m_chart, m_service, MolWalk::IsoTP);
    MolFamilyStore { m_chart.IsoTPVal, m_chart.IsoTPX, m_chart.IsoTPY }.Clear();
    context.ForEachLine(context.Family(kIsoTP), [&](int index, double value) { Line(context, rules, index, value); });
}

// A value without an entry leaves no trace in the lists. Any other value is added before the range
// tests, so a line that is off the chart or fails at once stays in the family without points.
void MolCrossingLines::Line(MolBuildContext& context, const Rules& rules, int index, double value)
{
    CMolObj& c = m_chart;
    if (!rules.hasEntry(c, value))
        return;
    const MolLine line = MolFamilyStore { c.IsoTPVal, c.IsoTPX, c.IsoTPY }.Add(value);
    if (rules.keepsCrossings) {
        // One list per line, even if it stays empty: AddCrossing writes to the last one, and the
        // crossing lists must stay as long as the family.
        c.IsoTPSegX.emplace_back();
        c.IsoTPSegY.emplace_back();
    }
    if (rules.bottom > c.YsclMax || rules.top < c.YsclMin)
        return;
    const double lo = rules.bottom > c.YsclMin ? rules.bottom : c.YsclMin;
    // The fluid's limit may lie below the chart's bottom, which gives hi < lo. The single walk is
    // guarded against that below; TwoPhase draws nothing then, because both its branches compare
    // their ends first.
    const double hi = std::min({ rules.top, c.YsclMax, rules.limit });
    // A value equal to the critical one still takes the two-phase way.
    if (value <= rules.critical) {
        if (!TwoPhase(context, rules, index, value, lo, hi, line))
            return;
    } else if (lo < hi && !AboveCritical(context, rules, index, value, lo, hi, line))
        return;
    DebugPrint(rules.texts.timing, value, index, context.LineMilliseconds());
}

// The upper branch runs from the saturated level, or lo if higher, to hi; the lower one from lo to
// the saturated level, or hi if lower. With saturation at 3, lo 1 and hi 10, they cover 3 to 10
// and 1 to 3. With lo 5, the upper covers 5 to 10 and the lower is left out, as 3 is not above 5.
bool MolCrossingLines::TwoPhase(
    MolBuildContext& context, const Rules& rules, int index, double value, double lo, double hi, const MolLine& line)
{
    const CrossingTexts& texts = rules.texts;
    const int d = context.Distance();
    int code = 0;
    std::string message;
    // The X at a level, false (printed) when the code is not tolerated.
    const auto flashAt = [&](double y, MolTolerance tolerance, const char* error, double& x) {
        x = rules.flash(m_service, value, y, code, message);
        if (MolTolerates(tolerance, code))
            return true;
        PrintPoint(error, value, index, y, x, code, message);
        return false;
    };

    Point saturated {};
    rules.upperSaturated(m_service, value, saturated, code, message);
    // No tolerance applies to the saturated state: any code but 0 ends the line.
    if (code != 0) {
        PrintPoint(texts.upperSaturated, value, index, saturated.y, saturated.x, code, message);
        return false;
    }
    Point bottom = saturated;
    if (lo > saturated.y) {
        bottom.y = lo;
        if (!flashAt(lo, rules.upper, texts.upperBottom, bottom.x))
            return false;
    }
    Point top { 0, hi };
    // The top is computed before anything is appended, so a failure here leaves the line empty.
    if (!flashAt(hi, rules.upper, texts.upperTop, top.x))
        return false;
    if (hi > bottom.y) {
        line.Append(bottom.x, bottom.y);
        bool ended = false;
        const int last = context.Pos(kMolAxisY, hi);
        // The ends are appended at their exact levels and only the points between sit on pixels.
        // From pixel 100 with a distance of 2 and the top at 107, the walk takes 102, 104 and 106.
        for (int i = context.Pos(kMolAxisY, bottom.y) + d; i < last && !ended; i += d) {
            const double y = context.Val(kMolAxisY, i);
            double x = 0;
            if (flashAt(y, rules.upper, texts.upperWalk, x))
                line.Append(x, y);
            else
                ended = rules.upperFailureEndsWalk;
        }
        // After a walk that ended early the top point would draw a straight stroke over the failed
        // stretch, so it is left out.
        if (!ended)
            line.Append(top.x, top.y);
    }
    // Recorded even when the upper branch has no height. The second end follows only if the lower
    // branch exists, so a line can have one crossing point.
    AddCrossing(rules, bottom);

    rules.lowerSaturated(m_service, value, saturated, code, message);
    if (code != 0) {
        PrintPoint(texts.lowerSaturated, value, index, saturated.y, saturated.x, code, message);
        return false;
    }
    double bottomX = 0;
    // From here on a failure returns with the upper branch and its crossing already stored; they
    // are kept.
    if (!flashAt(lo, rules.lowerBottom, texts.lowerBottom, bottomX))
        return false;
    top = saturated;
    if (hi < saturated.y) {
        top.y = hi;
        if (!flashAt(hi, rules.lower, texts.lowerTop, top.x))
            return false;
    }
    if (top.y > lo) {
        // Walked down from the top, put in front of the line bottom first.
        MolValues xs { top.x };
        MolValues ys { top.y };
        const int first = context.Pos(kMolAxisY, lo);
        // A failed point is only dropped in this walk, for isotherms as well.
        for (int i = context.Pos(kMolAxisY, top.y) - d; i > first; i -= d) {
            const double y = context.Val(kMolAxisY, i);
            double x = 0;
            if (flashAt(y, rules.lower, texts.lowerWalk, x)) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
        xs.push_back(bottomX);
        ys.push_back(lo);
        // Collected as 3, 2, 1, the levels become 1, 2, 3, so that they join the upper branch,
        // which starts at the saturated level, in rising order.
        std::reverse(xs.begin(), xs.end());
        std::reverse(ys.begin(), ys.end());
        line.Prepend(xs, ys);
        AddCrossing(rules, top);
    }
    return true;
}

// Both ends are computed first: if either fails, the line stays empty and its timing is not
// printed. A failed point between them is dropped and its neighbours are joined.
bool MolCrossingLines::AboveCritical(
    MolBuildContext& context, const Rules& rules, int index, double value, double lo, double hi, const MolLine& line)
{
    const CrossingTexts& texts = rules.texts;
    int code = 0;
    std::string message;
    const auto flashAt = [&](double y, const char* error, double& x) {
        x = rules.flash(m_service, value, y, code, message);
        if (MolTolerates(rules.above, code))
            return true;
        PrintPoint(error, value, index, y, x, code, message);
        return false;
    };
    double bottomX = 0;
    double topX = 0;
    if (!flashAt(lo, texts.aboveBottom, bottomX) || !flashAt(hi, texts.aboveTop, topX))
        return false;
    line.Append(bottomX, lo);
    const int d = context.Distance();
    const int last = context.Pos(kMolAxisY, hi);
    for (int i = context.Pos(kMolAxisY, lo) + d; i < last; i += d) {
        const double y = context.Val(kMolAxisY, i);
        double x = 0;
        if (flashAt(y, texts.aboveWalk, x))
            line.Append(x, y);
    }
    line.Append(topX, hi);
    return true;
}

// Relies on Line having opened this line's lists under the same flag; without them back() would
// act on an empty vector.
void MolCrossingLines::AddCrossing(const Rules& rules, const Point& point)
{
    if (!rules.keepsCrossings)
        return;
    m_chart.IsoTPSegX.back().push_back(point.x);
    m_chart.IsoTPSegY.back().push_back(point.y);
}
