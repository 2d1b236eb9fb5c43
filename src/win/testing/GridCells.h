#pragma once
// Acting as the user on a grid control: a cell typed into and left, so the
// parent gets the end-of-edit notice.

#include <string>

namespace win {
class CWnd;
}

namespace win::testing {

void EditGridCell(CWnd& dialog, int id, int row, int column, const std::string& text);

} // namespace win::testing
