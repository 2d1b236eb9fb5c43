/*
 * Draws a straight line or arrow whose colour comes from the host's level colours, falling back on
 * LineColor. Prepare resets the remembered colour, and Draw then compares each new colour with the
 * last one drawn to skip updates that would change nothing. Draw picks the thin or the styled way
 * by dash and width, and both pass lines with heads to DrawArrows. DrawArrows may narrow the clip
 * region, which Draw opens again at its end.
 */
#include "objects/shapes/CLineDisp.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "objects/shapes/CLineSetDlg.h"
#include "objects/shapes/LineTypeToPen.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeLevels.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/PrintScaling.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CDC.h"

#include <memory>
#include <new>

namespace {

constexpr double kHeadAngle = 34.0;
constexpr double kWideHeadAngle = 36.0;
constexpr int kThinHeadLength = 8;

} // namespace

CLineDisp::CLineDisp()
{
    itemState |= kLineShape;
    MinSize = RECT {};
}

void CLineDisp::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectInfo::Attach(view, rect, unused);
    // Set again after the base call, so the flag holds whatever that call does to itemState.
    itemState |= kLineShape;
}

void CLineDisp::DestroyChildWindows() { }

void CLineDisp::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    LineColor = static_cast<COLORREF>(store.GetInt(section, "LineColor", 0));
    LineType = store.GetInt(section, "LineType", 0);
    LineWidth = store.GetInt(section, "LineWidth", 0);
    AllTime = store.GetInt(section, "AllTime", 0);
    ArrowDisp = store.GetInt(section, "ArrowDisp", kPlainLine);
    shape_levels::Load(Levels, store, section);
}

// The keys must match those in Load, where a missing one reads as 0, giving a black, plain line.
void CLineDisp::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "LineColor", static_cast<int>(LineColor));
    store.SetInt(section, "LineType", LineType);
    store.SetInt(section, "LineWidth", LineWidth);
    store.SetInt(section, "AllTime", AllTime);
    store.SetInt(section, "ArrowDisp", ArrowDisp);
    shape_levels::Save(Levels, store, section);
}

void CLineDisp::CopyOwnSettings(const CLineDisp& other)
{
    LineColor = other.LineColor;
    LineType = other.LineType;
    LineWidth = other.LineWidth;
    AllTime = other.AllTime;
    ArrowDisp = other.ArrowDisp;
    Levels.CopyFrom(other.Levels);
}

// Another kind of object is ignored here, while CopyFrom still takes its base fields.
void CLineDisp::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* line = dynamic_cast<const CLineDisp*>(&other))
        CopyOwnSettings(*line);
}

void CLineDisp::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* line = dynamic_cast<const CLineDisp*>(&other))
        Assign(*line);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CLineDisp::Assign(const CLineDisp& other)
{
    // The qualified call is needed: a virtual one would come back through CLineDisp::CopyFrom to
    // Assign without end.
    CDisplayObjectInfo::CopyFrom(other);
    CopyOwnSettings(other);
}

void CLineDisp::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    shape_levels::Prepare(Levels);
    // After this an update with a non-zero flag draws only once a level brings another colour,
    // unless AllTime is 1.
    m_color = m_drawnColor = LineColor;
    HitRegion.DeleteObject();
}

BOOL CLineDisp::EditSettings(int mode)
{
    if (mode != 1) {
        CLineSetDlg dialog(*this);
        if (dialog.DoModal() != IDOK)
            return FALSE;
    }
    Prepare(nullptr, nullptr);
    return TRUE;
}

// A matching level colours the line also while the layout is changed; a line the colour of the page then shows
// as a dotted one.
void CLineDisp::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr)
        return;
    const CDisplayObjectHost* host = shape_access::Host();
    COLORREF matched = 0;
    m_color = host != nullptr && host->GetLevelColors(Levels, matched, nullptr) ? matched : LineColor;
    const COLORREF background = dc->GetBkColor();
    if (shape_access::IsLayoutChangeMode() && background == m_color) {
        DrawFrameRect(dc, DrawRect, 0, shape_access::HiddenShapeOutlineColor(background), PS_DOT, 1);
    } else if (AllTime == 1 || flag == 0 || m_color != m_drawnColor) {
        if (LineType > 0 || LineWidth > 0)
            DrawStyledLine(*dc);
        else
            DrawThinLine(*dc);
    } else {
        return;
    }
    m_drawnColor = m_color;
    // Lifts the square that DrawArrows may have excluded, which would otherwise cut into later
    // drawing on the same dc.
    dc->SelectClipRgn(nullptr);
}

void CLineDisp::DrawStyledLine(win::CDC& dc) const
{
    const bool printing = shape_access::IsPrintingDc(dc);
    const int style = DashIndexToPenStyle(LineType);
    int width = LineWidth + 1;
    if (ArrowDisp == kPlainLine) {
        if (printing)
            width = ScaleToPrint(width, 0);
        DrawDashedLine(&dc, DrawRect.left, DrawRect.top, DrawRect.right, DrawRect.bottom, style, width, m_color);
        return;
    }
    const double angle = width > 1 ? kWideHeadAngle : kHeadAngle;
    // Width 3 gives a head of 3 * 3 + 5 = 14. The printing formula below is the same sum split up,
    // (3 - 1) * 3 + 8, so that each part can be scaled.
    int length = width * 3 + 5;
    if (printing) {
        length = static_cast<int>(ScaleToPrintF(width - 1, 0) * 3 + ScaleToPrintF(kThinHeadLength, 0));
        // Scaled last, because the length is worked out from the unscaled width.
        width = ScaleToPrint(width, 0);
    }
    DrawArrows(dc, angle, length, style, width, TRUE, true);
}

void CLineDisp::DrawThinLine(win::CDC& dc) const
{
    if (ArrowDisp == kPlainLine) {
        DrawFrameRect(&dc, DrawRect, 0, m_color, PS_SOLID, 1);
        return;
    }
    // Eight matches the styled length for a width of 1, 1 * 3 + 5.
    const int length = shape_access::IsPrintingDc(dc) ? ScaleToPrint(kThinHeadLength, 0) : kThinHeadLength;
    DrawArrows(dc, kHeadAngle, length, PS_SOLID, 1, FALSE, false);
}

// With two heads the shaft runs from the second point to the first, and the square round the second point,
// where its head already stands, can be kept free of it.
void CLineDisp::DrawArrows(
    win::CDC& dc, double angle, int length, int style, int width, BOOL dashed, bool excludeSecond) const
{
    const POINT first { DrawRect.left, DrawRect.top };
    const POINT second { DrawRect.right, DrawRect.bottom };
    if (ArrowDisp == kArrowsAtBoth) {
        DrawArrowLine(&dc, second.x, second.y, first.x, first.y, angle, length, TRUE, m_color, style, width, TRUE,
            dashed);
        // Only the second arrow is drawn under this exclusion. For a width of 3 and a second point
        // of (100, 50) it spans 97 to 103 across and 47 to 53 down.
        if (excludeSecond)
            dc.ExcludeClipRect(second.x - width, second.y - width, second.x + width, second.y + width);
        DrawArrowLine(&dc, first.x, first.y, second.x, second.y, angle, length, TRUE, m_color, style, width, FALSE,
            dashed);
    } else if (ArrowDisp == kArrowAtEnd) {
        DrawArrowLine(&dc, second.x, second.y, first.x, first.y, angle, length, TRUE, m_color, style, width, FALSE,
            dashed);
    }
}
