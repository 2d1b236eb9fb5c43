/*
 * Builds the lines of constant entropy and of constant density for the pressure-enthalpy chart.
 * Both families share one walk: from the pressure where the line meets the saturation line up to
 * the top of the chart, with the enthalpy flashed at each step. The public methods differ only in
 * the Rules they hand to Build, which empties the family's store and runs Line for each value.
 */
#include "objects/mollier/MolRisingLines.h"

#include "calc/refprop/CRefPropObj.h"
#include "core/OperationLog.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolBuildContext.h"
#include "objects/mollier/MolLineStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// What differs between the families. The texts are printf formats whose placeholders must match
// the arguments Line passes, in type and order.
struct MolRisingLines::Rules {
    // The pressure where the line meets the saturation line; false when the search gave none.
    using Crossing = bool (*)(CRefPropObj& service, double value, double& p, int& code, std::string& message);
    using Flash = double (*)(CRefPropObj& service, double p, double value, int& code, std::string& message);

    int kind;
    MolWalk walk;
    MolFamilyStore store;
    Crossing crossing;
    Flash flash;
    const char* crossingError;
    const char* outside;
    // With the points counted so far after the index when the line counts them.
    const char* flashError;
    // Must agree with flashError: when set, Line passes a long after the index, and a format
    // without a place for it would misread all that follows.
    bool countsPoints;
    const char* timing;
};

MolRisingLines::MolRisingLines(CMolObj& chart, CRefPropObj& service)
    : m_chart(chart)
    , m_service(service)
{
}

void MolRisingLines::IsentropesPH()
{
    Build(Rules {
        .kind = kIsoHS,
        .walk = MolWalk::IsentropePH,
        .store = { m_chart.IsoHSVal, m_chart.IsoHSX, m_chart.IsoHSY },
        // The search leaves the pressure alone when no root has a phase.
        .crossing =
            [](CRefPropObj& service, double s, double& p, int& code, std::string& message) {
                // NaN marks a pressure that was not written; an ordinary start value could be
                // taken for a result.
                p = std::numeric_limits<double>::quiet_NaN();
                service.GetSaturationAtS(s, p, &code, &message);
                return !std::isnan(p);
            },
        .flash = [](CRefPropObj& service, double p, double s, int& code, std::string& message) {
            return service.GetEnthalpyPSFlash(p, s, &code, &message);
        },
        .crossingError = "等ｓ線：飽和情報：ｐエラー　(iso=%6.1f[%2d])：%4d:%s\n",
        .outside = "等ｓ線：iso=%6.1f[%2d] 描画範囲外\n",
        .flashError = "等ｓ線：ｈエラー(iso=%6.1f[%2d:%ld], p=%.5f, h=%8.5f)：%4d:%s\n",
        .countsPoints = true,
        .timing = "等ｓ線：iso=%6.1f[%2d] %7ld ms\n",
    });
}

void MolRisingLines::IsoDensityPH()
{
    Build(Rules {
        .kind = kIsoVol,
        .walk = MolWalk::IsoVolPH,
        .store = { m_chart.IsoVolVal, m_chart.IsoVolX, m_chart.IsoVolY },
        .crossing =
            [](CRefPropObj& service, double d, double& p, int& code, std::string& message) {
                double t = 0, h = 0, s = 0;
                service.GetSaturationAtD(d, t, p, h, s, &code, &message);
                // This search reports failure only through the code, which Line tests as well.
                return true;
            },
        .flash = [](CRefPropObj& service, double p, double d, int& code, std::string& message) {
            return service.GetEnthalpyPD(p, d, &code, &message);
        },
        .crossingError = "等ｄ線：飽和情報エラー(iso=%6.1f[%2d])：%4d:%s\n",
        .outside = "等ｄ線：iso=%6.1f[%2d] 描画範囲外\n",
        .flashError = "等ｄ線：ｈエラー(iso=%6.1f[%2d], p=%9.5f, h=%9.3f)：%4d:%s\n",
        .countsPoints = false,
        .timing = "等ｄ線：iso=%6.1f[%2d] %7ld ms\n",
    });
}

void MolRisingLines::Build(const Rules& rules)
{
    MolBuildContext context(m_chart, m_service, rules.walk);
    rules.store.Clear();
    context.ForEachLine(context.Family(rules.kind), [&](int index, double value) { Line(context, rules, index, value); });
}

void MolRisingLines::Line(const MolBuildContext& context, const Rules& rules, int index, double value)
{
    const CMolObj& c = m_chart;
    // Added before any early return, so a value without a drawable line still has its entry, with
    // an empty polyline.
    const MolLine line = rules.store.Add(value);
    if (c.LimPmax < c.YsclMin)
        return;
    int code = 0;
    std::string message;
    double crossing = 0;
    // Where the crossing is not known the walk starts at the chart's bottom and leaves the dome out.
    bool domeTest = false;
    const bool found = rules.crossing(m_service, value, crossing, code, message);
    if (code != 0)
        DebugPrint(rules.crossingError, value, index, code, message.c_str());
    if (code != 0 || !found) {
        crossing = c.YsclMin;
        domeTest = true;
    }
    // The walk starts at the higher of the crossing and the chart's bottom, but not under
    // kMolLowestPressure. Written as a comparison, a NaN crossing also gives the bottom.
    const double lo = std::max(crossing > c.YsclMin ? crossing : c.YsclMin, kMolLowestPressure);
    const double hi = std::min(c.LimPmax, c.YsclMax);
    if (lo >= hi) {
        DebugPrint(rules.outside, value, index);
        return;
    }
    long points = 0;
    const int d = context.Distance();
    // The walk steps through axis positions, not pressures, and each position is turned back into
    // a pressure. The top itself gets a point only if a step lands on it.
    const int last = context.Pos(kMolAxisY, hi);
    for (int i = context.Pos(kMolAxisY, lo); i <= last; i += d) {
        const double p = context.Val(kMolAxisY, i);
        const double h = rules.flash(m_service, p, value, code, message);
        // A code below -1 ends the line here, and the points already stored stay.
        if (code < -1) {
            if (rules.countsPoints)
                DebugPrint(rules.flashError, value, index, points, p, h, code, message.c_str());
            else
                DebugPrint(rules.flashError, value, index, p, h, code, message.c_str());
            break;
        }
        // A positive code, or -1 with an enthalpy of 0, skips just this pressure; -1 with an
        // enthalpy such as 250 is kept.
        if (code != 0 && (h == 0 || code > 0))
            continue;
        if (domeTest && p < c.CritP) {
            SaturationPair pair;
            int saturationCode = 0;
            m_service.GetSaturationBoth(p, pair, &saturationCode);
            // A point strictly between the saturated enthalpies lies in the two-phase region: with
            // hl 200 and hv 400, 300 is left out and 400 stays. If the saturation call fails, the
            // point is kept.
            if (saturationCode == 0 && pair.hl < h && h < pair.hv)
                continue;
        }
        // The line ends at the chart's right edge, and the point that reaches it is not stored.
        if (h >= c.XsclMax)
            break;
        line.Append(h, p);
        ++points;
    }
    DebugPrint(rules.timing, value, index, context.LineMilliseconds());
}
