#include "ui/controls/PictureButton.h"

#include "ui/controls/Dib.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CDC.h"
#include "win/system/Resources.h"

PictureButton::PictureButton(UINT bitmapId)
    : m_bitmapId(bitmapId)
{
}

void PictureButton::DrawItem(win::DRAWITEMSTRUCT* item)
{
    win::CDC& dc = *item->pDC;
    dc.FillSolidRect(&item->rcItem, win::GetSysColor(COLOR_BTNFACE));
    const win::ResourceBlock block = win::FindResource(RT_BITMAP, m_bitmapId);
    PaintWholeDib(&dc, POINT { item->rcItem.left, item->rcItem.top }, DibResource { block.bytes, block.size });
}
