#include "objects/mollier/MolCacheFile.h"
#include "objects/mollier/MolDiagramLines.h"
#include "support/SeedWriters.h"

namespace zmofuzz {

// A small dome with a quality line, an isotherm with its crossings, one line
// of each other family, and the same without the crossings as older files
// end.
void WriteMolCacheFileSeeds(const SeedFolder& seeds)
{
    MolDiagramLines lines;
    lines.SatY = { 4.0, 2.0, 1.0 };
    lines.SatLiqX = { 350, 280, 250 };
    lines.SatVapX = { 350, 410, 420 };
    lines.QualityX = { { 350, 293, 267 } };
    lines.IsoTPVal = { 20 };
    lines.IsoTPX = { { 420, 415, 300, 228 } };
    lines.IsoTPY = { { 0.1, 0.57, 0.57, 10 } };
    lines.IsoTPSegX = { { 228, 415 } };
    lines.IsoTPSegY = { { 0.57, 0.57 } };
    lines.IsoHSVal = { 1.8 };
    lines.IsoHSX = { { 400, 430 } };
    lines.IsoHSY = { { 0.3, 1.2 } };
    lines.IsoVolVal = { 50 };
    lines.IsoVolX = { { 410, 440 } };
    lines.IsoVolY = { { 1.0, 3.0 } };
    const std::string whole = MolCacheFile::Write(lines);
    seeds.Write("lines.dat", whole);
    seeds.Write("without_crossings.dat", whole.substr(0, whole.size() - 2 * (4 + 4 + 2 * 8)));
    seeds.Write("empty_lists.dat", MolCacheFile::Write(MolDiagramLines()));
}

} // namespace zmofuzz
