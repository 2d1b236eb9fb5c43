// The set-point panel on the page view: its windows, drawing, dialog and sending.
#include "objects/shapes/CUTSPSetObject.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "objects/shapes/COutputObjectHost.h"
#include "objects/shapes/CUTSPSetObjectSetDlg.h"
#include "objects/shapes/PanelMessageGuard.h"
#include "ui/controls/CCustomButton.h"
#include "win/frame/CView.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>

namespace {

// One for all set-point panels: a message is not handled while another one is.
bool g_handlingMessage = false;

// A value other than kCentre or kRight, even one outside the three constants, falls back to left
// alignment.
UINT AlignmentFormat(int alignment)
{
    switch (alignment) {
    case CUTSPSetObject::kCentre:
        return DT_CENTER;
    case CUTSPSetObject::kRight:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

// A comma or a control character would add fields or end the controller's command early.
bool IsSendableValue(const std::string& value)
{
    // An empty value passes, because none_of is true for an empty range. The cast keeps bytes from
    // 0x80 up from turning negative and being taken for control characters.
    return std::none_of(value.begin(), value.end(),
        [](char c) { return c == ',' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

} // namespace

// Without a view only the base class is attached and no child windows are made.
void CUTSPSetObject::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectInfo::Attach(view, rect, unused);
    if (view != nullptr)
        m_windows.Attach(view, DrawRect, CEntryPanel::Caption(Title, TextMode), ButtonType, Font);
}

void CUTSPSetObject::DestroyChildWindows()
{
    m_windows.Destroy();
}

void CUTSPSetObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    // Comes before ActiveRows is read below, so a row whose label the controller has just removed
    // becomes inactive in the same pass.
    TakeLabelsFromController();
    // Holds one value per row, unlabelled rows included, so its indexes match those of ActiveRows.
    std::vector<std::string> values;
    for (const SetPointRow& row : Rows)
        values.push_back(row.Value);
    const CEntryPanel::ButtonLook look { Raised3d, ButtonType, TextMode, ButtonColor };
    m_windows.Prepare(DrawRect, look, CEntryPanel::Caption(Title, TextMode), Font, values, ActiveRows());
    m_windows.GiveClicksToWindows(*this);
}

// An entry that is not configured leaves its row unlabelled.
void CUTSPSetObject::TakeLabelsFromController()
{
    COutputObjectHost* host = GetOutputObjectHost();
    std::vector<SetPointEntry> table;
    // Without a table the stored labels remain in use, so the panel still shows its rows.
    if (host == nullptr || !host->GetSetPointTable(table))
        return;
    // The shortest of the three sets the limit: a table of 30 entries fills no more than the rows
    // that exist, and rows beyond a short table keep their labels.
    const std::size_t count = std::min({ table.size(), Rows.size(), std::size_t(CEntryPanel::kRows) });
    for (std::size_t i = 0; i < count; ++i)
        Rows[i].Label = table[i].Setting.empty() ? std::string() : table[i].Name;
}

void CUTSPSetObject::ShowChildWindows(int show)
{
    m_windows.Show(show != 0, DrawRect, Font, ActiveRows());
}

BOOL CUTSPSetObject::EditSettings(int)
{
    // The button is null as long as the panel has no windows, hence the test here and again after
    // the dialog.
    if (CCustomButton* button = m_windows.GetButton())
        button->ShowWindow(SW_SHOW);
    CUTSPSetObjectSetDlg dialog(*this, OwnerView);
    // On Cancel the object's settings are as before, so the windows are not prepared again.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (CCustomButton* button = m_windows.GetButton())
        button->EnableWindow(TRUE);
    m_windows.SetShown(1);
    // Carries the new settings over to the windows. It also takes the controller's labels again,
    // which replace names just typed in the dialog for the rows its table covers.
    Prepare(nullptr, nullptr);
    return TRUE;
}

void CUTSPSetObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    // Nothing of the panel is drawn on paper or in the print preview.
    if (dc == nullptr || dc->IsPrinting() || dc->IsPreview())
        return;
    m_windows.DrawState(*dc, DrawRect, static_cast<int>(Rows.size()));
    // The state is drawn for any flag, the labels only when it is 0.
    if (flag == 0)
        DrawLabels(*dc);
}

void CUTSPSetObject::DrawLabels(win::CDC& dc) const
{
    // The saved state brings back the old font, colours and background mode, and frees the local
    // font from the DC before it is destroyed.
    const int saved = dc.SaveDC();
    win::CFont font;
    font.CreateFontIndirect(&Font);
    dc.SelectObject(&font);
    dc.SetTextColor(StrColor);
    dc.SetBkColor(BackColor);
    // OPAQUE is what makes BackColor appear behind the text; in transparent mode the background
    // colour is ignored.
    dc.SetBkMode(OPAQUE);
    const UINT format = AlignmentFormat(TitleAlignment) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    for (std::size_t i = 0; i < Rows.size() && i < CEntryPanel::kRows; ++i) {
        RECT rect = GetLabelRect(static_cast<int>(i));
        dc.DrawText(Rows[i].Label, &rect, format);
    }
    dc.RestoreDC(saved);
}

// The result is 0 on every path, so it does not tell the caller whether the message was used.
int CUTSPSetObject::OnMessage(win::MSG* msg)
{
    // A message that arrives while a set-point panel is still busy with another is ignored, so a
    // second click cannot start a send inside the first.
    if (msg == nullptr || m_windows.GetButton() == nullptr || g_handlingMessage)
        return 0;
    // Lives until the function returns, so it covers both the sending and the focus move.
    const PanelMessageGuard guard(g_handlingMessage);
    if (m_windows.IsSendClick(*msg))
        SendSetPoints();
    else
        m_windows.MoveFocusOnEnter(*msg, ActiveRows());
    return 0;
}

void CUTSPSetObject::SendSetPoints()
{
    // The commands are gathered first and handed over in one call, in row order.
    std::vector<std::string> commands;
    for (std::size_t i = 0; i < Rows.size() && i < CEntryPanel::kRows; ++i) {
        SetPointRow& row = Rows[i];
        if (row.Label.empty())
            continue;
        m_windows.GetTypedText(static_cast<int>(i), row.Value);
        // One refused value does not stop the others: its row is logged and the loop goes on. The
        // row number sent counts from 0, so 12.5 typed in the first row gives "SP,0,12.5".
        if (IsSendableValue(row.Value))
            commands.push_back(FormatText("SP,%d,%s", static_cast<int>(i), row.Value.c_str()));
        else
            WriteLog("設定値に使えない文字があるため送りません [%s] [%s]\n", row.Label.c_str(), row.Value.c_str());
    }
    // With no labelled row, or each value refused, there is nothing to send and no message about a
    // missing controller.
    if (commands.empty())
        return;
    COutputObjectHost* host = GetOutputObjectHost();
    // Both a missing host and a host that reports failure end in the same log line.
    if (host == nullptr || !host->SendSetPointCommands(commands))
        WriteLog("設定値を送る調節計がありません\n");
}
