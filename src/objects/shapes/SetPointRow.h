#pragma once
// One row of the set-point panel: the set point's name drawn on the page and
// the value shown in its edit field, after a send the value sent last.

#include <string>

struct SetPointRow {
    // Empty: the row is not used.
    std::string Label;
    std::string Value;
};
