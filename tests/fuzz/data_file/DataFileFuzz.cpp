// The ".SBD" data file: header, settings text and records, as the viewer
// opens it and reads its records and values, and as the measurement reopens
// it to append one record. A file that took the record opens again.

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/ScanChannels.h"
#include "support/FuzzEnvironment.h"
#include "support/InputFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kRecordsRead = 8;
constexpr int kChannelsRead = 16;

void ReadRecordAndValues(CZmDataFile& file, int index)
{
    CGetBuffer scan;
    file.ReadRecord(index, scan);
    int milliseconds = 0;
    const int seconds = file.GetRecordTime(index, &milliseconds);
    const int channels = std::min<int>(static_cast<int>(file.GetChannelList().size()), kChannelsRead);
    for (int channel = 0; channel < channels; ++channel) {
        file.ReadChannelValue(index, channel);
        file.GetChannelDecimals(channel);
    }
    file.FindRecordByTime(seconds, milliseconds, 1);
    file.FindRecordByTime64(seconds, milliseconds, -1);
}

void ReadAsViewer(const std::string& path)
{
    CZmDataFile file;
    if (!file.Open(path, CZmDataFile::kModeRead))
        return;
    const int count = file.GetRecordCount();
    for (int i = 0; i < std::min(count, kRecordsRead); ++i)
        ReadRecordAndValues(file, i);
    for (int i = std::max(kRecordsRead, count - kRecordsRead); i < count; ++i)
        ReadRecordAndValues(file, i);
    ReadRecordAndValues(file, -1);
    file.GetComment();
    file.GetFileSize();
    file.Close();
}

void AppendAsMeasurement(const std::string& path)
{
    CZmDataFile file;
    if (!file.Open(path, CZmDataFile::kModeAppend))
        return;
    CGetBuffer scan(ScanChannelsOf(file.GetChannelList()));
    scan.SetTime(file.GetRecordTime(-1) + 1, 0);
    const bool appended = file.AppendRecord(scan, CZmDataFile::kMarkReopened | CZmDataFile::kSkipTimeCheck) > 0;
    if (!file.Close() || !appended)
        return;
    CZmDataFile again;
    if (!again.Open(path, CZmDataFile::kModeRead))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = zmofuzz::WorkFolder() + "/fuzz.SBD";
    zmofuzz::WriteInputFile(path, data, size);
    ReadAsViewer(path);
    AppendAsMeasurement(path);
    return 0;
}
