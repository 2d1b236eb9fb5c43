/*
 * Copies and pastes through the clipboard, with a meaning that depends on the mode. In layout mode
 * whole objects are copied, and pasting brings in a picture or, failing that, the objects' text;
 * otherwise copying takes the marked screen area and pasting does nothing. The two enabling tests
 * follow the same split.
 */
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/TickCount.h"
#include "win/system/Clipboard.h"

#include <string>

BOOL CVexa95View::IsCopyEnabled()
{
    // The running display needs a marked area with some width and height; layout mode needs at
    // least one selected object.
    if (!IsLayoutChangeMode())
        return m_markedArea.right > m_markedArea.left && m_markedArea.bottom > m_markedArea.top ? TRUE : FALSE;
    CGraphLayout* layout = CurrentLayout();
    return layout != nullptr && layout->GetSelectedIndices(m_shownPage, 0, nullptr, 0) > 0 ? TRUE : FALSE;
}

BOOL CVexa95View::IsPasteEnabled()
{
    if (!IsLayoutChangeMode())
        return FALSE;
    // One of the three formats is enough.
    for (const UINT format : { CF_METAFILEPICT, CF_DIB, CGraphLayout::ObjectsClipboardFormat() }) {
        if (win::IsClipboardFormatAvailable(format))
            return TRUE;
    }
    return FALSE;
}

void CVexa95View::CopyMarkedArea()
{
    if (!IsLayoutChangeMode()) {
        CopyMarkedScreenArea();
        return;
    }
    if (CGraphLayout* layout = CurrentLayout())
        layout->CopyObjectsToClipboard();
}

// A null point means that no place was chosen: a picture then goes to the default point, and
// objects are pasted without an offset.
void CVexa95View::PasteFromClipboard(const POINT* point)
{
    if (!IsLayoutChangeMode())
        return;
    m_clipNumbers.seed(win::GetTickCount());
    // Past this point the clipboard is open, so every path has to reach CloseClipboard; an early
    // return in between would keep other programs locked out.
    if (!win::OpenClipboard()) {
        WriteLog("クリップボードを開けないため、表示オブジェクトを貼り付けできません\n");
        return;
    }
    EnsureClipFolder();
    // A picture is taken before the objects' text.
    if (!PasteClipboardPicture(point != nullptr ? *point : kDefaultPastePoint)) {
        std::string block;
        if (win::GetClipboardData(CGraphLayout::ObjectsClipboardFormat(), block))
            PasteObjectText(block, point);
    }
    win::CloseClipboard();
    ShowPageChildWindows(TRUE, FALSE);
}

void CVexa95View::PasteObjectText(const std::string& block, const POINT* point)
{
    CGraphLayout* layout = CurrentLayout();
    // Without a valid shown page there is nowhere to paste, and nothing is changed or counted.
    if (layout == nullptr || m_shownPage < 0 || m_shownPage >= layout->GetPageCount())
        return;
    layout->SetCurrentPage(m_shownPage);
    layout->SelectObjects(m_shownPage, 0, nullptr, FALSE);
    // The text ends at its first zero, as the block's writer ends it.
    std::string text = block.substr(0, block.find('\0'));
    IniFile store;
    store.Parse(text.data());
    // A point of (120, 80) gives an offset of 120 and 80. A missing point is passed on as null,
    // which is kept distinct from an offset of zero.
    const SIZE offset { point != nullptr ? point->x : 0, point != nullptr ? point->y : 0 };
    layout->PasteObjects(m_shownPage, store, point != nullptr ? &offset : nullptr);
    ClearZoomSteps();
    RaiseChangeCount();
    Invalidate(TRUE);
}
