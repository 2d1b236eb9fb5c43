#pragma once
// A drive letter that a setting names ("X:") has no meaning here: it stands
// for the folder named by the environment variable ZMO_DRIVE_<letter>, as the
// serial ports stand for ZMO_COM<n>.

#include <string>

namespace win {

// The folder (cp932) of the drive; empty when the drive is not there.
std::string GetDriveFolder(char letter);

} // namespace win
