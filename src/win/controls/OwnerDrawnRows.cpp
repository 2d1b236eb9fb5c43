#include "win/controls/OwnerDrawnRows_p.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace win {

void PaintOwnerDrawnRows(
    QWidget* list, QWidget* viewport, int firstRow, int rowCount, const std::function<OwnerDrawnRow(int row)>& rowOf)
{
    CWnd* wnd = WindowAccess::FromWidget(list);
    if (wnd == nullptr || viewport->width() <= 0 || viewport->height() <= 0)
        return;
    const HWND handle = wnd->GetSafeHwnd();
    Image image(viewport->width(), viewport->height(), GetSysColor(COLOR_WINDOW));
    CDC dc(image);
    if (CFont* font = wnd->GetFont())
        dc.SelectObject(font);
    // The owner may destroy the list while it draws.
    for (int row = firstRow; row < rowCount && CWnd::FromHandle(handle) == wnd; ++row) {
        const OwnerDrawnRow drawn = rowOf(row);
        if (drawn.rect.top >= viewport->height())
            break;
        if (drawn.rect.bottom <= 0)
            continue;
        DRAWITEMSTRUCT drawItem;
        drawItem.CtlType = ODT_LISTVIEW;
        drawItem.CtlID = wnd->GetDlgCtrlID();
        drawItem.itemID = UINT(row);
        drawItem.itemAction = ODA_DRAWENTIRE;
        drawItem.itemState = drawn.state;
        drawItem.hwndItem = handle;
        drawItem.pDC = &dc;
        drawItem.rcItem = drawn.rect;
        drawItem.itemData = drawn.data;
        CWnd* owner = wnd->GetParent() != nullptr ? wnd->GetParent() : wnd;
        owner->SendMessage(owner == wnd ? WM_REFLECT_BASE + WM_DRAWITEM : WM_DRAWITEM, drawItem.CtlID,
            reinterpret_cast<LPARAM>(&drawItem));
    }
    const QImage view(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(), image.Width() * 4,
        QImage::Format_RGB32);
    QPainter(viewport).drawImage(0, 0, view);
}

} // namespace win
