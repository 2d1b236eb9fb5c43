/*
 * Fills the chart's critical point, fluid limits and saturation dome, in a p-h and a T-s form that
 * share their steps. The critical point comes first, as it opens the progress and supplies the top
 * of the dome. The saturation step then clips the dome to the chart, walks down pixel by pixel
 * asking the service for both saturated states, and derives the quality lines from the stored
 * pairs. SatY, SatLiqX and SatVapX stay parallel throughout.
 */
#include "objects/mollier/MolDomeBuilder.h"

#include "calc/refprop/CRefPropObj.h"
#include "core/OperationLog.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolBuildContext.h"

namespace {

constexpr int kQualityLines = 9;

int FamilyLines(const MolLineStyle& style)
{
    return MolIsoRange(style.From, style.To, style.Step).Count();
}

} // namespace

MolDomeBuilder::MolDomeBuilder(CMolObj& chart, CRefPropObj& service)
    : m_chart(chart)
    , m_service(service)
{
}

// The callback runs after CritP and CritD have been fetched, so the enthalpy is computed from the
// new values.
void MolDomeBuilder::CriticalPointPH()
{
    CriticalPoint([this] {
        int code = 0;
        std::string message;
        m_chart.CritH = m_service.GetEnthalpyPD(m_chart.CritP, m_chart.CritD, &code, &message);
        if (code != 0)
            DebugPrint("臨界点ｈエラー：%4d:%s\n", code, message.c_str());
    });
}

void MolDomeBuilder::CriticalPointTS()
{
    CriticalPoint([this] {
        int code = 0;
        std::string message;
        m_chart.CritS = m_service.GetEntropyPD(m_chart.CritP, m_chart.CritD, &code, &message);
        if (code != 0)
            DebugPrint("臨界点ｓエラー：%4d:%s\n", code, message.c_str());
    });
}

// The values the service gives are kept whatever its codes.
void MolDomeBuilder::CriticalPoint(const std::function<void()>& criticalX)
{
    CMolObj& c = m_chart;
    const int lines = FamilyLines(c.Lines[kIsoTP]) + FamilyLines(c.Lines[kIsoHS]) + FamilyLines(c.Lines[kIsoVol]);
    // The two extra steps are this one and the saturation step, each of which reports itself at
    // its end. Families of 10, 8 and 6 lines give 26.
    c.BeginProgress(lines + 2);
    int code = 0;
    std::string message;
    m_service.GetCriticalPoint(c.CritT, c.CritP, c.CritD, &code, &message);
    if (code != 0)
        DebugPrint("臨界点情報エラー：%4d:%s\n", code, message.c_str());
    criticalX();
    m_service.GetLimits(c.LimTmin, c.LimTmax, c.LimPmax, c.LimDmax, &code, &message);
    if (code != 0)
        DebugPrint("極限値情報エラー：%4d:%s\n", code, message.c_str());
    c.StepProgress(1, 1);
}

void MolDomeBuilder::SaturationPH()
{
    const MolBuildContext context(m_chart, m_service, MolWalk::SaturationPH);
    CMolObj& c = m_chart;
    ClearDome();
    // Skipped when the chart lies wholly below the lowest pressure or wholly above the critical
    // one; the lists then stay empty.
    if (context.HasPlot() && c.YsclMax >= kMolLowestPressure && c.CritP >= c.YsclMin) {
        const double lo = c.YsclMin < kMolLowestPressure ? kMolLowestPressure : c.YsclMin;
        const double hi = c.CritP < c.YsclMax ? c.CritP : c.YsclMax;
        WalkDown(context, lo, hi, c.CritP, c.CritH, [this](double p, int& code, std::string& message) {
            SaturationPair pair;
            m_service.GetSaturationBoth(p, pair, &code, &message);
            return std::make_pair(pair.hl, pair.hv);
        });
        AddQualityLines();
    }
    // Outside the condition, so that the step is counted even when no dome is drawn.
    m_chart.StepProgress(1, 1);
}

void MolDomeBuilder::SaturationTS()
{
    const MolBuildContext context(m_chart, m_service, MolWalk::SaturationTS);
    CMolObj& c = m_chart;
    ClearDome();
    if (context.HasPlot() && c.LimTmin <= c.YsclMax && c.CritT >= c.YsclMin) {
        const double lo = c.LimTmin > c.YsclMin ? c.LimTmin : c.YsclMin;
        const double hi = c.CritT < c.YsclMax ? c.CritT : c.YsclMax;
        WalkDown(context, lo, hi, c.CritT, c.CritS, [this](double t, int& code, std::string& message) {
            SaturationPair pair;
            m_service.GetSaturationBothAtT(t, pair, &code, &message);
            return std::make_pair(pair.sl, pair.sv);
        });
        AddQualityLines();
    }
    m_chart.StepProgress(1, 1);
}

void MolDomeBuilder::ClearDome()
{
    m_chart.SatY.clear();
    m_chart.SatLiqX.clear();
    m_chart.SatVapX.clear();
    m_chart.QualityX.clear();
}

void MolDomeBuilder::WalkDown(const MolBuildContext& context, double lo, double hi, double criticalY,
    double criticalX, const SaturatedPair& saturated)
{
    CMolObj& c = m_chart;
    const int d = context.Distance();
    int i = context.Pos(kMolAxisY, hi);
    // The exact comparison holds because hi is a copy of the critical level when the chart reaches
    // that far. Liquid and vapour meet there, so one X serves both and the service is not asked.
    if (hi == criticalY) {
        c.SatY.push_back(criticalY);
        c.SatLiqX.push_back(criticalX);
        c.SatVapX.push_back(criticalX);
        i -= d;
    }
    const int bottom = context.Pos(kMolAxisY, lo);
    for (; i >= bottom; i -= d) {
        const double y = context.Val(kMolAxisY, i);
        int code = 0;
        std::string message;
        const auto [liquid, vapour] = saturated(y, code, message);
        if (code != 0) {
            DebugPrint("飽和線：エラー(pos=%5d, p=%9.5f)：%4d:%s\n", i, y, code, message.c_str());
            // A failed level is left out of all three lists, which keeps their indexes matched.
            continue;
        }
        c.SatY.push_back(y);
        c.SatLiqX.push_back(liquid);
        c.SatVapX.push_back(vapour);
    }
}

void MolDomeBuilder::AddQualityLines()
{
    CMolObj& c = m_chart;
    for (int k = 1; k <= kQualityLines; ++k) {
        MolValues& line = c.QualityX.emplace_back();
        for (std::size_t j = 0; j < c.SatY.size(); ++j)
            line.push_back(c.SatLiqX[j] + (c.SatVapX[j] - c.SatLiqX[j]) / 10 * k);
    }
}
