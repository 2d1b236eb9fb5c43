#include "MolTestFluids.h"

#include "calc/refprop/RefPropFolder.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

namespace moltest {

namespace {

RefrigerantEntry Listed(const char* name, int fluid)
{
    RefrigerantEntry entry;
    entry.name = name;
    entry.fileName = name;
    entry.ph = MolTestFluids::Defaults(fluid, 0);
    entry.ts = MolTestFluids::Defaults(fluid, 1);
    return entry;
}

} // namespace

ChartRanges MolTestFluids::Defaults(int fluid, int diagram)
{
    ChartRanges ranges {};
    for (std::size_t i = 0; i < ranges.size(); ++i)
        ranges[i] = 100.0 * (fluid + 1) + 20.0 * diagram + static_cast<double>(i) + 0.5;
    ranges[1] = ranges[0] + 50;
    ranges[3] = ranges[2] + 50;
    return ranges;
}

MolTestFluids::MolTestFluids()
    : folder(zmotest::TestFolder() + "/")
    , keptFolder(RefPropFolder)
{
    RefPropFolder = folder;
    win::CreateFolders(folder + "fluids");
    WriteFileBytes(folder + "fluids/R134A.FLD", "ZMOFLD 1\n");
    WriteFileBytes(folder + "fluids/R32.FLD", "ZMOFLD 1\n");
    binding.m_loaded = true;
    SetRefPropObj(&binding);
    g_RefrigerantList = { Listed("R134A", 0), Listed("R32", 1), Listed("R404A", 2) };
}

MolTestFluids::~MolTestFluids()
{
    g_RefrigerantList.clear();
    SetRefPropObj(nullptr);
    RefPropFolder = keptFolder;
}

} // namespace moltest
