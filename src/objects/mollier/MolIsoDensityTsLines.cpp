/*
 * Builds the lines of constant density of the T-s chart by stepping up the temperature axis. Each
 * line starts at its saturated state, or at the chart's bottom if that is higher, and ends at the
 * lower of the chart's top and the fluid's limit. Both ends are settled before a point is stored,
 * so a line has either both of them or no points.
 */
#include "objects/mollier/MolIsoDensityTsLines.h"

#include "calc/refprop/CRefPropObj.h"
#include "core/OperationLog.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolBuildContext.h"
#include "objects/mollier/MolLineStore.h"

#include <algorithm>
#include <string>

namespace {

// The saturation search at a density outside the saturated densities still gives a state at the lowest
// temperature.
constexpr int kNoSaturationRoot = 161;

} // namespace

MolIsoDensityTsLines::MolIsoDensityTsLines(CMolObj& chart, CRefPropObj& service)
    : m_chart(chart)
    , m_service(service)
{
}

void MolIsoDensityTsLines::IsoDensityTS()
{
    MolBuildContext context(m_chart, m_service, MolWalk::IsoVolTS);
    MolFamilyStore { m_chart.IsoVolVal, m_chart.IsoVolX, m_chart.IsoVolY }.Clear();
    context.ForEachLine(context.Family(kIsoVol), [&](int index, double density) { Line(context, index, density); });
}

void MolIsoDensityTsLines::Line(const MolBuildContext& context, int index, double density)
{
    CMolObj& c = m_chart;
    // Added before any test, so a density that cannot be drawn still belongs to the family.
    const MolLine line = MolFamilyStore { c.IsoVolVal, c.IsoVolX, c.IsoVolY }.Add(density);
    if (c.LimTmax < c.YsclMin)
        return;
    int code = 0;
    std::string message;
    double saturatedT = 0, p = 0, h = 0, saturatedS = 0;
    m_service.GetSaturationAtD(density, saturatedT, p, h, saturatedS, &code, &message);
    // The no-root code is let through because the temperature it comes with still serves as a
    // lower bound.
    if (code != 0 && code != kNoSaturationRoot) {
        DebugPrint("等ｄ線：飽和情報エラー(iso=%6.1f[%2d])：%4d:%s\n", density, index, code, message.c_str());
        return;
    }
    // With saturation at 20 and the chart's bottom at 0 the line starts at 20; with the bottom at
    // 50 it starts there, and the entropy has to be computed for that level.
    const bool fromSaturation = saturatedT > c.YsclMin;
    const double lo = fromSaturation ? saturatedT : c.YsclMin;
    const double hi = std::min(c.LimTmax, c.YsclMax);
    if (hi <= lo)
        return;
    double bottomS = saturatedS;
    if (!fromSaturation) {
        bottomS = m_service.GetEntropyTD(lo, density, &code, &message);
        if (code != 0) {
            DebugPrint("等ｄ線：Ｙ軸最小：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n", density, index, lo, bottomS,
                code, message.c_str());
            return;
        }
    }
    const double topS = m_service.GetEntropyTD(hi, density, &code, &message);
    if (code != 0) {
        DebugPrint("等ｄ線：Ｙ軸最大：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n", density, index, hi, topS, code,
            message.c_str());
        return;
    }
    line.Append(bottomS, lo);
    const int d = context.Distance();
    const int last = context.Pos(kMolAxisY, hi);
    // Starts one step above the bottom and stops short of the top's pixel, since both ends are
    // stored at their exact temperatures.
    for (int i = context.Pos(kMolAxisY, lo) + d; i < last; i += d) {
        const double t = context.Val(kMolAxisY, i);
        const double s = m_service.GetEntropyTD(t, density, &code, &message);
        if (code != 0) {
            DebugPrint("等ｄ線：ｓエラー(iso=%6.1f[%2d], t=%9.5f, s=%8.4f)：%4d:%s\n", density, index, t, s, code,
                message.c_str());
            // Only this point is lost; the line joins its neighbours.
            continue;
        }
        line.Append(s, t);
    }
    line.Append(topS, hi);
    DebugPrint("等ｄ線：iso=%6.1f[%2d] %7ld ms\n", density, index, context.LineMilliseconds());
}
