#pragma once
// Console texts for the status word and error number of the GPIB library,
// printed by the drivers while they trace their communication.

#include <string>

std::string FormatGpibStatus(int status);
std::string FormatGpibError(int error);

// Write the texts above to the standard output (the debug console).
void PrintGpibStatus(int status);
void PrintGpibError(int error);
