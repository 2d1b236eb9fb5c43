#pragma once
// The computed lines of a Mollier chart in value units and in pixels. On the
// p-h chart Y is pressure and X enthalpy, on the T-s chart Y temperature and
// X entropy; a line is a pair of parallel X and Y lists. Pixels are relative
// to the plot's top-left corner.

#include "win/kernel/WinTypes.h"

#include <vector>

using MolValues = std::vector<double>;
using MolPolylines = std::vector<MolValues>;
using MolPixels = std::vector<POINT>;
using MolPixelLines = std::vector<MolPixels>;

struct MolDiagramLines {
    // Empties every list.
    void ClearLines() { *this = MolDiagramLines(); }

    // The saturation dome from its top down: the levels, the liquid's and the
    // vapour's X at each, and the nine lines of quality 0.1 to 0.9.
    MolValues SatY;
    MolValues SatLiqX;
    MolValues SatVapX;
    MolPolylines QualityX;
    // Isotherms (p-h) or isobars (T-s): the value of each line and its polyline.
    MolValues IsoTPVal;
    MolPolylines IsoTPX;
    MolPolylines IsoTPY;
    // Per p-h isotherm the ends of its two-phase part (at most two points).
    MolPolylines IsoTPSegX;
    MolPolylines IsoTPSegY;
    // Isentropes (p-h) or isenthalps (T-s).
    MolValues IsoHSVal;
    MolPolylines IsoHSX;
    MolPolylines IsoHSY;
    // Lines of constant density.
    MolValues IsoVolVal;
    MolPolylines IsoVolX;
    MolPolylines IsoVolY;

    MolPixels SatLiqPixels;
    MolPixels SatVapPixels;
    MolPixelLines QualityPixels;
    MolPixelLines IsoTPPixels;
    MolPixelLines IsoTPSegPixels;
    MolPixelLines IsoHSPixels;
    MolPixelLines IsoVolPixels;
};
