#include "acquisition/engine/CSamplingThreadUser.h"

#include "core/PathUtility.h"
#include "win/io/FileSystem.h"

int CSamplingThreadUser::OpenDummySource(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals)
{
    if (GetDummySourcePath().empty()) {
        const std::string folder = GetProgramFolder();
        for (const char* name : { "/dummy.sbd", "/dummy.csv" }) {
            if (win::FileExists(folder + name)) {
                SetDummySourcePath(folder + name);
                break;
            }
        }
    }
    return CSamplingThread::OpenDummySource(deviceCount, startTime, interval, decimals);
}
