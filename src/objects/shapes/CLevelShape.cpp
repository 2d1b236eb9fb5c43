/*
 * Gives level-coloured shapes their shared behaviour. A timer message refreshes the blink phase
 * and then, if RedrawsOnTimer allows, draws the shape straight onto the view outside any paint
 * cycle. The first level stands for the whole shape where a single channel is named or set, and
 * derived classes supply the settings dialog.
 */
#include "objects/shapes/CLevelShape.h"

#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeLevels.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/frame/CView.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CClientDC.h"

void CLevelShape::DestroyChildWindows() { }

int CLevelShape::OnMessage(win::MSG* msg)
{
    if (msg == nullptr || msg->message != WM_TIMER || OwnerView == nullptr)
        return 0;
    if (Blinking)
        BlinkPhase = shape_access::BlinkPhaseNow();
    if (RedrawsOnTimer())
        RedrawOnView();
    return 0;
}

bool CLevelShape::RedrawsOnTimer() const
{
    return Blinking != 0;
}

void CLevelShape::RedrawOnView()
{
    win::CClientDC dc(OwnerView);
    const POINT scroll = shape_access::ScrollPosition(*this);
    // Puts the page's coordinates on the scrolled client area: with a scroll of 300 down, a shape
    // at y 350 appears at y 50.
    dc.SetViewportOrg(-scroll.x, -scroll.y);
    Draw(&dc, nullptr, 0);
}

BOOL CLevelShape::EditSettings(int mode)
{
    if (mode != 1 && !RunSettingsDialog())
        return FALSE;
    Prepare(nullptr, nullptr);
    return TRUE;
}

void CLevelShape::GetListLabel(std::string& label) const
{
    if (Levels.empty()) {
        CDisplayObjectInfo::GetListLabel(label);
        return;
    }
    const int channel = Levels[0].Channel;
    CDisplayObjectHost* host = shape_access::Host();
    const CConditionInfoAll* condition = host != nullptr ? host->GetCurrentCondition() : nullptr;
    const std::string title = condition != nullptr ? condition->GetTitle(channel) : std::string();
    // Index and channel are stored from zero and shown from one: object 0 on channel 4 gives "
    // 1:005:" and the title.
    label = FormatText("%3d:%03d:%s", ObjectIndex + 1, channel + 1, title.c_str());
}

BOOL CLevelShape::IsLevelListEmpty() const
{
    return Levels.empty() ? TRUE : FALSE;
}

int CLevelShape::GetFirstLevelChannel() const
{
    return Levels.empty() ? 0 : Levels[0].Channel;
}

void CLevelShape::SetFirstLevelChannel(int channel, const std::string& tag)
{
    if (Levels.empty())
        Levels.Add(MakeLevelEntry());
    // Still empty when no entry could be added, so the index below is never used on an empty list.
    if (Levels.empty())
        return;
    Levels[0].Channel = channel;
    Levels[0].TagStr = tag;
}

std::unique_ptr<LEVEL_INFO> CLevelShape::MatchLevel() const
{
    return shape_levels::Match(Levels);
}

void CLevelShape::DrawHiddenOutline(win::CDC& dc, COLORREF inside, int lineType) const
{
    const COLORREF background = dc.GetBkColor();
    if (!shape_access::IsLayoutChangeMode() || background != inside || lineType != 0)
        return;
    DrawFrameRect(&dc, DrawRect, 1, shape_access::HiddenShapeOutlineColor(background), PS_DOT, 1);
}
