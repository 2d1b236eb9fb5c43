// The operating points, the reference cycle and the diagram build: the chart
// does not compute them yet, so it shows no points and keeps the lines it has.

#include "objects/mollier/CMolObj.h"

void CMolObj::ComputeAll() { }
void CMolObj::ComputeCh1Points(INT64) { }
void CMolObj::MapCh1Points() { }
void CMolObj::ComputeCh2Points(INT64) { }
void CMolObj::MapCh2Points() { }
void CMolObj::ComputeCh1PreviousPoints(INT64) { }
void CMolObj::MapCh1PreviousPoints() { }
void CMolObj::ComputeCh2PreviousPoints(INT64) { }
void CMolObj::MapCh2PreviousPoints() { }
void CMolObj::ComputePoints(
    INT64, CDataMem*, const std::vector<MolChannelInfo>&, int, int, double, int, int, int, std::vector<MolPoint>&)
{
}
void CMolObj::MapPoints(const std::vector<MolPoint>&, MolPixels&) { }
void CMolObj::ComputeReference() { }
void CMolObj::ComputeReferencePH() { }
void CMolObj::ComputeReferenceTS() { }
void CMolObj::MapReference() { }
void CMolObj::BuildDiagram() { }
void CMolObj::FitSaturationTop(double, double, double, double, double, double) { }
