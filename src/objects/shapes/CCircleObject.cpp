/*
 * Keeps the settings of an ellipse and paints it in colours that follow the matching level.
 * Settings arrive through Load, the copy methods or the dialog; Prepare then derives the pen, the
 * hit region and the starting colours from them. Draw picks the current colours and repaints only
 * when asked to or when they differ from the last ones painted. Prepare therefore has to run after
 * a settings change and before Draw, or the old pen and region stay in use.
 */
#include "objects/shapes/CCircleObject.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "objects/shapes/CCircleSetDlg.h"
#include "objects/shapes/LineTypeToPen.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeLevels.h"
#include "objects/shapes/ShapeSurface.h"
#include "ui/frame/PrintScaling.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

#include <memory>
#include <new>

namespace {

constexpr COLORREF kGradientCentre = RGB(255, 255, 255);
constexpr LONG kSurfaceRoom = 10;

} // namespace

CCircleObject::CCircleObject()
{
    itemState |= kEllipseTracking;
    MinSize = RECT { 0, 0, kMinimumSize, kMinimumSize };
}

void CCircleObject::Load(IniFile& store, const std::string& section)
{
    // The fallback values equal the member initialisers, so a section without these keys loads
    // like a newly built circle.
    CDisplayObjectInfo::Load(store, section);
    LineColor = static_cast<COLORREF>(store.GetInt(section, "LineColor", 0));
    InColor = static_cast<COLORREF>(store.GetInt(section, "InColor", 0xFFFFFF));
    LineType = store.GetInt(section, "LineType", 1);
    Touka = store.GetInt(section, "Touka", 0);
    Gradation = store.GetInt(section, "Gradation", 0);
    shape_levels::Load(Levels, store, section);
}

void CCircleObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "LineColor", static_cast<int>(LineColor));
    store.SetInt(section, "InColor", static_cast<int>(InColor));
    store.SetInt(section, "LineType", LineType);
    store.SetInt(section, "Touka", Touka);
    store.SetInt(section, "Gradation", Gradation);
    shape_levels::Save(Levels, store, section);
}

// Shared by CopySettings and Assign. The pen and the current and drawn colours are left out,
// because Prepare derives them again.
void CCircleObject::CopyOwnSettings(const CCircleObject& other)
{
    LineColor = other.LineColor;
    LineType = other.LineType;
    InColor = other.InColor;
    Touka = other.Touka;
    Gradation = other.Gradation;
    Levels.CopyFrom(other.Levels);
}

void CCircleObject::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* circle = dynamic_cast<const CCircleObject*>(&other))
        CopyOwnSettings(*circle);
}

// Another circle goes through the virtual Assign, so an override in a derived class takes part;
// any other kind of object passes on its base fields alone.
void CCircleObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* circle = dynamic_cast<const CCircleObject*>(&other))
        Assign(*circle);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CCircleObject::Assign(const CCircleObject& other)
{
    CDisplayObjectInfo::CopyFrom(other);
    CopyOwnSettings(other);
}

void CCircleObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    shape_levels::Prepare(Levels);
    m_drawnLineColor = m_lineColor = LineColor;
    m_drawnInColor = m_inColor = InColor;
    LineTypeToPen(LineType, &m_penStyle, &m_penWidth);
    // Line widths are meant for the screen, so any other target gets a scaled pen.
    if (DcKind != kScreen)
        m_penWidth = ScaleToPrint(m_penWidth, 0);
    Blinking = 0;
    BlinkPhase = 0;
    // The old region has to go before a new one is created in the same object, since Prepare may
    // run many times.
    HitRegion.DeleteObject();
    // A transparent circle gets an empty region, so no point lies inside it. Otherwise 1 is added
    // because GDI leaves out the right and bottom edges: a right side of 50 is passed as 51 to
    // include column 50.
    if (Touka)
        HitRegion.CreateRectRgn(0, 0, 0, 0);
    else
        HitRegion.CreateEllipticRgn(DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1);
}

BOOL CCircleObject::RunSettingsDialog()
{
    std::unique_ptr<CCircleSetDlg> dialog;
    // The constructor throws when no working copy can be made; that is logged and reported as
    // FALSE, the same result as Cancel.
    try {
        dialog = std::make_unique<CCircleSetDlg>(*this);
    } catch (const std::bad_alloc&) {
        WriteLog("円表示の設定画面を作成できません\n");
        return FALSE;
    }
    return dialog->DoModal() == IDOK ? TRUE : FALSE;
}

// A blinking level shows its colours in phase 1 and the circle's own in phase 0.
void CCircleObject::ChooseColours()
{
    const std::unique_ptr<LEVEL_INFO> level = MatchLevel();
    Blinking = level != nullptr ? level->Blink : 0;
    // A steady level applies in either phase. Without a match Blinking is 0 and the circle's own
    // colours return.
    if (level != nullptr && !(Blinking && BlinkPhase == 0)) {
        m_inColor = level->Color;
        m_lineColor = level->Color2;
    } else {
        m_inColor = InColor;
        m_lineColor = LineColor;
    }
}

void CCircleObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr || !dc->RectVisible(&DrawRect))
        return;
    ChooseColours();
    // A flag of 0 forces the repaint; with any other value unchanged colours skip it. The drawn
    // colours are recorded only after painting, so the next call compares with what is on the
    // page.
    if (flag == 0 || m_inColor != m_drawnInColor || m_lineColor != m_drawnLineColor) {
        ShapeSurface surface(*dc, DrawRect, kSurfaceRoom);
        DrawEllipse(surface.Target());
        surface.Finish();
        m_drawnInColor = m_inColor;
        m_drawnLineColor = m_lineColor;
    }
    DrawHiddenOutline(*dc, m_inColor, LineType);
}

void CCircleObject::DrawEllipse(win::CDC& dc) const
{
    // GDI centres a wide pen on the curve, so the ellipse shrinks by half the pen to stay in its
    // rectangle: width 5 gives inset 2, and 10 to 50 becomes 12 to 48.
    const int inset = m_penWidth / 2;
    const RECT ellipse { DrawRect.left + inset, DrawRect.top + inset, DrawRect.right - inset,
        DrawRect.bottom - inset };
    const bool outline = LineType >= 1;
    // The gradient paints the inside first. With an outline the code goes on to stroke it using a
    // null brush, which leaves the gradient uncovered.
    if (Gradation) {
        FillRadialGradient(&dc, ellipse.left, ellipse.top, ellipse.right - ellipse.left, ellipse.bottom - ellipse.top,
            m_inColor, kGradientCentre, outline ? m_lineColor : m_inColor);
        if (!outline)
            return;
    }
    // RestoreDC at the end deselects the local pen and brush before their destructors run; GDI
    // does not delete an object that is still selected.
    const int saved = dc.SaveDC();
    win::CPen pen;
    if (outline) {
        pen.CreatePen(m_penStyle, m_penWidth, m_lineColor);
        dc.SelectObject(&pen);
    } else {
        dc.SelectStockObject(NULL_PEN);
    }
    win::CBrush fill;
    if (Gradation || Touka) {
        dc.SelectStockObject(NULL_BRUSH);
    } else {
        fill.CreateSolidBrush(m_inColor);
        dc.SelectObject(&fill);
    }
    dc.Ellipse(&ellipse);
    dc.RestoreDC(saved);
}
