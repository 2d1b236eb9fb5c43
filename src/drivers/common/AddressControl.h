#pragma once
// An instrument's IPv4 address text in the dialogs' address control.

#include <string>

namespace win {
class CIPAddressCtrl;
}

// "a.b.c.d" into the four fields; a missing part shows 0.
void ShowAddressText(win::CIPAddressCtrl& control, const std::string& text);
// The four fields as "%d.%d.%d.%d", a blank one as 0.
std::string AddressTextOf(const win::CIPAddressCtrl& control);
