#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/system/Clipboard.h"

#include <string>

namespace {

constexpr char kObjectsFormatName[] = "CF_ZMODP";
// The platform's picture formats that a paste takes.
constexpr UINT kMetafilePictureFormat = 3;
constexpr UINT kDibFormat = 8;

UINT ObjectsFormat()
{
    return win::RegisterClipboardFormat(kObjectsFormatName);
}

} // namespace

BOOL CVexa95View::IsCopyEnabled()
{
    if (!IsLayoutChangeMode())
        return m_markedArea.right > m_markedArea.left && m_markedArea.bottom > m_markedArea.top ? TRUE : FALSE;
    CGraphLayout* layout = CurrentLayout();
    return layout != nullptr && layout->GetSelectedIndices(m_shownPage, 0, nullptr, 0) > 0 ? TRUE : FALSE;
}

BOOL CVexa95View::IsPasteEnabled()
{
    if (!IsLayoutChangeMode())
        return FALSE;
    for (const UINT format : { kMetafilePictureFormat, kDibFormat, ObjectsFormat() }) {
        if (win::IsClipboardFormatAvailable(format))
            return TRUE;
    }
    return FALSE;
}

void CVexa95View::CopyMarkedArea()
{
    if (!IsLayoutChangeMode()) {
        // The marked area of the screen goes to the clipboard as a picture from here.
        return;
    }
    if (CGraphLayout* layout = CurrentLayout())
        layout->CopyObjectsToClipboard();
}

void CVexa95View::PasteFromClipboard(const POINT* point)
{
    if (!IsLayoutChangeMode())
        return;
    // Pictures, taken before the objects' text when the clipboard holds one, are pasted from here.
    std::string block;
    if (!win::OpenClipboard()) {
        WriteLog("クリップボードを開けないため、表示オブジェクトを貼り付けできません\n");
        return;
    }
    const BOOL found = win::GetClipboardData(ObjectsFormat(), block);
    win::CloseClipboard();
    if (found)
        PasteObjectText(block, point);
    ShowPageChildWindows(TRUE, FALSE);
}

void CVexa95View::PasteObjectText(const std::string& block, const POINT* point)
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || m_shownPage < 0 || m_shownPage >= layout->GetPageCount())
        return;
    layout->SetCurrentPage(m_shownPage);
    layout->SelectObjects(m_shownPage, 0, nullptr, FALSE);
    // The text ends at its first zero, as the block's writer ends it.
    std::string text = block.substr(0, block.find('\0'));
    IniFile store;
    store.Parse(text.data());
    const SIZE offset { point != nullptr ? point->x : 0, point != nullptr ? point->y : 0 };
    layout->PasteObjects(m_shownPage, store, point != nullptr ? &offset : nullptr);
    ClearZoomSteps();
    RaiseChangeCount();
    Invalidate(TRUE);
}
