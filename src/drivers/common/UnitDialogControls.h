#pragma once
// What the unit settings dialogs of the families do alike with their
// controls: the lock that leaves only closing while a measurement runs.

namespace win {
class CDialog;
} // namespace win

// Every control of the dialog's template but the one kept.
void DisableAllControlsBut(win::CDialog& dialog, int keptId);
