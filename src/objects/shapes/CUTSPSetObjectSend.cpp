// The set-point panel's labels, dialog and sending.
#include "objects/shapes/CUTSPSetObject.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "objects/shapes/COutputObjectHost.h"
#include "objects/shapes/CUTSPSetObjectSetDlg.h"
#include "win/frame/CView.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>

namespace {

// One flag for all set-point panels; BusyFlag hands it out by reference, so the caller can set it
// as well as read it.
bool g_handlingMessage = false;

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
    // The cast matters where char is signed: bytes from 0x80 up, as in Japanese text, would be
    // negative and count as control characters. "12.5" and an empty value pass, "1,5" does not.
    return std::none_of(value.begin(), value.end(),
        [](char c) { return c == ',' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

} // namespace

bool& CUTSPSetObject::BusyFlag() const
{
    return g_handlingMessage;
}

// An entry that is not configured leaves its row unlabelled.
void CUTSPSetObject::UpdateRows()
{
    COutputObjectHost* host = GetOutputObjectHost();
    std::vector<SetPointEntry> table;
    // Without a host or a table the rows keep the labels they have.
    if (host == nullptr || !host->GetSetPointTable(table))
        return;
    // With 8 table entries and 20 rows, rows 0 to 7 are relabelled and the others stay as they
    // are.
    const std::size_t count = std::min({ table.size(), Rows.size(), std::size_t(CEntryPanel::kRows) });
    for (std::size_t i = 0; i < count; ++i)
        Rows[i].Label = table[i].Setting.empty() ? std::string() : table[i].Name;
}

BOOL CUTSPSetObject::RunSettingsDialog()
{
    CUTSPSetObjectSetDlg dialog(*this, OwnerView);
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

void CUTSPSetObject::DrawRowTexts(win::CDC& dc) const
{
    // RestoreDC puts the previous font back before the local font is destroyed; a font must not be
    // deleted while selected.
    const int saved = dc.SaveDC();
    win::CFont font;
    font.CreateFontIndirect(&Font);
    dc.SelectObject(&font);
    dc.SetTextColor(StrColor);
    dc.SetBkColor(BackColor);
    dc.SetBkMode(OPAQUE);
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a
    // label as a plain character.
    const UINT format = AlignmentFormat(TitleAlignment) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    for (std::size_t i = 0; i < Rows.size() && i < CEntryPanel::kRows; ++i) {
        RECT rect = GetLabelRect(static_cast<int>(i));
        dc.DrawText(Rows[i].Label, &rect, format);
    }
    dc.RestoreDC(saved);
}

void CUTSPSetObject::SendSetPoints()
{
    std::vector<std::string> commands;
    for (std::size_t i = 0; i < Rows.size() && i < CEntryPanel::kRows; ++i) {
        SetPointRow& row = Rows[i];
        // Skipped rows leave a gap in the numbering: labels in rows 0 and 2 give "SP,0,..." and
        // "SP,2,...".
        if (row.Label.empty())
            continue;
        // The typed text is stored before the check, so a refused value still becomes the row's
        // value.
        GetTypedText(static_cast<int>(i), row.Value);
        if (IsSendableValue(row.Value))
            commands.push_back(FormatText("SP,%d,%s", static_cast<int>(i), row.Value.c_str()));
        else
            WriteLog("設定値に使えない文字があるため送りません [%s] [%s]\n", row.Label.c_str(), row.Value.c_str());
    }
    // Returns before the host is asked, so a panel with nothing to send does not log a missing
    // controller.
    if (commands.empty())
        return;
    COutputObjectHost* host = GetOutputObjectHost();
    if (host == nullptr || !host->SendSetPointCommands(commands))
        WriteLog("設定値を送る調節計がありません\n");
}
