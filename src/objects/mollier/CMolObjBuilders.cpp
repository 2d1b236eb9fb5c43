// The ten steps of a diagram build, each calling its body; the bodies fill
// the chart's stores from the refrigerant-property service, for the fluid
// the build has selected.

#include "objects/mollier/CMolObj.h"

#include "calc/refprop/CRefPropObj.h"
#include "objects/mollier/MolCrossingLines.h"
#include "objects/mollier/MolDomeBuilder.h"
#include "objects/mollier/MolIsenthalpLines.h"
#include "objects/mollier/MolIsoDensityTsLines.h"
#include "objects/mollier/MolRisingLines.h"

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
