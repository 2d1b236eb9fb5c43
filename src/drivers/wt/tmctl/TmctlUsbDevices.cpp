/*
 * Finds a meter's device node by walking the class folder and comparing each usbtmc entry's serial
 * file with the wanted serial. The first match ends the walk, and its entry name is joined to the
 * device folder.
 */
#include "drivers/wt/tmctl/TmctlUsbDevices.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string_view>

namespace tmctl {

namespace {

std::string Folder(const char* variable, const char* fallback)
{
    const char* named = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    return named && *named ? named : fallback;
}

std::string ReadSerialFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::string();
    char text[256];
    const std::size_t count = std::fread(text, 1, sizeof text, file);
    std::fclose(file);
    std::string serial(text, count);
    // A sysfs attribute ends in a newline, which would defeat the exact comparison.
    while (!serial.empty() && (serial.back() == '\n' || serial.back() == '\r' || serial.back() == ' '))
        serial.pop_back();
    return serial;
}

} // namespace

std::string FindUsbDeviceNode(const std::string& serial)
{
    const std::string classFolder = Folder("ZMO_TMCTL_SYSFS", "/sys/class/usbmisc");
    const std::string deviceFolder = Folder("ZMO_TMCTL_DEVICES", "/dev");
    DIR* folder = opendir(classFolder.c_str());
    if (!folder)
        return std::string();
    std::string found;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name.rfind("usbtmc", 0) != 0)
            continue;
        const std::string entryName(name);
        // The kernel follows the "device" link before applying "..", so this reads from the parent
        // of the linked device.
        if (ReadSerialFile(classFolder + "/" + entryName + "/device/../serial") == serial) {
            found = deviceFolder + "/" + entryName;
            break;
        }
    }
    closedir(folder);
    return found;
}

} // namespace tmctl
