#pragma once
// The edit part of the editable list's drop-down box, when the box has one:
// its loss of the focus is told to the box as the box's own.

#include "win/controls/CEdit.h"

class CComboEdit : public win::CEdit {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
