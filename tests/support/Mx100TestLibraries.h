#pragma once
// The build's stand-in unit libraries of the MX100 family, linked into the
// test's program folder where the binding looks for them.

#include <string>

namespace zmotest {

// libDAQMX.so from the folder given (the build's own when empty) and the
// build's libDAQMXInitComm.so unless told to leave it out.
void PlaceMx100Libraries(const std::string& daqmxFolder = std::string(), bool withInitComm = true);
void RemoveMx100Libraries();
// The folder of the build's variant of libDAQMX.so that lacks setSKIPMX.
std::string DaqmxWithoutSetSkipFolder();
// Whether a library of that file name is mapped into the process.
bool IsLibraryMapped(const std::string& fileName);

} // namespace zmotest
