#include "ui/frame/CMainFrame.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/WindowStyles.h"

#include <ctime>

namespace {

constexpr int kModePaneIndex = 1;
constexpr int kStatePaneIndex = 2;

std::string LocalTimeText(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

} // namespace

BOOL CMainFrame::CreateStatusBar()
{
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return FALSE;
    std::vector<UINT> indicators { ID_SEPARATOR, kModePane, kStatePane };
    AddClockPanes(indicators, 3);
    if (!m_statusBar.SetIndicators(indicators))
        return FALSE;
    // The bar's own second tick keeps the idle pass, and so the clock, running.
    m_statusBar.SetTimer(kClockTimer, kClockPeriod);
    return TRUE;
}

void CMainFrame::AddClockPanes(std::vector<UINT>& indicators, int position)
{
    const std::size_t at = std::min(std::size_t(std::max(position, 0)), indicators.size());
    indicators.insert(indicators.begin() + std::ptrdiff_t(at), { kDatePane, kTimePane });
    m_datePaneIndex = int(at);
    m_timePaneIndex = int(at) + 1;
}

// The pane becomes exactly as wide as the text in the bar's font.
void CMainFrame::SetPaneTextFitted(int index, const std::string& text, UINT style)
{
    m_statusBar.SetPaneInfo(index, m_statusBar.GetItemID(index), style, FittedPaneWidth(index, text));
    m_statusBar.SetPaneText(index, text);
}

// The text the pane shows already keeps its width: the panes are set after
// every message, and measuring shapes the text anew each time.
int CMainFrame::FittedPaneWidth(int index, const std::string& text) const
{
    if (text == m_statusBar.GetPaneText(index)) {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        m_statusBar.GetPaneInfo(index, id, style, width);
        return width;
    }
    return m_statusBar.MeasureText(text).cx;
}

void CMainFrame::SetStatePaneText(const std::string& text)
{
    SetPaneTextFitted(kStatePaneIndex, text, m_statusBar.GetPaneStyle(kStatePaneIndex));
}

void CMainFrame::SetModePaneText(const std::string& text)
{
    SetPaneTextFitted(kModePaneIndex, text, m_statusBar.GetPaneStyle(kModePaneIndex) | SBPS_POPOUT);
}

std::string CMainFrame::GetModePaneText() const
{
    return m_statusBar.GetPaneText(kModePaneIndex);
}

void CMainFrame::UpdateClockPane(win::CCmdUI* ui, const char* format)
{
    const int index = ui->m_nID == kDatePane ? m_datePaneIndex : m_timePaneIndex;
    const std::string text = LocalTimeText(format);
    m_statusBar.SetPaneInfo(index, ui->m_nID, m_statusBar.GetPaneStyle(index), FittedPaneWidth(index, text));
    ui->SetText(text);
    ui->Enable(TRUE);
}
