// The word-writing panel's names, dialog and sending.
#include "objects/shapes/CWordWriteObject.h"

#include "core/OperationLog.h"
#include "objects/shapes/COutputObjectHost.h"
#include "objects/shapes/CWordWriteObjectSetDlg.h"
#include "objects/shapes/WordWriteCommand.h"
#include "win/frame/CView.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

namespace {

// The instrument a word-writing panel writes to.
constexpr int kFirstInstrument = 0;

// Shared by all word-writing panels, so while one is busy the others see the flag as well.
bool g_wordWriteObjectSendHandlingMessage = false;

} // namespace

bool& CWordWriteObject::BusyFlag() const
{
    return g_wordWriteObjectSendHandlingMessage;
}

BOOL CWordWriteObject::RunSettingsDialog()
{
    // The dialog works on this object directly; the result only tells the caller whether OK was
    // chosen.
    CWordWriteObjectSetDlg dialog(*this, OwnerView);
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

void CWordWriteObject::DrawRowTexts(win::CDC& dc) const
{
    const int saved = dc.SaveDC();
    // A clip rectangle leaves out its right and bottom edges: the + 1 keeps the column at
    // DrawRect.right, and the button's top row stays free. RestoreDC lifts the clipping again.
    dc.IntersectClipRect(DrawRect.left, DrawRect.top, DrawRect.right + 1, GetButtonRect().top);
    win::CFont font;
    font.CreateFontIndirect(&Font);
    dc.SelectObject(&font);
    dc.SetTextColor(StrColor);
    for (std::size_t i = 0; i < Entries.size() && i < CEntryPanel::kRows; ++i) {
        RECT rect = GetLabelRect(static_cast<int>(i));
        dc.DrawText(Entries[i].Name, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    dc.RestoreDC(saved);
}

void CWordWriteObject::SendWords()
{
    for (std::size_t i = 0; i < Entries.size() && i < CEntryPanel::kRows; ++i) {
        // An entry without a device keeps its stored value; its field is not read.
        if (!Entries[i].Device.empty())
            GetTypedText(static_cast<int>(i), Entries[i].Value);
    }
    // Built from all entries at once, so the typed values must already be in them.
    const std::string command = BuildWordWriteCommand(Entries);
    // An empty command means there is nothing to write, which is not logged.
    if (command.empty())
        return;
    COutputObjectHost* host = GetOutputObjectHost();
    if (host == nullptr || !host->QueueDeviceCommand(kFirstInstrument, command))
        WriteLog("ワード書き込みを送れません [%s]\n", command.c_str());
}
