#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "support/FuzzEnvironment.h"
#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

// The defaults as the program saves them, and a changed set with a backup
// drive, a sound file, function keys and the window placement.
void WriteEnvironmentFileSeeds(const SeedFolder& seeds)
{
    CRegistryProfile profile("Zelmora", "ZmoMeasureSeeds");
    CEnvironmentSettings settings;
    const std::string path = WorkFolder() + "/seed.ini";
    settings.LoadSettings(path, profile);
    if (settings.SaveSettings(path, profile))
        seeds.CopyFile("defaults.ini", path);
    settings.DataPath = "/data/計測";
    settings.BackupDrive = 'E';
    settings.SoundFileName = "alarm.wav";
    settings.FileNamePattern = "YYMMDD_hhmm";
    settings.FileDeleteFlag = 1;
    settings.ViewWindowRect = RECT { 10, 20, 810, 620 };
    if (settings.SaveSettings(path, profile))
        seeds.CopyFile("changed.ini", path);
    if (settings.SaveViewRect(WorkFolder() + "/view.ini"))
        seeds.CopyFile("view.ini", WorkFolder() + "/view.ini");
}

} // namespace zmofuzz
