#pragma once
// What the unit settings dialogs of the families do alike with their
// controls: the unit's address text in an address control and back, and the
// lock that leaves only closing while a measurement runs.

#include <string>

namespace win {
class CDialog;
class CIPAddressCtrl;
} // namespace win

// "a.b.c.d"; a part that is missing counts as 0.
void ShowAddressText(win::CIPAddressCtrl& control, const std::string& address);
std::string ShownAddressText(const win::CIPAddressCtrl& control);
// Every control of the dialog's template but the one kept.
void DisableAllControlsBut(win::CDialog& dialog, int keptId);
