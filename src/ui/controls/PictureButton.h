#pragma once
// A dialog button whose face is one of the program's compiled-in pictures
// (a bitmap resource); a disabled one is a plain picture on the dialog.

#include "win/controls/CButton.h"
#include "win/kernel/CommandMessages.h"

class PictureButton : public win::CButton {
public:
    // The bitmap resource the button shows.
    explicit PictureButton(UINT bitmapId);

    // The picture at the button's top-left corner on the button face; the face alone without the picture.
    void DrawItem(win::DRAWITEMSTRUCT* item) override;

private:
    UINT m_bitmapId;
};
