#include "objects/shapes/CInsideDisp.h"

#include "app/SYSINFO_ITEM.h"
#include "core/IniFile.h"
#include "objects/shapes/CInsideInfoSelDlg.h"
#include "objects/shapes/ShapeAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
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

CInsideDisp::CInsideDisp() = default;

CInsideDisp::~CInsideDisp() = default;

void CInsideDisp::DestroyChildWindows()
{
    CDisplayObjectInfo::DestroyChildWindows();
    m_font.DeleteObject();
    ReleaseBackground();
}

BOOL CInsideDisp::IsValid()
{
    return ID != 0 && FindItem(CurrentSystemInfoItems(), ID) != nullptr ? TRUE : FALSE;
}

void CInsideDisp::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    m_blinking = 0;
    m_blinkPhase = 0;
    PrepareBox();
    ReleaseBackground();
}

int CInsideDisp::OnMessage(win::MSG* msg)
{
    if (ID != kClockItem && ID != kElapsedItem && !Scroll && !m_blinking)
        return 0;
    return OnViewTimer(msg, 1);
}

BOOL CInsideDisp::EditSettings(int)
{
    return EditInDialog<CInsideInfoSelDlg>(*this);
}

void CInsideDisp::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    Version = store.GetString(section, "Version");
    LoadLook(store, section);
    DispType = store.GetInt(section, "DispType", 0);
    Scroll = store.GetInt(section, "Scroll", 0) != 0 ? 1 : 0;
    ID = store.GetInt(section, "ID", 0);
    if (win::CompareMultibyteNoCase(Version, kVersion) != 0) {
        const CDisplayObjectHost* host = shape_access::Host();
        ID = host != nullptr ? host->GetSystemInfoTypeIndex(ID) : 0;
    }
}

void CInsideDisp::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetString(section, "Version", kVersion);
    SaveLook(store, section);
    store.SetInt(section, "DispType", DispType);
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
