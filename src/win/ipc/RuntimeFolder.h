#pragma once
// The per-user folder of the layer's sockets and locks.

#include <string>

namespace win {

// "$XDG_RUNTIME_DIR/zelmora" when the variable is set, else "zelmora-<uid>" in
// the temporary folder ($TMPDIR, else /tmp); made with mode 0700 on first use.
// Where the latter is not this user's private folder, a fresh private folder
// beside it, which stands in for it for the whole process. Empty when the folder named by
// XDG_RUNTIME_DIR is not a private folder of this user (it is never used).
std::string UserRuntimeFolder();

// Makes the folder (mode 0700) or checks the existing one: a real directory,
// owned by the effective user, no group or other access.
bool EnsurePrivateFolder(const std::string& folder);

} // namespace win
