#pragma once
// What the driver of a set-point controller (device kind 15) offers beside the
// driver base: its table of set points. An entry is configured when its
// setting text is not empty; the set-point panels label their rows with the
// names of the configured entries.

#include <string>

class CSetPointController {
public:
    virtual ~CSetPointController() = default;

    virtual int GetSetPointCount() const = 0;
    virtual std::string GetSetPointName(int index) const = 0;
    virtual std::string GetSetPointSetting(int index) const = 0;
};
