/*
 * Gathers the program state that shapes need for drawing, from the display-object host, the frame
 * host, the acquisition clock and the view. Each answer is fetched at the time of the call, so it
 * can differ from one drawing to the next.
 */
#include "objects/shapes/ShapeAccess.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CVexa95View.h"
#include "win/painting/CDC.h"

namespace shape_access {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr DWORD kBlinkHalfMs = 500;

} // namespace

CDisplayObjectHost* Host()
{
    return GetDisplayObjectHost();
}

bool IsLayoutChangeMode()
{
    const CDisplayObjectHost* host = Host();
    return host != nullptr && host->IsLayoutChangeMode();
}

bool IsMakingStartupPage()
{
    const CDisplayObjectHost* host = Host();
    if (host != nullptr && (host->IsStartupPage() || host->IsLoadingBootLayout()))
        return true;
    // The frame host is asked even when there is no display-object host, as its flag alone is
    // enough.
    CFrameHost* frame = GetFrameHost();
    return frame != nullptr && frame->RuntimeFlags().BootLayoutEdited;
}

bool IsPrintingDc(const win::CDC& dc)
{
    return dc.IsPrinting() || dc.IsPreview();
}

COLORREF BackgroundColor(const win::CDC& dc)
{
    const CDisplayObjectHost* host = Host();
    if (host == nullptr)
        return kWhite;
    if (IsPrintingDc(dc) && !host->IsBackPrintColor())
        return kWhite;
    return host->GetPageBackColor();
}

COLORREF HiddenShapeOutlineColor(COLORREF background)
{
    return background == kGrey ? kWhite : kGrey;
}

BYTE BlinkPhaseNow()
{
    // A tick of 1300 gives 1300 / 500 = 2, phase 0; 1700 gives 3, phase 1. Shapes drawn at the
    // same tick share the phase.
    return BYTE((CAcquisitionClock::Current().TickMilliseconds() / kBlinkHalfMs) & 1);
}

POINT ScrollPosition(const CDisplayObjectInfo& object)
{
    // The cast gives null for a missing view or one of another class; the position is then (0, 0).
    const auto* view = dynamic_cast<const CVexa95View*>(object.GetOwnerView());
    return view != nullptr ? view->GetScrollPosition() : POINT {};
}

} // namespace shape_access
