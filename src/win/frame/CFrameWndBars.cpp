/*
 * Keeps the frame's bars and their docked places, and saves and restores both. m_bars lists the
 * registered bars, which nothing here deletes, while m_dock holds side, row and offset of the
 * docked ones. Docking, showing and loading end in RecalcLayout, which fits bars and view anew.
 * EnableDocking must come before DockControlBar and LoadBarState, since neither docks a bar at a
 * side the frame does not allow.
 */
#include "win/frame/CControlBar.h"
#include "win/frame/CDockLayout.h"
#include "win/frame/CFrameWnd.h"
#include "win/frame/FrameMenuBar_p.h"
#include "win/kernel/WindowPositions.h"

#include <algorithm>
#include <cstdio>

namespace win {
namespace {

bool IsDockSide(UINT side)
{
    return CDockLayout::SideAlignment(side) != 0;
}

// Bounds of a saved place that a sane layout never passes.
constexpr int kMostRows = 64;
// Both limits are exclusive: row 63 and offset 99999 are accepted, row 64 and offset 100000 are
// not.
constexpr int kFarthestOffset = 100000;

std::string BarEntry(UINT id)
{
    return "Bar" + std::to_string(id);
}

} // namespace

BOOL CFrameWnd::SetMenu(CMenu* menu)
{
    m_menu = menu;
    DrawMenuBar();
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::DrawMenuBar()
{
    // SetMenu may come before the window exists; the menu is then only remembered until a later
    // call.
    if (GetSafeHwnd() == nullptr)
        return;
    if (!m_menuBar)
        m_menuBar = std::make_unique<FrameMenuBar>(*this);
    m_menuBar->Show(m_menu);
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    // A bar listed twice would be laid out and saved twice.
    if (bar != nullptr && std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        m_bars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    // The bar must leave both lists, or the next layout would use a pointer to a bar that may be
    // gone.
    std::erase(m_bars, bar);
    m_dock->Remove(bar);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    for (CControlBar* bar : m_bars) {
        if (bar->GetDlgCtrlID() == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD style)
{
    m_dockingSides = style & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* rect)
{
    if (bar == nullptr)
        return;
    // Bar and frame must both allow a side: a bar for top and left in a frame for left and bottom
    // can only go left.
    const DWORD allowed = bar->GetEnabledAlignment() & m_dockingSides;
    UINT side = dockBarId;
    if (side == 0) {
        for (const UINT candidate :
            { AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT }) {
            if (allowed & CDockLayout::SideAlignment(candidate)) {
                side = candidate;
                break;
            }
        }
    }
    // Also ends the case where no candidate fitted and side is still 0. A refused bar stays where
    // it was.
    if (!IsDockSide(side) || !(allowed & CDockLayout::SideAlignment(side)))
        return;
    if (rect == nullptr) {
        m_dock->Dock(bar, side, nullptr);
    } else {
        // Converted in a copy, because the caller's rectangle is const and in screen coordinates.
        RECT local = *rect;
        ScreenToClient(&local);
        m_dock->Dock(bar, side, &local);
    }
    RecalcLayout();
}

UINT CFrameWnd::GetDockSide(const CControlBar* bar) const
{
    const CDockLayout::Place* place = m_dock->Find(bar);
    return place != nullptr ? place->side : 0;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL)
{
    if (bar == nullptr)
        return;
    // SW_SHOWNA shows the bar without activating it.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

// "<visible>,<side>,<row>,<offset>" for every bar with an id.
void CFrameWnd::SaveBarState(const ProfileWriter& write) const
{
    for (const CControlBar* bar : m_bars) {
        const CDockLayout::Place* place = m_dock->Find(bar);
        const CDockLayout::Place at = place != nullptr ? *place : CDockLayout::Place {};
        write(BarEntry(bar->GetDlgCtrlID()),
            std::to_string(bar->IsVisible() ? 1 : 0) + "," + std::to_string(at.side) + "," + std::to_string(at.row)
                + "," + std::to_string(at.offset));
    }
}

void CFrameWnd::LoadBarState(const ProfileReader& read)
{
    for (CControlBar* bar : m_bars) {
        const std::string text = read(BarEntry(bar->GetDlgCtrlID()));
        int visible = 0;
        unsigned side = 0;
        int row = 0;
        int offset = 0;
        char extra = 0;
        // The final %c catches trailing text: "1,2,0,12" converts four values and is read,
        // "1,2,0,12x" converts five and is skipped. A missing entry also leaves its bar unchanged.
        if (std::sscanf(text.c_str(), "%d,%u,%d,%d%c", &visible, &side, &row, &offset, &extra) != 4)
            continue;
        if (IsDockSide(side) && row >= 0 && row < kMostRows && offset > -kFarthestOffset && offset < kFarthestOffset
            && (bar->GetEnabledAlignment() & m_dockingSides & CDockLayout::SideAlignment(side)))
            m_dock->SetPlace(bar, CDockLayout::Place { side, row, offset });
        // Visibility is restored even when the saved place was refused.
        bar->ShowWindow(visible != 0 ? SW_SHOWNA : SW_HIDE);
    }
    RecalcLayout();
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    // A bar's update may add or remove bars. The copy keeps the loop valid, and the search in
    // m_bars skips a bar removed meanwhile.
    const std::vector<CControlBar*> bars = m_bars;
    for (CControlBar* bar : bars) {
        if (std::find(m_bars.begin(), m_bars.end(), bar) != m_bars.end())
            bar->OnUpdateCmdUI(this);
    }
}

} // namespace win
