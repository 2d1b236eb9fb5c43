#pragma once
// The user's configuration folder, where the settings profiles live.

#include <string>

namespace win {

// $XDG_CONFIG_HOME when set and not empty, else $HOME/.config; cp932, without
// a trailing "/".
std::string GetUserConfigFolder();

} // namespace win
