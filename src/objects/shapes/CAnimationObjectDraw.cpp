#include "objects/shapes/CAnimationObject.h"

#include "acquisition/record/CGetBuffer.h"
#include "core/DrawUtility.h"
#include "objects/shapes/PictureClipping.h"
#include "objects/shapes/ShapeAccess.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/controls/Dib.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/OverlappingLines.h"
#include "ui/frame/PageOverlaps.h"
#include "ui/frame/SavedDrawingState.h"
#include "win/frame/CView.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CClientDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPalette.h"

#include <cmath>

namespace {

constexpr UINT kPaletteRequest = 0x83E8;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kErrorFontHeight = -12;
constexpr int kSpeedSteps = 5;

RECT Widened(const RECT& rect)
{
    return RECT { rect.left, rect.top, rect.right + 1, rect.bottom + 1 };
}

void Outline(win::CDC& dc, const RECT& rect)
{
    DrawFrameRect(&dc, rect, 1, kBlack, 0, 1);
}

// The fifth of the range the value lies in, 0 to 4; 0 for a range without width or a value that is no number.
int SpeedStep(double value, double minimum, double maximum)
{
    const double step = std::fabs(maximum - minimum) / kSpeedSteps;
    const double fifths = step > 0.0 ? std::fabs(value - minimum) / step : 0.0;
    if (!(fifths >= 0.0))
        return 0;
    return fifths >= kSpeedSteps - 1 ? kSpeedSteps - 1 : static_cast<int>(fifths);
}

} // namespace

void CAnimationObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    const RECT area = Widened(DrawRect);
    if (dc == nullptr || !dc->RectVisible(&area))
        return;
    if (flag == 0)
        OverlapList = overlapping_lines::Find(*this).indexes;
    m_background = shape_access::BackgroundColor(*dc);
    const int previousInRange = m_inRange;
    EvaluateCondition();
    if (shape_access::IsLayoutChangeMode())
        m_frame = 0;
    if (flag != 0 && !ConditionChangedWhatShows(previousInRange))
        return;
    const bool printing = shape_access::IsPrintingDc(*dc);
    if (!printing)
        ClipToRegionLessLines(*dc, *this);
    if (printing)
        RenderFrame(*dc);
    else if (m_offscreen != nullptr && m_offscreen->IsOffscreen())
        CopyToScreen(*dc);
    else
        Outline(*dc, DrawRect);
    dc->SelectClipRgn(nullptr);
}

void CAnimationObject::EvaluateCondition()
{
    int status = 0;
    double value = 0.0;
    if (DispFlag) {
        CDisplayObjectHost* host = shape_access::Host();
        const CGetBuffer* record = host != nullptr ? host->GetCurrentRecord() : nullptr;
        status = record != nullptr ? record->GetChannelStatus(Channel) : 1;
        value = record != nullptr ? record->GetChannelValue(Channel) : 0.0;
    }
    m_ticksPerFrame = Speed + 1;
    if (DispFlag && AutoSpeed)
        m_ticksPerFrame = kSpeedSteps - SpeedStep(value, Min, Max);
    m_inRange = DispFlag && status == 0 && Min <= value && value <= Max ? 1 : 0;
    m_outOfRange = DispFlag && !m_inRange ? 1 : 0;
}

// The update pass draws only when the display condition changed what shows; the timer draws the frames.
bool CAnimationObject::ConditionChangedWhatShows(int previousInRange) const
{
    if (!DispFlag)
        return false;
    return (AutoElseNoneDisp && m_inRange != previousInRange) || (m_inRange && !previousInRange);
}

// A frame with a metafile lets the page show through unless its background is painted. A line has no region to
// leave out of the copy, so the lines above are drawn again into the frame, which the timer draws on its own.
void CAnimationObject::CopyToScreen(win::CDC& dc)
{
    RenderFrame(*m_offscreen);
    page_overlaps::DrawObjectsAgain(*this, OverlapList, *m_offscreen);
    if (!IsTransparent()) {
        m_offscreen->Flush(&dc);
        return;
    }
    const RECT& area = m_offscreen->GetArea();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    dc.TransparentBlt(
        area.left, area.top, width, height, m_offscreen.get(), area.left, area.top, width, height, m_background);
}

bool CAnimationObject::ShowsPicture() const
{
    return shape_access::IsLayoutChangeMode() || !DispFlag || !AutoElseNoneDisp || m_inRange;
}

void CAnimationObject::RenderFrame(win::CDC& dc)
{
    const std::size_t frame = static_cast<std::size_t>(m_frame);
    const short kind = m_kinds[frame];
    Fill(dc);
    if (FileNames[frame].empty()) {
        Outline(dc, DrawRect);
    } else if (ShowsPicture()) {
        if (kind == kWmf || kind == kEmf) {
            if (m_metafiles[frame] != nullptr)
                win::PlayEnhMetaFile(&dc, m_metafiles[frame], &DrawRect);
        } else if (kind == kNoPicture) {
            DrawUnreadable(dc);
            Outline(dc, DrawRect);
        } else {
            const RECT source { 0, 0, m_pictureWidth, m_pictureHeight };
            PaintDib(&dc, &DrawRect, m_dibs[frame], &source, m_palette.get());
        }
    }
    if (shape_access::IsLayoutChangeMode())
        Outline(dc, RECT { DrawRect.left, DrawRect.top, DrawRect.right - 1, DrawRect.bottom - 1 });
}

void CAnimationObject::Fill(win::CDC& dc) const
{
    const COLORREF back = dc.GetBkColor();
    const RECT area = Widened(DrawRect);
    dc.FillSolidRect(&area, m_background);
    dc.SetBkColor(back);
}

void CAnimationObject::DrawUnreadable(win::CDC& dc) const
{
    const SavedDrawingState saved(&dc);
    LOGFONT logical {};
    logical.lfHeight = kErrorFontHeight;
    logical.lfCharSet = 1;
    logical.lfPitchAndFamily = 1;
    const std::string& face = GetDefaultFontFace();
    face.copy(logical.lfFaceName, sizeof logical.lfFaceName - 1);
    win::CFont font;
    font.CreateFontIndirect(&logical);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_background == kRed ? kWhite : kRed);
    RECT text = DrawRect;
    dc.DrawText(FileNames[static_cast<std::size_t>(m_frame)] + " が読み込めません", &text,
        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

int CAnimationObject::OnMessage(win::MSG* msg)
{
    if (msg == nullptr)
        return 0;
    if (msg->message == kPaletteRequest) {
        if (!FileNames[0].empty() && !m_dibs[0].IsNull() && m_kinds[0] == kBmp && m_palette)
            RealizePalette(reinterpret_cast<win::HWND>(msg->wParam) != msg->hwnd ? TRUE : FALSE);
    } else if (msg->message == WM_TIMER && msg->wParam == kFrameTimer) {
        OnFrameTimer();
    }
    return 0;
}

// The frame moves on every ticks-per-frame ticks and wraps after the fifth picture or at a gap.
void CAnimationObject::OnFrameTimer()
{
    if (m_outOfRange)
        return;
    if (m_ticksPerFrame > 0 && m_tickCount % m_ticksPerFrame == 0) {
        ++m_frame;
        if (m_frame >= static_cast<int>(kPictureCount) || m_kinds[static_cast<std::size_t>(m_frame)] == kNoPicture)
            m_frame = 0;
        RedrawNow();
    }
    ++m_tickCount;
}

void CAnimationObject::RedrawNow()
{
    if (OwnerView == nullptr)
        return;
    win::CClientDC dc(OwnerView);
    const POINT scroll = shape_access::ScrollPosition(*this);
    dc.SetViewportOrg(-scroll.x, -scroll.y);
    Draw(&dc, nullptr, 0);
}
