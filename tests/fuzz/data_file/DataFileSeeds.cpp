#include "support/SampleDataFile.h"
#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteDataFileSeeds(const SeedFolder& seeds)
{
    seeds.CopyFile("three-records.SBD", WriteSampleDataFile("three.SBD", 3, false));
    seeds.CopyFile("settings-behind.SBD", WriteSampleDataFile("behind.SBD", 2, true));
    seeds.CopyFile("no-records.SBD", WriteSampleDataFile("empty.SBD", 0, false));
}

} // namespace zmofuzz
