// MakeMolCo2Tables <folder>: writes the CO2 table mode's files into the
// folder from the build's own property library (found as the programs find
// it: RPPrefix, else the program folder) and the chart's own p-h build.

#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantListing.h"
#include "objects/mollier/MolCo2TableMaker.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeMolCo2Tables <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    CRefPropObj& service = RefPropObj();
    if (!service.LoadLibrary()) {
        std::fprintf(stderr, "MakeMolCo2Tables: the property library cannot be loaded\n");
        return 1;
    }
    ListCo2Refrigerant(g_RefrigerantList);
    const MolCo2TableMaker maker(service, g_RefrigerantList.front());
    bool written = maker.WriteReferenceCycle(folder) && maker.WriteDataRows(folder);
    for (int quality = 0; quality < 3 && written; ++quality)
        written = maker.WriteLines(folder, quality);
    return written ? 0 : 1;
}
