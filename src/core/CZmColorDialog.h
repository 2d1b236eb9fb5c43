#pragma once
// The colour dialog of the whole program: always fully open, with the
// application's custom colours.

#include "win/dialogs/CColorDialog.h"

class CZmColorDialog : public win::CColorDialog {
public:
    explicit CZmColorDialog(COLORREF initial = 0, DWORD flags = 0, win::CWnd* parent = nullptr);

protected:
    BOOL OnColorOK() override;
};
