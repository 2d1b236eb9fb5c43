#pragma once
// Labels of a shown dialog that a user cannot read whole: a static text
// wider than its control in the dialog's font, or a label lying over another
// control of the dialog.

#include <string>
#include <vector>

namespace win {
class CWnd;
}

namespace win::testing {

// One line a label: its text (the program's text) and what is wrong with it. Empty when every label reads whole.
std::vector<std::string> CrowdedLabels(const CWnd& dialog);

} // namespace win::testing
