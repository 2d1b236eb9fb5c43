#include "support/SampleDataFile.h"
#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteTextConversionSeeds(const SeedFolder& seeds)
{
    seeds.CopyFile("history.SBD", WriteSampleDataFileWithHistory("history.SBD", 4, 1000));
    seeds.CopyFile("fast-scan.SBD", WriteSampleDataFileWithHistory("fast.SBD", 6, 250));
    seeds.CopyFile("settings-behind.SBD", WriteSampleDataFile("behind.SBD", 2, true));
}

} // namespace zmofuzz
