// The ten steps of a diagram build, each calling its body. The bodies
// compute no line yet: a build leaves every list empty.

#include "objects/mollier/CMolObj.h"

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

void CMolObj::PrepareDiagramPH() { }
void CMolObj::BuildSaturationPH() { }
void CMolObj::BuildIsoTPLinesPH() { }
void CMolObj::BuildIsoHSLinesPH() { }
void CMolObj::BuildIsoVolLinesPH() { }
void CMolObj::PrepareDiagramTS() { }
void CMolObj::BuildSaturationTS() { }
void CMolObj::BuildIsoTPLinesTS() { }
void CMolObj::BuildIsoHSLinesTS() { }
void CMolObj::BuildIsoVolLinesTS() { }
