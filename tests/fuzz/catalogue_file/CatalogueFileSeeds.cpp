#include "acquisition/files/CZmdTbl2Proc.h"
#include "support/FuzzEnvironment.h"
#include "support/SampleDataFile.h"
#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

void WriteCatalogueFileSeeds(const SeedFolder& seeds)
{
    CZmdTbl2Proc processor;
    processor.SetExtParams({ "Operator", "Lot" }, std::string());
    CZmdTbl2Proc::EntryList list(2);
    processor.ReadFileInfoFromPath(WriteSampleDataFile("first.SBD", 2, false), list[0]);
    processor.ReadFileInfoFromPath(WriteSampleDataFile("second.SBD", 1, true), list[1]);
    const std::string cataloguePath = processor.GetCataloguePath(WorkFolder());
    processor.WriteCatalogue2(cataloguePath, list, WorkFolder());
    seeds.CopyFile("SbdTbl.dat", cataloguePath);
    seeds.CopyFile("catalogued.SBD", list[1].FilePath);
}

} // namespace zmofuzz
