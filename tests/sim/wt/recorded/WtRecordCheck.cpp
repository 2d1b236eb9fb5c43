// The end-to-end check's two halves beside the measurement program:
//   WtRecordCheck condition <program folder> <address>
//     writes the condition of the recorded WT1800, its instrument file and
//     the program's settings that start it by itself;
//   WtRecordCheck compare <data file> <simulator log>
//     compares every record with the meter updates of the simulator's log and
//     prints each compared channel with its recorded and its logged value.

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "sim/wt/recorded/WtRecordedMeter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLeastRecords = 20;

struct LoggedUpdate {
    long number = 0;
    std::vector<float> values;
};

struct SimulatorLog {
    std::vector<std::string> lines;
    std::vector<LoggedUpdate> updates;
};

bool ReadLog(const std::string& path, SimulatorLog& log)
{
    std::ifstream in(path);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("update ", 0) != 0) {
            log.lines.push_back(line);
            continue;
        }
        std::istringstream fields(line.substr(7));
        LoggedUpdate update;
        char colon = 0;
        fields >> update.number >> colon;
        for (float value = 0; fields >> value;)
            update.values.push_back(value);
        log.updates.push_back(update);
    }
    return true;
}

bool Matches(const CGetBuffer& scan, const LoggedUpdate& update, int channels)
{
    if (static_cast<int>(update.values.size()) < channels)
        return false;
    for (int n = 0; n < channels; ++n) {
        if (static_cast<float>(scan.GetChannelValue(n)) != zmosim::WtRecordedValue(n, update.values[n]))
            return false;
    }
    return true;
}

int WriteCondition(const std::string& folder, const std::string& address)
{
    std::string failure;
    if (!zmosim::WriteWtRecordedCondition(folder, "WtMeter", address, failure)) {
        std::fprintf(stderr, "WtRecordCheck: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

bool CheckItemCommands(const SimulatorLog& log, int channels)
{
    bool all = true;
    for (int n = 0; n < channels; ++n) {
        const std::string command = zmosim::WtItemCommand(n);
        const bool sent = std::find(log.lines.begin(), log.lines.end(), command) != log.lines.end();
        std::printf("%s %s\n", sent ? "sent   " : "MISSING", command.c_str());
        all = all && sent;
    }
    return all;
}

int Compare(const std::string& dataFile, const std::string& logFile)
{
    SimulatorLog log;
    if (!ReadLog(logFile, log)) {
        std::fprintf(stderr, "WtRecordCheck: cannot read %s\n", logFile.c_str());
        return 1;
    }
    CZmDataFile recorded;
    if (!recorded.Open(dataFile, CZmDataFile::kModeRead)) {
        std::fprintf(stderr, "WtRecordCheck: cannot read %s\n", dataFile.c_str());
        return 1;
    }
    const int channels = static_cast<int>(zmosim::WtRecordedItems().size());
    bool passed = CheckItemCommands(log, channels);
    if (recorded.GetChannelMax() != channels) {
        std::printf("the file holds %d channels, not %d\n", recorded.GetChannelMax(), channels);
        return 1;
    }
    std::size_t next = 0;
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        CGetBuffer scan;
        if (recorded.ReadRecord(index, scan) <= 0) {
            std::printf("record %d cannot be read\n", index);
            return 1;
        }
        // Updates never go back: the search goes on from the last one matched.
        std::size_t found = next;
        while (found < log.updates.size() && !Matches(scan, log.updates[found], channels))
            ++found;
        if (found == log.updates.size()) {
            std::printf("record %d matches no logged update from the one before on\n", index);
            passed = false;
            continue;
        }
        for (int n = 0; n < channels; ++n)
            std::printf("record %d update %ld channel %d: %.9g logged %.9g\n", index, log.updates[found].number, n + 1,
                scan.GetChannelValue(n), static_cast<double>(log.updates[found].values[n]));
        next = found;
    }
    if (recorded.GetRecordCount() < kLeastRecords) {
        std::printf("%d records, fewer than %d\n", recorded.GetRecordCount(), kLeastRecords);
        passed = false;
    }
    std::printf("%s: %d records compared\n", passed ? "passed" : "FAILED", recorded.GetRecordCount());
    return passed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 4 && mode == "condition")
        return WriteCondition(argv[2], argv[3]);
    if (argc == 4 && mode == "compare")
        return Compare(argv[2], argv[3]);
    std::fprintf(stderr, "usage: WtRecordCheck condition <program folder> <address>\n"
                         "       WtRecordCheck compare <data file> <simulator log>\n");
    return 2;
}
