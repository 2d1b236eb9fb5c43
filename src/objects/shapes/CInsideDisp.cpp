#include "objects/shapes/CInsideDisp.h"

#include "app/SYSINFO_ITEM.h"
#include "core/IniFile.h"
#include "objects/shapes/CInsideInfoSelDlg.h"
#include "objects/shapes/ShapeAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/PrintScaling.h"
#include "win/frame/CView.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WinMessages.h"
#include "win/painting/CClientDC.h"
#include "win/text/Cp932.h"

#include <algorithm>

namespace {

// The clock and the elapsed time change with every timer tick.
constexpr int kClockItem = 4;
constexpr int kElapsedItem = 5;

const SYSINFO_ITEM* FindItem(const std::vector<SYSINFO_ITEM>* items, int id)
{
    if (items == nullptr)
        return nullptr;
    const auto found
        = std::find_if(items->begin(), items->end(), [id](const SYSINFO_ITEM& item) { return item.Type == id; });
    return found != items->end() ? &*found : nullptr;
}

} // namespace

const std::vector<SYSINFO_ITEM>* CurrentSystemInfoItems()
{
    const CDisplayObjectHost* host = shape_access::Host();
    return host != nullptr ? &host->GetSystemInfoItems(shape_access::IsMakingStartupPage() ? TRUE : FALSE) : nullptr;
}

CInsideDisp::CInsideDisp()
{
    MinSize = RECT { 0, 0, 10, 10 };
    m_current = Colours { StrColor, BackColor };
}

CInsideDisp::~CInsideDisp() = default;

void CInsideDisp::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectInfo::Attach(view, rect, unused);
    MakeFont();
}

void CInsideDisp::DestroyChildWindows()
{
    CDisplayObjectInfo::DestroyChildWindows();
    m_font.DeleteObject();
    ReleaseCache();
}

void CInsideDisp::ReleaseCache()
{
    m_background.reset();
}

void CInsideDisp::Zoom(double factor)
{
    CDisplayObjectInfo::Zoom(factor);
    LogFont.lfHeight = ZoomedFontHeight(LogFont.lfHeight, factor);
}

void CInsideDisp::MakeFont()
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&LogFont);
}

BOOL CInsideDisp::IsValid()
{
    return ID != 0 && FindItem(CurrentSystemInfoItems(), ID) != nullptr ? TRUE : FALSE;
}

// A prepared copy prints: its font keeps the height scaled for the paper.
void CInsideDisp::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    if (DcKind != kScreen)
        LogFont.lfHeight = ScaleToPrint(LogFont.lfHeight, 0);
    m_blinking = 0;
    m_blinkPhase = 0;
    MakeFont();
    m_current = m_drawn = Colours { StrColor, BackColor };
    m_scrollA = 0;
    m_scrollB = -(DrawRect.right - DrawRect.left);
    ReleaseCache();
}

int CInsideDisp::OnMessage(win::MSG* msg)
{
    if (msg == nullptr || msg->message != WM_TIMER || OwnerView == nullptr)
        return 0;
    if (ID != kClockItem && ID != kElapsedItem && !Scroll && !m_blinking)
        return 0;
    if (Scroll)
        RedrawOnView(1);
    if (m_blinking) {
        m_blinkPhase = shape_access::BlinkPhaseNow();
        RedrawOnView(0);
    }
    return 0;
}

void CInsideDisp::RedrawOnView(BYTE flag)
{
    win::CClientDC dc(OwnerView);
    const POINT scroll = shape_access::ScrollPosition(*this);
    dc.SetViewportOrg(-scroll.x, -scroll.y);
    m_redrawing = true;
    Draw(&dc, nullptr, flag);
    m_redrawing = false;
}

BOOL CInsideDisp::EditSettings(int)
{
    CInsideInfoSelDlg dialog(*this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    Prepare(nullptr, nullptr);
    return TRUE;
}

void CInsideDisp::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    Version = store.GetString(section, "Version");
    WakuType = store.GetInt(section, "WakuType", 0);
    TextHaiti = store.GetInt(section, "TextHaiti", 0);
    StrColor = static_cast<COLORREF>(store.GetInt(section, "StrColor", 0));
    WakuColor = static_cast<COLORREF>(store.GetInt(section, "WakuColor", 0));
    BackColor = static_cast<COLORREF>(store.GetInt(section, "BackColor", 0));
    NonClear = store.GetInt(section, "NonClear", 0);
    DispType = store.GetInt(section, "DispType", 0);
    Frame3D = store.GetInt(section, "3DFlag", 0);
    Scroll = store.GetInt(section, "Scroll", 0) != 0 ? 1 : 0;
    ID = store.GetInt(section, "ID", 0);
    store.GetFont(section, "LogFont", LogFont);
    if (win::CompareMultibyteNoCase(Version, kVersion) != 0) {
        const CDisplayObjectHost* host = shape_access::Host();
        ID = host != nullptr ? host->GetSystemInfoTypeIndex(ID) : 0;
    }
}

void CInsideDisp::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetString(section, "Version", kVersion);
    store.SetInt(section, "WakuType", WakuType);
    store.SetInt(section, "TextHaiti", TextHaiti);
    store.SetInt(section, "StrColor", static_cast<int>(StrColor));
    store.SetInt(section, "WakuColor", static_cast<int>(WakuColor));
    store.SetInt(section, "BackColor", static_cast<int>(BackColor));
    store.SetFont(section, "LogFont", LogFont);
    store.SetInt(section, "NonClear", NonClear);
    store.SetInt(section, "DispType", DispType);
    store.SetInt(section, "3DFlag", Frame3D);
    store.SetInt(section, "Scroll", Scroll ? 1 : 0);
    store.SetInt(section, "ID", ID);
}

void CInsideDisp::CopyOwnSettings(const CInsideDisp& other)
{
    static_cast<TextBoxLook&>(*this) = other;
    Version = other.Version;
}

void CInsideDisp::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* box = dynamic_cast<const CInsideDisp*>(&other))
        CopyOwnSettings(*box);
}

BOOL CInsideDisp::IsTransparent() const
{
    return NonClear != 0 ? TRUE : FALSE;
}

void CInsideDisp::GetListLabel(std::string& label) const
{
    label.clear();
    const CDisplayObjectHost* host = shape_access::Host();
    if (host == nullptr || shape_access::IsMakingStartupPage())
        return;
    if (const SYSINFO_ITEM* item = FindItem(&host->GetSystemInfoItems(FALSE), ID))
        label = item->Name;
}

void CInsideDisp::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* box = dynamic_cast<const CInsideDisp*>(&other))
        Assign(*box);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CInsideDisp::Assign(const CInsideDisp& other)
{
    CDisplayObjectInfo::CopyFrom(other);
    CopyOwnSettings(other);
    DispType = other.DispType;
    ID = other.ID;
}
