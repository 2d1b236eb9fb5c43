// The operating points of both channel sets, the reference cycle, and what
// a Prepare computes. The property library keeps one current fluid for the
// process, so each computation selects the chart's fluid under its lock.

#include "objects/mollier/CMolObj.h"

#include "calc/refprop/CRefPropObj.h"
#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "model/CConditionInfoAll.h"
#include "objects/mollier/MolCo2Tables.h"
#include "objects/mollier/MolStopwatch.h"
#include "objects/mollier/MolOperatingPoints.h"
#include "ui/frame/CDisplayObjectHost.h"

#include <mutex>
#include <string>

namespace {

// The position is the channel's resolved place, as ResolveChannelSets stores it in Ch1AtmoPos or
// Ch2AtmoPos, not the saved sequence number.
MolAtmosphere AtmosphereOf(int add, int mode, double manualValue, int manualUnit, int position, int channelUnit)
{
    return MolAtmosphere { add, mode, manualValue, manualUnit, position, channelUnit };
}

// Feeds Ch1Points and Ch2Points; null when there is no display host.
CDataMem* LiveStore()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetDataStore() : nullptr;
}

// Feeds Bc1Points and Bc2Points through the same computation as the live points, so the two
// results differ by the store read.
CDataMem* PreviousStore()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetLastValueStore() : nullptr;
}

} // namespace

// The table mode wins even when the library is loaded, so callers handle that mode before they ask
// here.
bool CMolObj::UsesLibrary()
{
    return !MolCo2TableMode && RefPropObj().m_loaded;
}

// Under the caller's lock. Without the chart's fluid nothing is computed: the library would answer for
// whichever fluid it had before.
bool CMolObj::SelectFluid()
{
    CRefPropObj& service = RefPropObj();
    if (!FluidFile.empty())
        service.SetFluid(FluidFile);
    // The name is tested again because an empty one skips SetFluid, and an error code of 0 would
    // then speak for an earlier selection.
    if (!FluidFile.empty() && service.GetLastError() == 0)
        return true;
    DebugPrint("物性 %s を選択できません：%d:%s\n", FldName.c_str(), service.GetLastError(),
        service.GetLastErrorText().c_str());
    return false;
}

// Turns the saved sequence numbers into positions in the current condition, -1 throughout when
// there is no condition. The results go into copies; Ch1 and Ch2 keep their numbers, so this can
// run again after the condition changes. Resolving an already resolved set would look up positions
// as if they were numbers.
void CMolObj::ResolveChannelSets()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CConditionInfoAll* condition = host != nullptr ? host->GetCurrentCondition() : nullptr;
    const auto position = [condition](int number) {
        return condition != nullptr ? condition->GetIndexOfSequenceNo(number) : -1;
    };
    const auto resolve = [&](const MolChannelSet& set, std::vector<MolChannelInfo>& resolved, int& atmosphere) {
        resolved = set.ChnInfs;
        for (MolChannelInfo& channels : resolved) {
            channels.ChnIdxP = position(channels.ChnIdxP);
            channels.ChnIdxT = position(channels.ChnIdxT);
        }
        atmosphere = position(set.AtmoSmpChn);
    };
    resolve(Ch1, Ch1Resolved, Ch1AtmoPos);
    resolve(Ch2, Ch2Resolved, Ch2AtmoPos);
}

// The reference values must exist before they are mapped to pixels. The diagram's lines are built
// just when RebuildFlag is set, but mapped on each call, so a change of scale or plot size needs
// no rebuild.
void CMolObj::ComputeAll()
{
    ComputeReference();
    MapReference();
    if (RebuildFlag) {
        BuildDiagram();
        RebuildFlag = 0;
    }
    MapDiagram();
}

// The points come from the resolved copy and the atmosphere settings from the saved set; both must
// belong to the same channel set.
void CMolObj::ComputeSetPoints(INT64 record, CDataMem* store, const MolChannelSet& set,
    const std::vector<MolChannelInfo>& resolved, int atmosphere, std::vector<MolPoint>& result)
{
    ComputePoints(record, store, resolved, set.AtmoAdd, set.AtmoMode, set.AtmoMnlVal, set.AtmoMnlUnt, atmosphere,
        set.AtmoSmpUnt, result);
}

void CMolObj::ComputeCh1Points(INT64 record)
{
    ComputeSetPoints(record, LiveStore(), Ch1, Ch1Resolved, Ch1AtmoPos, Ch1Points);
}

void CMolObj::MapCh1Points()
{
    MapPoints(Ch1Points, Ch1Pixels);
}

void CMolObj::ComputeCh2Points(INT64 record)
{
    ComputeSetPoints(record, LiveStore(), Ch2, Ch2Resolved, Ch2AtmoPos, Ch2Points);
}

void CMolObj::MapCh2Points()
{
    MapPoints(Ch2Points, Ch2Pixels);
}

void CMolObj::ComputeCh1PreviousPoints(INT64 record)
{
    ComputeSetPoints(record, PreviousStore(), Ch1, Ch1Resolved, Ch1AtmoPos, Bc1Points);
}

void CMolObj::MapCh1PreviousPoints()
{
    MapPoints(Bc1Points, Bc1Pixels);
}

void CMolObj::ComputeCh2PreviousPoints(INT64 record)
{
    ComputeSetPoints(record, PreviousStore(), Ch2, Ch2Resolved, Ch2AtmoPos, Bc2Points);
}

void CMolObj::MapCh2PreviousPoints()
{
    MapPoints(Bc2Points, Bc2Pixels);
}

// Three sources of a result: the CO2 table, which needs neither lock nor fluid; nothing, when the
// library is not loaded and the result stays as it was; or the library. If the fluid can't be
// selected, the result still gets one default point per entry of the set, so indexes keep matching
// the set.
void CMolObj::ComputePoints(INT64 record, CDataMem* store, const std::vector<MolChannelInfo>& set, int atmoAdd,
    int atmoMode, double atmoManualValue, int atmoManualUnit, int atmoChannel, int atmoChannelUnit,
    std::vector<MolPoint>& result)
{
    const MolOperatingPoints points(record, set);
    if (MolCo2TableMode) {
        points.FromCo2Table(result);
        return;
    }
    if (!UsesLibrary())
        return;
    // Held until the function returns: another chart selecting its fluid between SelectFluid and
    // FromLibrary would change the answers.
    std::lock_guard lock(RefPropObj().RefpropLock);
    if (!SelectFluid()) {
        result.assign(set.size(), MolPoint {});
        return;
    }
    points.FromLibrary(RefPropObj(), store,
        AtmosphereOf(atmoAdd, atmoMode, atmoManualValue, atmoManualUnit, atmoChannel, atmoChannelUnit), result);
}

// Axis 1 is X and axis 0 is Y. Y is subtracted from the plot height because pixels count
// downwards: with a height of 400, a Y of 100 pixels lands at 300.
POINT CMolObj::ToPlotPixel(double x, double y)
{
    return POINT { ValueToPixel(1, x), static_cast<LONG>(RectGeometry::Height(PlotRect)) - ValueToPixel(0, y) };
}

// Diagram 1 plots entropy against temperature, any other value enthalpy against pressure. The
// pixels keep the order and number of the points.
void CMolObj::MapPoints(const std::vector<MolPoint>& points, MolPixels& pixels)
{
    pixels.clear();
    for (const MolPoint& point : points)
        pixels.push_back(Diagram == 1 ? ToPlotPixel(point.S, point.T) : ToPlotPixel(point.H, point.P));
}

void CMolObj::ComputeReference()
{
    const auto compute = [this] {
        if (Diagram == 0) {
            DebugPrint("基準値：p-h 線図\n");
            ComputeReferencePH();
        } else if (Diagram == 1) {
            DebugPrint("基準値：T-s 線図\n");
            ComputeReferenceTS();
        }
    };
    if (MolCo2TableMode) {
        compute();
        return;
    }
    if (!UsesLibrary())
        return;
    // Started before the lock is taken, so the logged time includes waiting for another
    // computation to finish.
    const MolStopwatch start;
    std::lock_guard lock(RefPropObj().RefpropLock);
    if (SelectFluid())
        compute();
    DebugPrint("基準値：all %7ld ms\n", start.Milliseconds());
}

// Fills BasX with enthalpy and BasY with pressure, one pair per entry of BasInfs. A failed flash
// is logged and its pair still added, which keeps the indexes aligned.
void CMolObj::ComputeReferencePH()
{
    BasX.clear();
    BasY.clear();
    for (std::size_t i = 0; i < BasInfs.size(); ++i) {
        const MolBaseInfo point = BasInfs[i];
        if (MolCo2TableMode) {
            // Entries beyond the end of the table take a default point instead of reading past it.
            const MolPoint row = i < MolCo2BaseTable.size() ? MolCo2BaseTable[i] : MolPoint {};
            BasX.push_back(row.H);
            BasY.push_back(row.P);
            continue;
        }
        int code = 0;
        std::string message;
        double t = 0, h = 0, s = 0, v = 0;
        if (point.H) {
            // A point with H set takes over the enthalpy of the point before it, which is the last
            // X value here; a first point has none and starts from 0. After a point at 250 kJ/kg,
            // such a point at 3 MPa is computed from 250 and 3.
            h = BasX.empty() ? 0.0 : BasX.back();
            RefPropObj().GetPropertiesPH(point.P, h, t, s, v, &code, &message);
            if (code != 0)
                DebugPrint("基準値[%d]用PHFLSHエラー：%d:%s\n", static_cast<int>(i), code, message.c_str());
        } else {
            RefPropObj().GetPropertiesTP(point.T, point.P, h, s, v, &code, &message);
            if (code != 0)
                DebugPrint("基準値[%d]用TPFLSHエラー：%d:%s\n", static_cast<int>(i), code, message.c_str());
        }
        BasX.push_back(h);
        BasY.push_back(point.P);
    }
}

void CMolObj::ComputeReferenceTS()
{
    BasX.clear();
    BasY.clear();
    // X holds entropy on this chart, so the enthalpy a point with H set takes over can't be read
    // back from BasX. It is carried across the loop instead, refilled by each temperature and
    // pressure flash.
    double enthalpy = 0;
    for (std::size_t i = 0; i < BasInfs.size(); ++i) {
        const MolBaseInfo point = BasInfs[i];
        if (MolCo2TableMode) {
            BasX.push_back(0);
            BasY.push_back(0);
            continue;
        }
        int code = 0;
        std::string message;
        // Starts from the entered temperature; for a point with H set the pressure and enthalpy
        // flash supplies it.
        double t = point.T, s = 0, v = 0;
        if (point.H) {
            RefPropObj().GetPropertiesPH(point.P, enthalpy, t, s, v, &code, &message);
            if (code != 0)
                DebugPrint("基準値[%d]用PHFLSHエラー：%d:%s\n", static_cast<int>(i), code, message.c_str());
        } else {
            RefPropObj().GetPropertiesTP(point.T, point.P, enthalpy, s, v, &code, &message);
            if (code != 0)
                DebugPrint("基準値[%d]用TPFLSHエラー：%d:%s\n", static_cast<int>(i), code, message.c_str());
        }
        BasX.push_back(s);
        BasY.push_back(t);
    }
}

// BasX and BasY already hold the quantities of the chosen chart, so no case for the diagram is
// needed; ComputeReference must have run for that diagram first.
void CMolObj::MapReference()
{
    BasPixels.clear();
    for (std::size_t i = 0; i < BasX.size() && i < BasY.size(); ++i)
        BasPixels.push_back(ToPlotPixel(BasX[i], BasY[i]));
}
