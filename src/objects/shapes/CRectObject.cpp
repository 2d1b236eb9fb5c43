/*
 * Keeps a rectangle's settings in step with the layout store, other rectangles and its setting
 * dialog, and derives from them what drawing needs. Load and Save move the settings through one
 * section of the store. The copy methods share CopyAppearance and differ in what they add to it.
 * Prepare turns line type, corner radius and device kind into pen width, corner size and region,
 * so changed settings reach those values when it runs again.
 */
#include "objects/shapes/CRectObject.h"

#include "core/DrawUtility.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "objects/shapes/CRectDispSetDlg.h"
#include "objects/shapes/LineTypeToPen.h"
#include "objects/shapes/ShapeLevels.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/PrintScaling.h"
#include "win/kernel/DialogResults.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"

#include <new>

CRectObject::CRectObject()
{
    // The members have their default values by the time the body runs, so both colour sets start
    // from them.
    m_drawn = m_current = Colours { LineColor, InColor, InColor2 };
}

// A section without a key reads black inside: the defaults of older layouts, not those of a new rectangle.
// Two older keys after "InMode": "GrdColor" set the colour table, "Touka" set transparency.
void CRectObject::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    LineColor = static_cast<COLORREF>(store.GetInt(section, "LineColor", 0));
    InColor = static_cast<COLORREF>(store.GetInt(section, "InColor", 0));
    InColor2 = static_cast<COLORREF>(store.GetInt(section, "InColor2", 0));
    LineType = store.GetInt(section, "LineType", 1);
    InMode = store.GetInt(section, "InMode", kFilled);
    // The older keys are read after "InMode" and override it. The last one wins: with both
    // "GrdColor" and "Touka" set to 1 the rectangle becomes transparent.
    if (store.GetInt(section, "GrdColor", 0) != 0)
        InMode = kColourTable;
    if (store.GetInt(section, "Touka", 0) != 0)
        InMode = kTransparent;
    Kadomaru = store.GetInt(section, "Kadomaru", 0);
    KadoR = store.GetInt(section, "KadoR", 20);
    Gradatin = store.GetInt(section, "Gradatin", 0);
    GradationTate = store.GetInt(section, "GradationTate", 0);
    Animation = store.GetInt(section, "Animation", 0);
    AnimationType = store.GetInt(section, "AnimationType", kRightwards);
    AnimeStdStop = store.GetInt(section, "AnimeStdStop", 0);
    shape_levels::Load(Levels, store, section);
}

void CRectObject::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "LineColor", static_cast<int>(LineColor));
    store.SetInt(section, "InColor", static_cast<int>(InColor));
    store.SetInt(section, "InColor2", static_cast<int>(InColor2));
    store.SetInt(section, "LineType", LineType);
    store.SetInt(section, "InMode", InMode);
    store.SetInt(section, "Kadomaru", Kadomaru);
    store.SetInt(section, "KadoR", KadoR);
    store.SetInt(section, "Gradatin", Gradatin);
    store.SetInt(section, "GradationTate", GradationTate);
    store.SetInt(section, "Animation", Animation);
    store.SetInt(section, "AnimationType", AnimationType);
    store.SetInt(section, "AnimeStdStop", AnimeStdStop);
    shape_levels::Save(Levels, store, section);
}

// Leaves out AnimationType and the levels. Assign adds both, while CopySettings keeps the
// rectangle's own direction and treats the levels separately.
void CRectObject::CopyAppearance(const CRectObject& other)
{
    LineColor = other.LineColor;
    InColor = other.InColor;
    InColor2 = other.InColor2;
    LineType = other.LineType;
    InMode = other.InMode;
    Kadomaru = other.Kadomaru;
    KadoR = other.KadoR;
    Gradatin = other.Gradatin;
    GradationTate = other.GradationTate;
    Animation = other.Animation;
    AnimeStdStop = other.AnimeStdStop;
}

// Takes over the look of another rectangle but, where the levels match in number, not the channels
// they watch. An object of another type changes nothing.
void CRectObject::CopySettings(const CDisplayObjectInfo& other)
{
    const auto* rectangle = dynamic_cast<const CRectObject*>(&other);
    if (rectangle == nullptr)
        return;
    CopyAppearance(*rectangle);
    // Levels are paired by position, which needs equal counts. With two here and three there, the
    // whole list is replaced, channels and tags included.
    if (Levels.size() != rectangle->Levels.size()) {
        Levels.CopyFrom(rectangle->Levels);
        return;
    }
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        LEVEL_INFO& own = Levels[i];
        // Both are held by value across CopyFrom and put back afterwards, so the level keeps its
        // own source whatever the copy brings.
        const int channel = own.Channel;
        const std::string tag = own.TagStr;
        own.CopyFrom(rectangle->Levels[i]);
        own.Channel = channel;
        own.TagStr = tag;
    }
}

BOOL CRectObject::IsTransparent() const
{
    return InMode == kTransparent ? TRUE : FALSE;
}

// From an object of another type only the part in the common base class can be taken.
void CRectObject::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* rectangle = dynamic_cast<const CRectObject*>(&other))
        Assign(*rectangle);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

// Full copy for the working copy and for CopyFrom: base part, look, animation direction and
// levels.
void CRectObject::Assign(const CRectObject& other)
{
    CDisplayObjectInfo::CopyFrom(other);
    CopyAppearance(other);
    AnimationType = other.AnimationType;
    Levels.CopyFrom(other.Levels);
}

// Without an outline the pen keeps the line type set before. A print scales the width of the line type, so a
// later screen preparation draws with the screen's width again.
void CRectObject::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    shape_levels::Prepare(Levels);
    m_drawn = m_current = Colours { LineColor, InColor, InColor2 };
    if (LineType > 0)
        LineTypeToPen(LineType, &m_penStyle, &m_lineWidth);
    m_cornerRadius = KadoR;
    m_printer = DcKind == kPrinter;
    // The scaled width goes into its own member. Scaling m_lineWidth itself would enlarge it again
    // with each print while the line type is 0.
    m_penWidth = DcKind != kScreen ? ScaleToPrint(m_lineWidth, 0) : m_lineWidth;
    m_cornerSize = SIZE { m_cornerRadius, m_cornerRadius };
    // Only a printer with a device context gets scaled corners, converted to device units because
    // regions are measured in those. A preview scales the pen above but keeps the plain radius.
    if (m_printer && dc != nullptr) {
        const int scaled = ScaleToPrint(m_cornerRadius, 0);
        m_cornerSize = SIZE { scaled, scaled };
        dc->LPtoDP(&m_cornerSize);
    }
    Blinking = 0;
    BlinkPhase = 0;
    // Comes last, since the rounded region uses the corner size worked out above.
    RebuildRegion();
}

void CRectObject::RebuildRegion()
{
    // A region object holds one handle, so the old region is released before a new one is created
    // in it.
    HitRegion.DeleteObject();
    // An empty region contains no point, so a transparent rectangle is not hit through it. The
    // other two add 1 on the right and bottom because a region leaves out those edges: with right
    // at 50 the region is given 51, and column 50 belongs to it.
    if (InMode == kTransparent)
        HitRegion.CreateRectRgn(0, 0, 0, 0);
    else if (Kadomaru)
        HitRegion.CreateRoundRectRgn(DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1,
            m_cornerSize.cx, m_cornerSize.cy);
    else
        HitRegion.CreateRectRgn(DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1);
}

// Gives the rounded body as a new region owned by the caller. Null means there is none to use,
// either because the corners are square or because the device kind is outside the handled range.
std::unique_ptr<win::CRgn> CRectObject::CreateBodyRegion(win::CDC& dc, RECT rect, int inset) const
{
    if (!Kadomaru)
        return nullptr;
    // A memory context gets the rectangle moved to its origin: 30, 40, 130, 90 becomes 0, 0, 100,
    // 50. The other contexts have it converted to device units in place.
    if (dynamic_cast<const CZmMemDC*>(&dc) != nullptr)
        rect = RECT { 0, 0, rect.right - rect.left, rect.bottom - rect.top };
    else if (DcKind >= kScreen && DcKind <= kPreview)
        LPtoDPForPreview(&dc, rect);
    else
        return nullptr;
    // Shrinks each side: an inset of 2 turns 0, 0, 100, 50 into 2, 2, 98, 48. The corner size
    // stays the same.
    if (inset > 0)
        rect = RECT { rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset };
    auto region = std::make_unique<win::CRgn>();
    region->CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, m_cornerSize.cx, m_cornerSize.cy);
    return region;
}

bool CRectObject::RedrawsOnTimer() const
{
    return Blinking != 0 || Animation != 0;
}

BOOL CRectObject::RunSettingsDialog()
{
    std::unique_ptr<CRectDispSetDlg> dialog;
    try {
        // The dialog's constructor makes the working copy and throws when it cannot. Caught here,
        // that ends in a log entry and FALSE, with the rectangle unchanged.
        dialog = std::make_unique<CRectDispSetDlg>(*this);
    } catch (const std::bad_alloc&) {
        WriteLog("矩形表示の設定画面を作成できません\n");
        return FALSE;
    }
    // By the time this gives TRUE, OnOK has already assigned the new settings. FALSE covers both a
    // cancelled dialog and one that could not be made.
    return dialog->DoModal() == IDOK ? TRUE : FALSE;
}
