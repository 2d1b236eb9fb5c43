#pragma once
// The installed font family that stands in for a face name of the platform
// ("ＭＳ Ｐゴシック", "MS Shell Dlg", ...).

#include <string>

namespace win {

// face: cp932; the result is the family name in UTF-8.
std::string InstalledFamilyOf(const std::string& face);

} // namespace win
