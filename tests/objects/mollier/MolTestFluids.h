#pragma once
// What the Mollier chart's dialogs need of the refrigerant properties: a
// loaded binding over the test folder with the fluid files of R134A and R32
// (R404A is listed without one), each listed fluid with chart defaults of
// its own. Restores the binding and its folder when it goes.

#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantEntry.h"

#include <string>

namespace moltest {

struct MolTestFluids {
    MolTestFluids();
    ~MolTestFluids();
    MolTestFluids(const MolTestFluids&) = delete;
    MolTestFluids& operator=(const MolTestFluids&) = delete;

    // The defaults of listed fluid i: a number of its own for every fluid, chart kind and value, the axes
    // ascending.
    static ChartRanges Defaults(int fluid, int diagram);

    std::string folder;
    std::string keptFolder;
    CRefPropObj binding;
};

} // namespace moltest
