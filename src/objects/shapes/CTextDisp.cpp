#include "objects/shapes/CTextDisp.h"

#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "model/ListSizeCheck.h"
#include "objects/shapes/CTextObject.h"
#include "objects/shapes/LineTypeToPen.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeLevels.h"
#include "ui/frame/PrintScaling.h"
#include "win/frame/CView.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WinMessages.h"
#include "win/painting/CClientDC.h"
#include "win/text/Cp932.h"

namespace {

// A damaged line count costs no more than this many lines.
constexpr int kMostLines = 65536;

std::string LineKey(int line)
{
    return FormatText("Line%2d", line);
}

} // namespace

CTextDisp::CTextDisp()
{
    MinSize = RECT { 0, 0, 10, 10 };
    m_current = m_drawn = Colours { StrColor, BackColor };
}

CTextDisp::~CTextDisp() = default;

void CTextDisp::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectInfo::Attach(view, rect, unused);
    MakeFont();
}

void CTextDisp::DestroyChildWindows()
{
    m_font.DeleteObject();
}

void CTextDisp::Zoom(double factor)
{
    CDisplayObjectInfo::Zoom(factor);
    LogFont.lfHeight = ZoomedFontHeight(LogFont.lfHeight, factor);
}

void CTextDisp::MakeFont()
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&LogFont);
}

// A prepared copy prints: its font and frame keep the heights and widths scaled for the paper.
void CTextDisp::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    shape_levels::Prepare(Levels);
    if (DcKind != kScreen)
        LogFont.lfHeight = ScaleToPrint(LogFont.lfHeight, 0);
    MakeFont();
    m_current = m_drawn = Colours { StrColor, BackColor };
    m_scrollA = 0;
    m_scrollB = -(DrawRect.right - DrawRect.left);
    m_drawnText.clear();
    if (WakuType > 0) {
        LineTypeToPen(WakuType, &m_penStyle, &m_penWidth);
        if (DcKind != kScreen)
            m_penWidth = ScaleToPrint(m_penWidth, 0);
    }
    if (NonClear == 1) {
        HitRegion.DeleteObject();
        HitRegion.CreateRectRgn(0, 0, 0, 0);
    }
}

int CTextDisp::OnMessage(win::MSG* msg)
{
    if (msg == nullptr || msg->message != WM_TIMER || OwnerView == nullptr)
        return 0;
    if (Scroll)
        RedrawOnView();
    if (m_blinking) {
        m_blinkPhase = shape_access::BlinkPhaseNow();
        RedrawOnView();
    }
    return 0;
}

void CTextDisp::RedrawOnView()
{
    win::CClientDC dc(OwnerView);
    const POINT scroll = shape_access::ScrollPosition(*this);
    dc.SetViewportOrg(-scroll.x, -scroll.y);
    Draw(&dc, nullptr, 0);
}

BOOL CTextDisp::EditSettings(int)
{
    CTextObject dialog(*this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    Prepare(nullptr, nullptr);
    return TRUE;
}

void CTextDisp::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    WakuType = store.GetInt(section, "WakuType", 0);
    TextHaiti = store.GetInt(section, "TextHaiti", 0);
    StrColor = static_cast<COLORREF>(store.GetInt(section, "StrColor", 0));
    WakuColor = static_cast<COLORREF>(store.GetInt(section, "WakuColor", 0));
    BackColor = static_cast<COLORREF>(store.GetInt(section, "BackColor", 0));
    NonClear = store.GetInt(section, "NonClear", 0);
    Channel = store.GetInt(section, "Channel", 0);
    Frame3D = store.GetInt(section, "3DFlag", 0);
    Text3D = store.GetInt(section, "3dText", 0);
    Scroll = store.GetInt(section, "Scroll", 0);
    store.GetFont(section, "LogFont", LogFont);
    Lines.clear();
    const int count = BoundedListSize(section, "LineMax", store.GetInt(section, "LineMax", 0), kMostLines);
    for (int line = 0; line < count; ++line)
        Lines.push_back(store.GetString(section, LineKey(line)));
    shape_levels::Load(Levels, store, section);
}

void CTextDisp::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "WakuType", WakuType);
    store.SetInt(section, "TextHaiti", TextHaiti);
    store.SetInt(section, "StrColor", static_cast<int>(StrColor));
    store.SetInt(section, "WakuColor", static_cast<int>(WakuColor));
    store.SetInt(section, "BackColor", static_cast<int>(BackColor));
    store.SetFont(section, "LogFont", LogFont);
    store.SetInt(section, "LineMax", static_cast<int>(Lines.size()));
    store.SetInt(section, "NonClear", NonClear);
    store.SetInt(section, "3DFlag", Frame3D);
    store.SetInt(section, "3dText", Text3D);
    store.SetInt(section, "Scroll", Scroll);
    store.SetInt(section, "Channel", Channel);
    for (std::size_t line = 0; line < Lines.size(); ++line)
        store.SetString(section, LineKey(static_cast<int>(line)), Lines[line]);
    shape_levels::Save(Levels, store, section);
}

void CTextDisp::CopyOwnSettings(const CTextDisp& other)
{
    static_cast<TextBoxLook&>(*this) = other;
    Channel = other.Channel;
    Text3D = other.Text3D;
    Levels.CopyFrom(other.Levels);
}

void CTextDisp::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* text = dynamic_cast<const CTextDisp*>(&other))
        CopyOwnSettings(*text);
}

BOOL CTextDisp::IsTransparent() const
{
    return NonClear == 1 ? TRUE : FALSE;
}

void CTextDisp::GetListLabel(std::string& label) const
{
    label = Lines.empty() ? std::string() : win::TruncateBytes(Lines.front(), kListLabelBytes);
}

void CTextDisp::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* text = dynamic_cast<const CTextDisp*>(&other))
        Assign(*text);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CTextDisp::Assign(const CTextDisp& other)
{
    CDisplayObjectInfo::CopyFrom(other);
    CopyOwnSettings(other);
    Lines = other.Lines;
}
