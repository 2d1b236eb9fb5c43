// Values to pixels of the plot and back: not mapped yet, every value lies at
// the plot's origin.

#include "objects/mollier/CMolObj.h"

void CMolObj::MapDiagram() { }
void CMolObj::MapSaturationLines() { }
void CMolObj::MapIsoTPLines() { }
void CMolObj::MapIsoHSLines() { }
void CMolObj::MapIsoVolLines() { }

double CMolObj::GetUnitsPerPixel(int)
{
    return 0;
}

double CMolObj::GetPixelsPerUnit(int)
{
    return 0;
}

double CMolObj::PixelToValue(int, int)
{
    return 0;
}

int CMolObj::ValueToPixel(int, double)
{
    return 0;
}
