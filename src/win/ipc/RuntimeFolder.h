#pragma once
// The per-user folder of the layer's sockets and locks.

#include <string>

namespace win {

// "$XDG_RUNTIME_DIR/zelmora" when the variable is set, else "zelmora-<uid>" in the temporary folder;
// made with mode 0700 on first use. Empty when the folder is not a directory
// owned by this user with no access for others (it is then never used).
std::string UserRuntimeFolder();

// Makes the folder (mode 0700) or checks the existing one: a real directory,
// owned by the effective user, no group or other access.
bool EnsurePrivateFolder(const std::string& folder);

} // namespace win
