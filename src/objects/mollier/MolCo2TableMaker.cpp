#include "objects/mollier/MolCo2TableMaker.h"

#include "calc/refprop/CRefPropObj.h"
#include "core/TextUtility.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolCacheFile.h"
#include "win/io/FileSystem.h"

#include <cstdio>
#include <mutex>

namespace {

constexpr char kPointFields[] = "P[MPa],T[C],H[kJ/kg],S[kJ/kgK],V[m3/kg]";
constexpr char kLineEnd[] = "\r\n";
constexpr int kCyclePoints = 4;

std::string PointFields(double p, double t, double h, double s, double v)
{
    return FormatText("%.10g,%.10g,%.10g,%.10g,%.10g", p, t, h, s, v);
}

} // namespace

MolCo2TableMaker::MolCo2TableMaker(CRefPropObj& service, const RefrigerantEntry& co2)
    : m_service(service)
    , m_co2(co2)
{
}

void MolCo2TableMaker::Configure(CMolObj& chart, int quality) const
{
    chart.FldName = m_co2.name;
    chart.FluidFile = m_co2.fileName;
    chart.Diagram = 0;
    chart.Quality = quality;
    chart.TakeRanges(m_co2.ph);
    chart.PlotRect = RECT { 0, 0, kPlotWidth, kPlotHeight };
}

bool MolCo2TableMaker::WriteLines(const std::string& folder, int quality) const
{
    CMolObj chart;
    Configure(chart, quality);
    chart.BuildDiagram();
    if (chart.SatY.empty() || chart.IsoTPVal.empty()) {
        std::fprintf(stderr, "MakeMolCo2Tables: the p-h chart of %s has no lines at quality %d\n",
            m_co2.name.c_str(), quality);
        return false;
    }
    const std::string path = folder + "/" + MolCacheFile::FluidCacheName(m_co2.name, quality);
    if (chart.WriteCacheFile(path))
        return true;
    std::fprintf(stderr, "MakeMolCo2Tables: cannot write %s\n", path.c_str());
    return false;
}

std::string MolCo2TableMaker::CycleFields(
    double suctionP, double suctionT, double dischargeP, double dischargeT, double coolerT) const
{
    std::lock_guard lock(m_service.RefpropLock);
    m_service.SetFluid(m_co2.fileName);
    const double pressures[kCyclePoints - 1] = { suctionP, dischargeP, dischargeP };
    const double temperatures[kCyclePoints - 1] = { suctionT, dischargeT, coolerT };
    std::string fields;
    double h = 0, s = 0, v = 0;
    for (int i = 0; i < kCyclePoints - 1; ++i) {
        m_service.GetPropertiesTP(temperatures[i], pressures[i], h, s, v);
        fields += PointFields(pressures[i], temperatures[i], h, s, v) + ",";
    }
    double t = 0;
    m_service.GetPropertiesPH(suctionP, h, t, s, v);
    return fields + PointFields(suctionP, t, h, s, v);
}

bool MolCo2TableMaker::WriteReferenceCycle(const std::string& folder) const
{
    std::vector<std::string> fields;
    SplitFields(CycleFields(3.5, 5, 10, 110, 35), ",", fields);
    std::string text = std::string(kPointFields) + kLineEnd;
    for (std::size_t point = 0; point < kCyclePoints; ++point) {
        for (std::size_t field = 0; field < 5; ++field)
            text += fields[point * 5 + field] + (field < 4 ? "," : kLineEnd);
    }
    return Save(folder + "/MolCO2_Bas.csv", text);
}

// Suction and discharge pressures rise and fall over the rows, as a compressor's speed would move them.
bool MolCo2TableMaker::WriteDataRows(const std::string& folder) const
{
    std::string text;
    for (int point = 1; point <= kCyclePoints; ++point)
        text += FormatText("%sP%d,T%d,H%d,S%d,V%d", point > 1 ? "," : "", point, point, point, point, point);
    text += kLineEnd;
    for (int row = 0; row < kDataRows; ++row) {
        const double swing = row < kDataRows / 2 ? row : kDataRows - row;
        text += CycleFields(3.2 + 0.1 * swing, 4 + 0.5 * swing, 9 + 0.3 * swing, 100 + 3 * swing, 33 + 0.5 * swing)
            + kLineEnd;
    }
    return Save(folder + "/MolCO2_Dat.csv", text);
}

bool MolCo2TableMaker::Save(const std::string& path, const std::string& text) const
{
    if (win::WriteFileAtomically(path, text))
        return true;
    std::fprintf(stderr, "MakeMolCo2Tables: cannot write %s\n", path.c_str());
    return false;
}
