// The end-to-end check's two halves beside the measurement program:
//   WtRecordCheck condition <program folder> <address>
//     writes the condition of the recorded WT1800, its instrument file and
//     the program's settings that start it by itself;
//   WtRecordCheck compare <data file> <simulator log>
//     compares every record with the meter updates of the simulator's log and
//     prints each compared channel with its recorded and its logged value.

#include "sim/wt/recorded/WtRecordComparison.h"
#include "sim/wt/recorded/WtRecordedMeter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int WriteCondition(const std::string& folder, const std::string& address)
{
    std::string failure;
    if (!zmosim::WriteWtRecordedCondition(folder, "WtMeter", address, failure)) {
        std::fprintf(stderr, "WtRecordCheck: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

int Compare(const std::string& dataFile, const std::string& logFile)
{
    std::vector<std::string> report;
    const bool passed = zmosim::CompareWtRecords(dataFile, logFile, report);
    for (const std::string& line : report)
        std::printf("%s\n", line.c_str());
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
