// The chart's own drawing: not drawn yet, the page shows the object's frame.

#include "objects/mollier/CMolObj.h"

void CMolObj::RenderObject(win::CDC*, const DisplayDrawContext*) { }
void CMolObj::RenderDiagram(win::CDC*) { }
void CMolObj::DrawGrid(win::CDC*) { }
void CMolObj::DrawSaturationLines(win::CDC*) { }
void CMolObj::DrawIsoTPLines(win::CDC*) { }
void CMolObj::DrawIsoHSLines(win::CDC*) { }
void CMolObj::DrawIsoVolLines(win::CDC*) { }
void CMolObj::DrawIsoTPLabels(win::CDC*) { }
void CMolObj::DrawIsoHSLabels(win::CDC*) { }
void CMolObj::DrawIsoVolLabels(win::CDC*) { }
void CMolObj::DrawReferenceCycle(win::CDC*) { }
void CMolObj::DrawCh1Points(win::CDC*) { }
void CMolObj::DrawCh2Points(win::CDC*) { }
void CMolObj::DrawCh1PreviousPoints(win::CDC*) { }
void CMolObj::DrawCh2PreviousPoints(win::CDC*) { }
void CMolObj::DrawPointCycle(win::CDC*, const MolPixels&, int, int, int, COLORREF, int, int) { }
void CMolObj::DrawAxes(win::CDC*) { }
void CMolObj::DrawDigitalValues(win::CDC*) { }
void CMolObj::RenderDiagramSurface() { }

SIZE CMolObj::GetScaleLabelExtent(win::CDC*)
{
    return SIZE {};
}
