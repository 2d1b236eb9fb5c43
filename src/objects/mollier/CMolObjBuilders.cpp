// The diagram build: in the CO2 table mode the fluid's cache, else the ten
// steps of the two diagrams, each calling its body; the bodies fill the
// chart's stores from the refrigerant-property service, for the fluid the
// build has selected.

#include "objects/mollier/CMolObj.h"

#include "calc/refprop/CRefPropObj.h"
#include "core/OperationLog.h"
#include "objects/mollier/CMolObjPrg.h"
#include "objects/mollier/MolCo2Tables.h"
#include "objects/mollier/MolStopwatch.h"
#include "objects/mollier/MolCrossingLines.h"
#include "objects/mollier/MolDomeBuilder.h"
#include "objects/mollier/MolIsenthalpLines.h"
#include "objects/mollier/MolIsoDensityTsLines.h"
#include "objects/mollier/MolRisingLines.h"

#include <array>
#include <cmath>
#include <mutex>

namespace {

using BuildStep = void (CMolObj::*)();

struct TimedStep {
    BuildStep step;
    // Logged with the step's time.
    const char* name;
};

// After the prepare step of each diagram, the steps that are timed.
constexpr std::array<std::array<TimedStep, 4>, 2> kTimedSteps { {
    { {
        { &CMolObj::RunBuildSaturationPH, "飽和線" },
        { &CMolObj::RunBuildIsoTPLinesPH, "等ｔ線" },
        { &CMolObj::RunBuildIsoHSLinesPH, "等ｓ線" },
        { &CMolObj::RunBuildIsoVolLinesPH, "等ｄ線" },
    } },
    { {
        { &CMolObj::RunBuildSaturationTS, "飽和線" },
        { &CMolObj::RunBuildIsoTPLinesTS, "等ｐ線" },
        { &CMolObj::RunBuildIsoHSLinesTS, "等ｈ線" },
        { &CMolObj::RunBuildIsoVolLinesTS, "等ｄ線" },
    } },
} };
constexpr std::array<BuildStep, 2> kPrepareSteps { &CMolObj::RunPrepareDiagramPH, &CMolObj::RunPrepareDiagramTS };
constexpr std::array<const char*, 2> kDiagramTexts { "p-h 線図\n", "T-s 線図\n" };

// The fitted parabola through three points (Lagrange's form).
double Parabola(double x, double x1, double y1, double x2, double y2, double x3, double y3)
{
    return y1 * (x - x2) * (x - x3) / ((x1 - x2) * (x1 - x3)) + y2 * (x - x1) * (x - x3) / ((x2 - x1) * (x2 - x3))
        + y3 * (x - x1) * (x - x2) / ((x3 - x1) * (x3 - x2));
}

} // namespace

// A build holds the user-interface thread; only a chart on the page shown tells its progress.
void CMolObj::OpenProgressWindow()
{
    if (!IsOnCurrentPage()) {
        ProgressWindow.reset();
        return;
    }
    if (ProgressWindow)
        return;
    auto window = std::make_unique<CMolObjPrg>();
    if (!window->Create(nullptr)) {
        WriteLog("モリエル線図の進行状況を表示できません\n");
        return;
    }
    window->CenterWindow();
    ProgressWindow = std::move(window);
}

void CMolObj::BuildDiagram()
{
    if (Diagram != 0 && Diagram != 1)
        return;
    const auto diagram = static_cast<std::size_t>(Diagram);
    if (MolCo2TableMode) {
        OpenProgressWindow();
        DebugPrint("%s", kDiagramTexts[diagram]);
        if (Diagram == 0)
            LoadFluidCache();
        ProgressWindow.reset();
        return;
    }
    if (!UsesLibrary())
        return;
    std::lock_guard lock(RefPropObj().RefpropLock);
    if (!SelectFluid())
        return;
    Busy = 1;
    const MolStopwatch start;
    OpenProgressWindow();
    DebugPrint("%s", kDiagramTexts[diagram]);
    (this->*kPrepareSteps[diagram])();
    if (ProgressWindow)
        ProgressWindow->ShowProgress();
    for (const TimedStep& timed : kTimedSteps[diagram]) {
        const MolStopwatch stepStart;
        (this->*timed.step)();
        DebugPrint("%s：%7ld ms\n", timed.name, stepStart.Milliseconds());
    }
    ProgressWindow.reset();
    Busy = 0;
    DebugPrint("all %7ld ms\n", start.Milliseconds());
}

void CMolObj::FitSaturationTop(double x1, double y1, double x2, double y2, double x3, double y3)
{
    const int distance = std::abs(ValueToPixel(1, x3) - ValueToPixel(1, x1));
    int n = (distance + 2) / 3;
    n += n % 2;
    if (n < 1)
        return;
    const double step = (x3 - x1) / n;
    for (int k = 0; k < n / 2; ++k) {
        const double x = x1 + k * step;
        SatLiqX.push_back(x);
        SatVapX.push_back(x1 + (n - 1 - k) * step);
        SatY.push_back(Parabola(x, x1, y1, x2, y2, x3, y3));
    }
}

void CMolObj::RunPrepareDiagramPH()
{
    PrepareDiagramPH();
}

void CMolObj::RunBuildSaturationPH()
{
    BuildSaturationPH();
}

void CMolObj::RunBuildIsoTPLinesPH()
{
    BuildIsoTPLinesPH();
}

void CMolObj::RunBuildIsoHSLinesPH()
{
    BuildIsoHSLinesPH();
}

void CMolObj::RunBuildIsoVolLinesPH()
{
    BuildIsoVolLinesPH();
}

void CMolObj::RunPrepareDiagramTS()
{
    PrepareDiagramTS();
}

void CMolObj::RunBuildSaturationTS()
{
    BuildSaturationTS();
}

void CMolObj::RunBuildIsoTPLinesTS()
{
    BuildIsoTPLinesTS();
}

void CMolObj::RunBuildIsoHSLinesTS()
{
    BuildIsoHSLinesTS();
}

void CMolObj::RunBuildIsoVolLinesTS()
{
    BuildIsoVolLinesTS();
}

void CMolObj::PrepareDiagramPH()
{
    MolDomeBuilder(*this, RefPropObj()).CriticalPointPH();
}

void CMolObj::BuildSaturationPH()
{
    MolDomeBuilder(*this, RefPropObj()).SaturationPH();
}

void CMolObj::BuildIsoTPLinesPH()
{
    MolCrossingLines(*this, RefPropObj()).IsothermsPH();
}

void CMolObj::BuildIsoHSLinesPH()
{
    MolRisingLines(*this, RefPropObj()).IsentropesPH();
}

void CMolObj::BuildIsoVolLinesPH()
{
    MolRisingLines(*this, RefPropObj()).IsoDensityPH();
}

void CMolObj::PrepareDiagramTS()
{
    MolDomeBuilder(*this, RefPropObj()).CriticalPointTS();
}

void CMolObj::BuildSaturationTS()
{
    MolDomeBuilder(*this, RefPropObj()).SaturationTS();
}

void CMolObj::BuildIsoTPLinesTS()
{
    MolCrossingLines(*this, RefPropObj()).IsobarsTS();
}

void CMolObj::BuildIsoHSLinesTS()
{
    MolIsenthalpLines(*this, RefPropObj()).IsenthalpsTS();
}

void CMolObj::BuildIsoVolLinesTS()
{
    MolIsoDensityTsLines(*this, RefPropObj()).IsoDensityTS();
}
