/*
 * Builds the isenthalps of the T-s chart by stepping along the entropy axis and asking the service
 * for the temperature at each step. Line first searches the saturated states of the enthalpy, and
 * CheckRoots decides from the code whether to go on. One or two roots lead to walks outwards from
 * them, any other count to a walk over the full width. m_lowest is shared state: a failed search
 * may raise it, and later lines are tested against it.
 */
#include "objects/mollier/MolIsenthalpLines.h"

#include "calc/refprop/CRefPropObj.h"
#include "core/OperationLog.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolBuildContext.h"
#include "objects/mollier/MolLineStore.h"

#include <cstdlib>
#include <cstring>

namespace {

// The saturation search's codes: an enthalpy below the lowest saturated one ("min =" names it in molar
// units), no saturated state of this enthalpy, no root found.
constexpr int kBelowMinimum = 2;
constexpr int kNoSaturatedState = 4;
constexpr int kNoRoot = 161;
constexpr char kMinimumMark[] = "min =";
// Marks a negative code as a real failure in WalkAcross.
constexpr char kFlashFailure[] = "HSFLSH error";
// A failing point of the walk across moves it this many steps on.
constexpr int kFailureSteps = 3;
constexpr int kLiquidRoot = 1;
constexpr int kVapourRoot = 2;

constexpr char kPointError[] = "等ｈ線：ｔ(iso=%6.1f[%2d], pos=%5d, s=%8.4f, t=%9.5f)：%4d:%s\n";

std::string TrimmedRight(std::string text)
{
    // For a text of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

MolFamilyStore Store(CMolObj& chart)
{
    return MolFamilyStore { chart.IsoHSVal, chart.IsoHSX, chart.IsoHSY };
}

} // namespace

MolIsenthalpLines::MolIsenthalpLines(CMolObj& chart, CRefPropObj& service)
    : m_chart(chart)
    , m_service(service)
{
}

void MolIsenthalpLines::IsenthalpsTS()
{
    MolBuildContext context(m_chart, m_service, MolWalk::IsenthalpTS);
    Store(m_chart).Clear();
    const MolIsoRange range = context.Family(kIsoHS);
    // Set anew for each build, because CheckRoots may have raised the bound during the last one.
    m_lowest = range.Value(0);
    m_highest = range.Value(range.Count());
    context.ForEachLine(range, [&](int index, double h) { Line(context, index, h); });
}

void MolIsenthalpLines::Line(const MolBuildContext& context, int index, double h)
{
    const CMolObj& c = m_chart;
    if (h < m_lowest || h > m_highest || c.XsclMin > c.XsclMax)
        return;
    const MolLine line = Store(m_chart).Add(h);
    // Only a chart of zero width gets this far, as a reversed one has returned above; its line is
    // kept without points.
    if (c.XsclMin >= c.XsclMax) {
        DebugPrint("等ｈ線：iso=%6.1f[%2d] 描画範囲外\n", h, index);
        return;
    }
    std::array<SaturationRoot, 2> roots {};
    int code = 0;
    std::string message;
    const int count = m_service.GetSaturationAtH(h, 0, roots, &code, &message);
    if (!CheckRoots(index, h, count, code, message))
        return;
    if (count == 1 || count == 2)
        WalkFromRoot(context, index, h, roots[0], -1, line);
    if (count == 2) {
        // The first walk is finished before the second line is added, and the first line is not
        // written to again.
        const MolLine second = Store(m_chart).Add(h);
        // Reached with a count other than 1 or 2 once CheckRoots has let the code pass, as it does
        // for an enthalpy without a saturated state.
        WalkFromRoot(context, index, h, roots[1], +1, second);
    } else if (count != 1)
        WalkAcross(context, index, h, line);
    DebugPrint("等ｈ線：iso=%6.1f[%2d] %7ld ms\n", h, index, context.LineMilliseconds());
}

bool MolIsenthalpLines::CheckRoots(int index, double h, int roots, int code, const std::string& message)
{
    switch (code) {
    case 0:
        return true;
    case kBelowMinimum:
        // The bound is read out of the message: "min = 250" gives 250, which is converted to mass
        // units. If no number follows the mark, strtod leaves end at the start and the bound stays
        // as it was.
        if (const char* mark = std::strstr(message.c_str(), kMinimumMark)) {
            const char* number = mark + std::strlen(kMinimumMark);
            char* end = nullptr;
            const double molar = std::strtod(number, &end);
            if (end != number)
                m_lowest = m_service.ToMassBasis(molar);
        }
        return false;
    case kNoSaturatedState:
        DebugPrint("等ｈ線：iso=%6.1f[%2d] 飽和線をまたがらない等線データ生成：%4d:%s\n", h, index, code, message.c_str());
        return true;
    case kNoRoot:
        DebugPrint("等ｈ線：SATH：エラー(iso=%6.1f[%2d])：%4d:%s\n", h, index, code, TrimmedRight(message).c_str());
        return false;
    default:
        DebugPrint("等ｈ線：SATH：エラー(iso=%6.1f[%2d], root=%ld)：%4d:%s\n", h, index, static_cast<long>(roots), code,
            TrimmedRight(message).c_str());
        return false;
    }
}

void MolIsenthalpLines::WalkFromRoot(const MolBuildContext& context, int index, double h,
    const SaturationRoot& root, int direction, const MolLine& line)
{
    const CMolObj& c = m_chart;
    int code = 0;
    std::string message;
    // The phase is tested for the leftward walk only; a root of another phase leaves the line
    // empty.
    if (direction < 0 && root.phase != kLiquidRoot && root.phase != kVapourRoot)
        return;
    const double s = m_service.GetEntropyTD(root.t, root.d, &code, &message);
    if (direction > 0 && code != 0)
        DebugPrint("\tEntropy2=%g：%4d:%s\n", s, code, message.c_str());
    line.Append(s, root.t);
    const int d = context.Distance() * direction;
    const int end = context.Pos(kMolAxisX, direction < 0 ? c.XsclMin : c.XsclMax);
    // The sign of d turns the walk and the test with it: from pixel 50 with a distance of 2,
    // leftwards takes 48, 46 and so on, rightwards 52, 54.
    for (int i = context.Pos(kMolAxisX, s) + d; direction < 0 ? i >= end : i <= end; i += d) {
        const double si = context.Val(kMolAxisX, i);
        const double t = m_service.GetTemperatureHS(h, si, &code, &message);
        if (code != 0) {
            DebugPrint(kPointError, h, index, i, si, t, code, message.c_str());
            // Here any code but 0 ends the line, and the points so far are kept.
            return;
        }
        line.Append(si, t);
    }
}

void MolIsenthalpLines::WalkAcross(const MolBuildContext& context, int index, double h, const MolLine& line)
{
    const CMolObj& c = m_chart;
    const int d = context.Distance();
    const int end = context.Pos(kMolAxisX, c.XsclMax);
    int code = 0;
    std::string message;
    for (int i = context.Pos(kMolAxisX, c.XsclMin); i <= end;) {
        const double s = context.Val(kMolAxisX, i);
        const double t = m_service.GetTemperatureHS(h, s, &code, &message);
        // More lenient than the walk from a root: a negative code counts as a warning and its
        // point is kept, unless the message names the flash failure.
        if (code != 0 && (code > 0 || message.find(kFlashFailure) != std::string::npos)) {
            DebugPrint(kPointError, h, index, i, s, t, code, message.c_str());
            // With a distance of 2, a failure at pixel 10 goes on at 16. This saves calls in a
            // failing region, and the loop still moves forward each time.
            i += kFailureSteps * d;
            continue;
        }
        line.Append(s, t);
        i += d;
    }
}
