#pragma once
// Support for tests of input methods: text being composed in a control, as
// an input method shows it before it is committed.

#include <string>

namespace win {
class CWnd;
} // namespace win

namespace win::testing {

// The text (cp932) being composed, delivered to the control's widget; "" ends the composition.
void ComposeText(CWnd& control, const std::string& preedit);

} // namespace win::testing
