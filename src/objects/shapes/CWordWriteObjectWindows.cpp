// The word-writing panel on the page view: its windows, drawing, dialog and sending.
#include "objects/shapes/CWordWriteObject.h"

#include "core/OperationLog.h"
#include "objects/shapes/COutputObjectHost.h"
#include "objects/shapes/CWordWriteObjectSetDlg.h"
#include "objects/shapes/PanelMessageGuard.h"
#include "objects/shapes/WordWriteCommand.h"
#include "ui/controls/CCustomButton.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/frame/CView.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

namespace {

// The instrument a word-writing panel writes to.
constexpr int kFirstInstrument = 0;

// One for all word-writing panels: a message is not handled while another one is.
bool g_handlingMessage = false;

} // namespace

// The base class is attached first; without a view no child windows are created.
void CWordWriteObject::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectInfo::Attach(view, rect, unused);
    if (view != nullptr)
        m_windows.Attach(view, DrawRect, CEntryPanel::Caption(Title, TextMode), ButtonType, Font);
}

void CWordWriteObject::DestroyChildWindows()
{
    m_windows.Destroy();
}

// Brings the child windows into line with the object's present fields. The values are collected in
// entry order, one for each entry, so that their index matches the row.
void CWordWriteObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    std::vector<std::string> values;
    for (const WordWriteEntry& entry : Entries)
        values.push_back(entry.Value);
    const CEntryPanel::ButtonLook look { Raised3d, ButtonType, TextMode, ButtonColor };
    m_windows.Prepare(DrawRect, look, CEntryPanel::Caption(Title, TextMode), Font, values, ActiveRows());
    m_windows.GiveClicksToWindows(*this);
}

void CWordWriteObject::ShowChildWindows(int show)
{
    m_windows.Show(show != 0, DrawRect, Font, ActiveRows());
}

// The dialog works on this object directly and has already changed it when DoModal returns IDOK.
// Prepare then carries the new caption, look, font and values over to the windows; after any other
// result the settings are as before and FALSE is returned.
BOOL CWordWriteObject::EditSettings(int)
{
    if (CCustomButton* button = m_windows.GetButton())
        button->ShowWindow(SW_SHOW);
    CWordWriteObjectSetDlg dialog(*this, OwnerView);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (CCustomButton* button = m_windows.GetButton())
        button->EnableWindow(TRUE);
    m_windows.SetShown(1);
    Prepare(nullptr, nullptr);
    return TRUE;
}

void CWordWriteObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    // The panel is left out on paper and in the print preview.
    if (dc == nullptr || dc->IsPrinting() || dc->IsPreview())
        return;
    m_windows.DrawState(*dc, DrawRect, static_cast<int>(Entries.size()));
    if (flag == 0)
        DrawNames(*dc);
}

// The names stay above the send button.
void CWordWriteObject::DrawNames(win::CDC& dc) const
{
    // SaveDC and RestoreDC bracket the clip region, font and colour. RestoreDC has to run before
    // the local font is destroyed, since a font must not be deleted while it is selected.
    const int saved = dc.SaveDC();
    const RECT button = GetButtonRect();
    dc.IntersectClipRect(DrawRect.left, DrawRect.top, DrawRect.right, button.top);
    win::CFont font;
    font.CreateFontIndirect(&Font);
    dc.SelectObject(&font);
    dc.SetTextColor(StrColor);
    for (std::size_t i = 0; i < Entries.size() && i < CEntryPanel::kRows; ++i) {
        RECT rect = GetLabelRect(static_cast<int>(i));
        // DT_NOPREFIX draws an "&" in a name as it is instead of underlining the next letter.
        dc.DrawText(Entries[i].Name, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    dc.RestoreDC(saved);
}

int CWordWriteObject::OnMessage(win::MSG* msg)
{
    if (msg == nullptr || m_windows.GetButton() == nullptr || g_handlingMessage)
        return 0;
    // The guard has to be a named local so that it lasts until the function returns and covers
    // SendWords too.
    const PanelMessageGuard guard(g_handlingMessage);
    if (m_windows.IsSendClick(*msg))
        SendWords();
    else
        m_windows.MoveFocusOnEnter(*msg, ActiveRows());
    return 0;
}

void CWordWriteObject::SendWords()
{
    // The typed texts are fetched into Entries first, because the command is built from Entries
    // and not from the windows. Rows without a device keep their stored value.
    for (std::size_t i = 0; i < Entries.size() && i < CEntryPanel::kRows; ++i) {
        if (!Entries[i].Device.empty())
            m_windows.GetTypedText(static_cast<int>(i), Entries[i].Value);
    }
    const std::string command = BuildWordWriteCommand(Entries);
    // An empty command means there is nothing to send, so no log line is written.
    if (command.empty())
        return;
    COutputObjectHost* host = GetOutputObjectHost();
    // The command is only queued here, so success does not mean that the instrument has taken it.
    // A missing host and a refused command end in the same log line.
    if (host == nullptr || !host->QueueDeviceCommand(kFirstInstrument, command))
        WriteLog("ワード書き込みを送れません [%s]\n", command.c_str());
}
