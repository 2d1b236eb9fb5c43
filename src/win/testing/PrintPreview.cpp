#include "win/testing/PrintPreview.h"

#include "win/printing/CPrintPreviewWnd.h"
#include "win/testing.h"

namespace win::testing {
namespace {

bool ClickPreviewButton(UINT id)
{
    CPrintPreviewWnd* preview = CPrintPreviewWnd::GetOpen();
    if (preview == nullptr)
        return false;
    Click(*preview, int(id));
    return true;
}

} // namespace

CWnd* OpenPrintPreview()
{
    return CPrintPreviewWnd::GetOpen();
}

Image PrintPreviewPage()
{
    const CPrintPreviewWnd* preview = CPrintPreviewWnd::GetOpen();
    return preview != nullptr ? preview->GetPage() : Image();
}

bool ClickPreviewPrint()
{
    return ClickPreviewButton(AFX_ID_PREVIEW_PRINT);
}

bool ClickPreviewClose()
{
    return ClickPreviewButton(AFX_ID_PREVIEW_CLOSE);
}

} // namespace win::testing
