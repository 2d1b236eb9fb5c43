#include "sim/wt/recorded/WtRecordComparison.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/TextUtility.h"
#include "sim/wt/recorded/WtRecordedMeter.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zmosim {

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
        if (static_cast<float>(scan.GetChannelValue(n)) != WtRecordedValue(n, update.values[n]))
            return false;
    }
    return true;
}

bool CheckItemCommands(const SimulatorLog& log, int channels, std::vector<std::string>& report)
{
    bool all = true;
    for (int n = 0; n < channels; ++n) {
        const std::string command = WtItemCommand(n);
        const bool sent = std::find(log.lines.begin(), log.lines.end(), command) != log.lines.end();
        report.push_back(std::string(sent ? "sent    " : "MISSING ") + command);
        all = all && sent;
    }
    return all;
}

} // namespace

bool CompareWtRecords(const std::string& dataFile, const std::string& logFile, std::vector<std::string>& report)
{
    SimulatorLog log;
    if (!ReadLog(logFile, log)) {
        report.push_back("cannot read " + logFile);
        return false;
    }
    CZmDataFile recorded;
    if (!recorded.Open(dataFile, CZmDataFile::kModeRead)) {
        report.push_back("cannot read " + dataFile);
        return false;
    }
    const int channels = static_cast<int>(WtRecordedItems().size());
    bool passed = CheckItemCommands(log, channels, report);
    if (recorded.GetChannelMax() != channels) {
        report.push_back(FormatText("the file holds %d channels, not %d", recorded.GetChannelMax(), channels));
        return false;
    }
    std::size_t next = 0;
    for (int index = 0; index < recorded.GetRecordCount(); ++index) {
        CGetBuffer scan;
        if (recorded.ReadRecord(index, scan) <= 0) {
            report.push_back(FormatText("record %d cannot be read", index));
            return false;
        }
        // Updates never go back: the search goes on from the last one matched.
        std::size_t found = next;
        while (found < log.updates.size() && !Matches(scan, log.updates[found], channels))
            ++found;
        if (found == log.updates.size()) {
            report.push_back(FormatText("record %d matches no logged update from the one before on", index));
            passed = false;
            continue;
        }
        for (int n = 0; n < channels; ++n)
            report.push_back(FormatText("record %d update %ld channel %d: %.9g logged %.9g", index,
                log.updates[found].number, n + 1, scan.GetChannelValue(n),
                static_cast<double>(log.updates[found].values[n])));
        next = found;
    }
    if (recorded.GetRecordCount() < kLeastRecords) {
        report.push_back(FormatText("%d records, fewer than %d", recorded.GetRecordCount(), kLeastRecords));
        passed = false;
    }
    report.push_back(FormatText("%s: %d records compared", passed ? "passed" : "FAILED", recorded.GetRecordCount()));
    return passed;
}

} // namespace zmosim
