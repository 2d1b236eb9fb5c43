#pragma once
// A dialog button that shows one of the program's compiled-in pictures of a
// meter kind; clicking it chooses that kind.

#include "win/controls/CButton.h"
#include "win/kernel/CommandMessages.h"

class MeterKindPicture : public win::CButton {
public:
    // The bitmap resource the button shows.
    explicit MeterKindPicture(UINT bitmapId);

    // The picture at the button's top-left corner on the button face; the face alone without the picture.
    void DrawItem(win::DRAWITEMSTRUCT* item) override;

private:
    UINT m_bitmapId;
};
