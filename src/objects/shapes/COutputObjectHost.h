#pragma once
// What the word-writing and set-point panels need of the measurement program:
// a command text queued for one instrument of the running measurement, and the
// first set-point controller of the device list with its table. The
// measurement application implements it; the viewer has no such panels; tests
// fake it.

#include <string>
#include <vector>

// One set point of the controller's table; configured when its setting text is not empty.
struct SetPointEntry {
    std::string Name;
    std::string Setting;
};

class COutputObjectHost {
public:
    virtual ~COutputObjectHost() = default;

    // The engine hands the text to the driver at that position of the device list on its next tick;
    // false when there is no engine.
    virtual bool QueueDeviceCommand(int device, const std::string& text) = 0;
    // The table of the first set-point controller of the device list; false when the list has none.
    virtual bool GetSetPointTable(std::vector<SetPointEntry>& table) = 0;
    // The commands handed to that controller, which then sends them; false when the list has none.
    virtual bool SendSetPointCommands(const std::vector<std::string>& commands) = 0;
};

// The application as that host; null in a program without the panels.
COutputObjectHost* GetOutputObjectHost();
