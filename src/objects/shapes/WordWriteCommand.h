#pragma once
// The controller command of the word-writing panel: "WR" followed by one
// ",<letter><number 5 digits>,<word>" field per register word of the rows
// (at most 20) whose device is set and whose value lies in its input range.
// A word row sends its value scaled onto the output range; a long word sends
// the low 16 bits at the register and bits 16 to 31 at the next one; a real
// row sends its single-precision pattern the same way.

#include "objects/shapes/WordWriteEntry.h"

#include <string>
#include <vector>

// Empty when no row gave a field; rows left out for a reason of their own are logged.
std::string BuildWordWriteCommand(const std::vector<WordWriteEntry>& rows);
