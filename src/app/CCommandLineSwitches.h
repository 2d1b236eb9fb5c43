#pragma once
// The switches of the measurement program's command line. Each argument is
// matched as a whole word, so a document path that happens to hold "Debug" or
// "-ME" changes no mode.

#include <string>
#include <vector>

class CCommandLineSwitches {
public:
    // The arguments after the program name.
    explicit CCommandLineSwitches(const std::vector<std::string>& arguments);
    CCommandLineSwitches(int argc, const char* const* argv);

    int InstanceNumber = 0; // "-MW<n>" or "-MW <n>"; 0: none
    bool MonitorInstance = false; // "-ME"
    bool SecondMonitor = false; // "-SW"
    int RecordStoreMegabytes = 0; // "-MS<n>" or "-MS <n>"
    bool Console = false; // "-CON"
    bool EngineMode = false; // "Debug", "-Debug" or "/Debug"
    bool Trace = false; // "Trace", "-Trace" or "/Trace"
    std::string DocumentPath; // the first argument that is no switch

private:
    void Parse(const std::vector<std::string>& arguments);
};
