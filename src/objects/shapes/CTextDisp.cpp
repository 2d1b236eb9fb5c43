#include "objects/shapes/CTextDisp.h"

#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "model/ListSizeCheck.h"
#include "objects/shapes/CTextObject.h"
#include "objects/shapes/LineTypeToPen.h"
#include "objects/shapes/ShapeLevels.h"
#include "ui/frame/PrintScaling.h"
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
    m_drawn = m_current;
}

CTextDisp::~CTextDisp() = default;

void CTextDisp::DestroyChildWindows()
{
    m_font.DeleteObject();
    ReleaseBackground();
}

// A prepared copy prints: its frame keeps the width scaled for the paper.
void CTextDisp::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    shape_levels::Prepare(Levels);
    PrepareBox();
    ReleaseBackground();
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
    return OnViewTimer(msg, 0);
}

BOOL CTextDisp::EditSettings(int)
{
    return EditInDialog<CTextObject>(*this);
}

void CTextDisp::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    LoadLook(store, section);
    Channel = store.GetInt(section, "Channel", 0);
    Text3D = store.GetInt(section, "3dText", 0);
    Scroll = store.GetInt(section, "Scroll", 0);
    Lines.clear();
    const int count = BoundedListSize(section, "LineMax", store.GetInt(section, "LineMax", 0), kMostLines);
    for (int line = 0; line < count; ++line)
        Lines.push_back(store.GetString(section, LineKey(line)));
    shape_levels::Load(Levels, store, section);
}

void CTextDisp::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    SaveLook(store, section);
    store.SetInt(section, "LineMax", static_cast<int>(Lines.size()));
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
