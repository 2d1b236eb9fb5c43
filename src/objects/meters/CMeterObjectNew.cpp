#include "objects/meters/CMeterObjectNew.h"

#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/CMeterSetDlg.h"
#include "objects/meters/MeterAccess.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/SettingsDialogRun.h"
#include "win/painting/GraphicsFont.h"

namespace {

constexpr LONG kMinimumSide = 50;

} // namespace

CMeterObjectNew::CMeterObjectNew()
{
    MinSize = RECT { 0, 0, kMinimumSide, kMinimumSide };
}

CMeterObjectNew::~CMeterObjectNew() = default;

void CMeterObjectNew::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectInfo::Attach(view, rect, unused);
    m_lastNeedleBox.reset();
}

void CMeterObjectNew::DestroyChildWindows()
{
    CDisplayObjectInfo::DestroyChildWindows();
    m_lastNeedleBox.reset();
    ReleaseCache();
}

void CMeterObjectNew::ReleaseCache()
{
    m_cache.reset();
    m_dialCached = false;
    m_surface.reset();
    m_valueFont.reset();
}

void CMeterObjectNew::UpdateInBackground(const DisplayDrawContext*) { }

BOOL CMeterObjectNew::EditSettings(int)
{
    return RunSettingsDialog<CMeterSetDlg>(*this, "メーター設定の画面を作成できません\n");
}

void CMeterObjectNew::Load(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Load(store, section);
    Channel = store.GetInt(section, "Channel", -1);
    TagNo = store.GetString(section, "TagNo");
    LoadKeys(store, section);
}

void CMeterObjectNew::Save(IniFile& store, const std::string& section)
{
    CDisplayObjectInfo::Save(store, section);
    store.SetInt(section, "Channel", Channel);
    store.SetString(section, "TagNo", TagNo);
    SaveKeys(store, section);
}

void CMeterObjectNew::CopySettings(const CDisplayObjectInfo& other)
{
    if (const auto* meter = dynamic_cast<const CMeterObjectNew*>(&other); meter != nullptr && meter != this)
        static_cast<RoundMeterSettings&>(*this) = *meter;
}

void CMeterObjectNew::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* meter = dynamic_cast<const CMeterObjectNew*>(&other))
        Assign(*meter);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CMeterObjectNew::Assign(const CMeterObjectNew& other)
{
    if (&other == this)
        return;
    CDisplayObjectInfo::CopyFrom(other);
    Channel = other.Channel;
    TagNo = other.TagNo;
    static_cast<RoundMeterSettings&>(*this) = other;
}

BOOL CMeterObjectNew::IsTransparent() const
{
    return Touka == 1 ? TRUE : FALSE;
}

void CMeterObjectNew::GetListLabel(std::string& label) const
{
    label = meter_access::TaggedChannelLabel(TagNo, Channel);
}
