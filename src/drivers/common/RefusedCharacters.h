#pragma once
// A dialog's edit that refuses characters which would change what a command
// sent to an instrument says (an added line, a shifted field).

namespace win {
class CWnd;
}

// Takes the refused characters out of the control's text; true when there were any.
bool DropRefusedCharacters(win::CWnd& control, const char* refused);
